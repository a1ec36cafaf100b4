// The saves a new player makes first, ended at every step of every file they
// write: the slot written when New game is chosen (into an empty slot and
// over a used one) and the save at a run's end. Whatever is left loads as the
// title reads it and as the dungeon reads it (with the floor's shop taking
// its section of the run record), as its old or its new version; a slot the
// process never finished writing is simply not there yet.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "game/files/binaryio.h"
#include "game/save/saveimage.h"
#include "game/state/runshopsection.h"
#include "support/ranking_tables.h"
#include "support/save_fixture.h"

namespace {

using orrin::test::SaveFolderTest;
using orrin::test::SaveState;
using Step = CSaveManager::WriteStep;
namespace fs = std::filesystem;

constexpr uint32_t kEarlier = 111, kRunEnd = 222;

enum class Save { FreshSlot, OverUsedSlot, RunEnd };

const char* saveName(Save s) {
  return s == Save::FreshSlot ? "new game" : s == Save::OverUsedSlot ? "new game over a used slot" : "run's end";
}

// A run under way: a floor, a shop section, money; marked with `mark`.
void startRun(SaveState& state, uint32_t mark) {
  state.markVersion(mark);
  state.data.currentDungeon = 4;
  state.data.run.dungeon = 4;
  state.data.run.floor = 3;
  state.data.stateFlags |= GameData::kInDungeon;
  BinaryWriter section;
  WriteShopSection(section, {{}, {}});
  state.data.run.shopState = section.Data();
}

// What the title does for New game: the records reset, dungeon 1 next.
void newGame(SaveState& state) {
  state.play.Clear();
  state.data.Reset();
  state.data.currentDungeon = 1;
}

// The end of the run: its result ranked with full snapshots, the run
// finished; marked with kRunEnd (the money carried is the mark, not the run's).
void endRun(SaveState& state) {
  state.play.Ranking().Rank(orrin::test::MakeRankedResult(4, 12345, RunOutcome::Defeated, 900, 2), true);
  state.play.Ranking().ResetPending();
  state.data.FinishRun();
  state.data.stateFlags &= static_cast<uint8_t>(~GameData::kInDungeon);
  state.markVersion(kRunEnd);
}

void writeSlot(SaveState& state) {
  auto m = state.makeManager();
  m->SetCurrentSlot(CSaveManager::Slot1);
  state.play.StampSaveTime();
  if (!m->SerializeSlot(CSaveManager::Slot1, false, false)) ::_exit(30);
  m->ExecuteRequest({CSaveManager::WriteSlot, CSaveManager::Slot1, 0, CSaveManager::NoSlot});
}

// The dungeon's floor hands its shop the section as the shop reads it.
struct ShopSectionInstalled {
  ShopSectionInstalled() {
    RunShopSection::getInstance().load = [](BinaryReader& r) { static_cast<void>(ReadShopSection(r)); };
  }
  ~ShopSectionInstalled() { RunShopSection::getInstance() = RunShopSection{}; }
};

class SaveKillTest : public SaveFolderTest {
 protected:
  void prepare(Save save) {
    for (const auto& entry : fs::directory_iterator(temp_.path())) fs::remove_all(entry.path());
    if (save == Save::FreshSlot) return;
    SaveState state;
    startRun(state, kEarlier);
    writeSlot(state);
  }

  // Ends the process at `at` of file `kind` during the save; whether it got there.
  static bool killedAt(Save save, int32_t kind, Step at) {
    const pid_t pid = ::fork();
    EXPECT_GE(pid, 0);
    if (pid == 0) {
      CSaveManager::SetWriteFaultHook([&](int32_t k, Step step) {
        if (k != kind) return 0;
        // A copy stands in for the link when the link is refused.
        if (at == Step::CopyBackup && step == Step::LinkBackup) return EXDEV;
        if (step == at) ::_exit(0);
        return 0;
      });
      SaveState state;
      startRun(state, kEarlier);
      if (save == Save::RunEnd) {
        endRun(state);
      } else {
        newGame(state);
      }
      writeSlot(state);
      ::_exit(1);  // the step was never reached
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The title's look at the files, then Continue's load of slot 1.
  void expectLoadable(const std::string& where, const std::set<uint32_t>& versions) {
    SaveState state;
    auto m = openTitle(state);
    const bool present = m->IsFilePresent(CSaveManager::Slot1);
    m->LoadConfig();
    m->LoadSlots(true);
    EXPECT_EQ(m->IsSlotDecoded(CSaveManager::Slot1), present) << where << ": a slot file the title does not read";
    if (present) {
      SaveState continued;
      auto dungeon = openTitle(continued);
      const ShopSectionInstalled shop;
      dungeon->SetCurrentSlot(CSaveManager::Slot1);
      dungeon->RequestReadCurrent(false);
      ASSERT_TRUE(dungeon->LoadCurrentSlot(true)) << where << ": a slot Continue cannot load";
      // Each version carries its mark as the money carried; a new game none.
      const uint32_t version = continued.data.moneyCarried;
      EXPECT_TRUE(versions.count(version)) << where << ": version " << version;
      dungeon->StopSaveThread();
    }
    m->StopSaveThread();
    // The settings files are whole too, when they are there.
    if (fs::exists(pathOf(*m, CSaveManager::ConfigFile)) && fs::exists(pathOf(*m, CSaveManager::KeyConfigFile))) {
      SaveState settings;
      auto s = openTitle(settings);
      EXPECT_TRUE(s->LoadConfig()) << where;
      s->StopSaveThread();
    }
  }
};

TEST_F(SaveKillTest, EveryStepOfTheFirstSavesLeavesFilesThatLoad) {
  const Step kSteps[] = {Step::CreateNew,  Step::WriteNew,     Step::SyncNew,   Step::LinkBackup,
                         Step::CopyBackup, Step::RenameBackup, Step::RenameNew, Step::SyncFolder};
  for (const Save save : {Save::FreshSlot, Save::OverUsedSlot, Save::RunEnd}) {
    // A new game holds version 0 (no mark); a run's end kRunEnd; before either, kEarlier.
    const std::set<uint32_t> versions = save == Save::RunEnd ? std::set<uint32_t>{kEarlier, kRunEnd}
                                                             : std::set<uint32_t>{kEarlier, 0};
    int stops = 0;
    for (const int32_t kind : {CSaveManager::Slot1, CSaveManager::KeyConfigFile, CSaveManager::ConfigFile}) {
      for (const Step at : kSteps) {
        prepare(save);
        const std::string where = std::string(saveName(save)) + ", file " + std::to_string(kind) + ", step " +
                                  std::to_string(static_cast<int>(at));
        if (!killedAt(save, kind, at)) continue;  // a step this save does not take (no backup of no file)
        ++stops;
        expectLoadable(where, versions);
      }
    }
    EXPECT_GE(stops, 5) << saveName(save) << ": the slot's own steps at least";
  }
}

// The record a New game writes is one its readers take whole, at the title
// and in the dungeon: the run record holds a shop section even with no floor.
TEST_F(SaveKillTest, TheNewGameRecordReadsWholeWhereverItIsRead) {
  SaveState state;
  newGame(state);
  const std::vector<uint8_t> payload = CSaveManager::WriteSlotRecords(state.play, state.data);
  for (const bool inDungeon : {false, true}) {
    std::optional<ShopSectionInstalled> shop;
    if (inDungeon) shop.emplace();
    SaveState read;
    BinaryReader reader(payload, SaveImage::kVersion);
    EXPECT_EQ(CSaveManager::ReadSlotRecords(reader, read.play, read.data), "") << inDungeon;
  }
}

}  // namespace
