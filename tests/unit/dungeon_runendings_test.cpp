// Every way a run ends, each followed by a restart: the run is played on the
// sample content with the slot saved through the game's own save manager
// into a save folder, the program's state is then thrown away, the folder
// read again as the title and Continue read it, and the saved game entered.
// The restart must find the run where its end left it, and the other slot
// exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/inventory.h"
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/save/savemanager.h"
#include "game/state/gamedata.h"
#include "support/floor_play.h"
#include "support/log_capture.h"
#include "support/save_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vx/text/encoding.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RunEndingsTest : public orrin::test::FloorPlayTest {
 protected:
  std::unique_ptr<CSaveManager> MakeManager() {
    CSaveManager::Services services;
    services.dungeonCount = [] { return 0; };
    services.writeUserPreferences = [] { return true; };
    auto manager = std::make_unique<CSaveManager>(CSaveManager::GameState{record_, game_, setting_, keyConfig_},
                                                  services);
    EXPECT_TRUE(manager->StartSaveThread());
    return manager;
  }
  bool WaitIdle(CSaveManager& manager) {
    return orrin::test::waitFor([&] { return manager.IsIdle(); });
  }
  std::string SlotPath(int32_t kind) const { return vx::wideToUtf8(manager_->GetSavePath(kind)); }

  // The visit on its floor, saving into slot 1 of the folder.
  void Begin(uint16_t dungeon, int32_t floor) {
    TearDown();
    SetUp();
    game_.currentDungeon = dungeon;
    confirmResults_ = true;
    manager_ = MakeManager();
    manager_->SetCurrentSlot(CSaveManager::Slot1);
    slotSave_ = [this] { return manager_->SaveSlot(); };
    ASSERT_NO_FATAL_FAILURE(Open(floor));
  }

  // The program starts again: a state of nothing, the title's read of every
  // file, Continue on slot 1, and the dungeon entered as the dungeon scene
  // enters it.
  void Restart() {
    ASSERT_TRUE(WaitIdle(*manager_));
    manager_->Shutdown();
    manager_.reset();
    slotSave_ = nullptr;
    TearDown();
    SetUp();
    game_.Reset();
    record_.Clear();
    manager_ = MakeManager();
    manager_->RequestReadAll(false);
    ASSERT_TRUE(manager_->LoadSlots(true)) << "both slots decode";
    EXPECT_TRUE(manager_->IsSlotDecoded(CSaveManager::Slot2)) << "the other slot still reads";
    game_.Reset();
    record_.Clear();
    manager_->SetCurrentSlot(CSaveManager::Slot1);
    manager_->RequestReadCurrent(false);
    ASSERT_TRUE(manager_->LoadCurrentSlot(true));
    slotSave_ = [this] { return manager_->SaveSlot(); };
    ASSERT_NO_FATAL_FAILURE(Open(game_.run.floor, false));
    if (game_.stateFlags & GameData::kSuspendedRun) dungeon_->ResumeSuspended();
    ASSERT_NO_FATAL_FAILURE(Play());
  }

  orrin::test::TempDir temp_;
  orrin::test::ScopedEnv xdg_{"XDG_DATA_HOME", temp_.path().c_str()};
  GameSetting setting_;
  GameKeyConfigSetting keyConfig_;
  std::unique_ptr<CSaveManager> manager_;
};

TEST_F(RunEndingsTest, EveryEndingLeavesASaveThatARestartContinuesWhereTheEndLeftIt) {
  // The other slot: a game of its own, written before any run.
  std::string otherSlot;
  {
    orrin::test::SaveState other;
    other.markVersion(4242);
    std::unique_ptr<CSaveManager> manager = other.makeManager();
    ASSERT_TRUE(manager->StartSaveThread());
    manager->SetCurrentSlot(CSaveManager::Slot2);
    ASSERT_TRUE(manager->SaveSlot());
    manager->Shutdown();
    otherSlot = ReadBytes(vx::wideToUtf8(manager->GetSavePath(CSaveManager::Slot2)));
  }
  ASSERT_FALSE(otherSlot.empty());

  constexpr uint16_t kCaves = 1, kSteps = 2, kCamp = 0;
  constexpr int32_t kFull = -1;
  struct Ending {
    const char* name;
    uint16_t dungeon;
    int32_t floor;  // 0-based
    std::function<void()> end;
    // What the restart enters.
    uint16_t nextDungeon;
    int32_t nextFloor;
    int32_t hp;  // kFull: the character's own status, at full HP
    size_t bag;
    int32_t interruptions;
  };
  const auto die = [this] {
    dungeon_->GetMap()->GetViewer()->hp_ = 0;
    dungeon_->SetOutcome(eGameFlags::GameOver);
  };
  const auto leave = [this](uint32_t outcome) {
    Leave(outcome);
    ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
  };
  const auto wounded = [this] { dungeon_->GetMap()->GetViewer()->hp_ = 7; };
  const Ending endings[] = {
      {"death, no retry", kCaves, 0,
       [&] {
         die();
         AnswerRetry(false);
         ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
       },
       kCamp, 0, kFull, 2, 0},
      {"death and a retry", kCaves, 0,
       [&] {
         die();
         AnswerRetry(true);
         ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
       },
       kCaves, 0, kFull, 2, 0},
      {"giving up", kCaves, 1, [&] { leave(eGameFlags::GiveUp); }, kCamp, 0, kFull, 2, 0},
      {"the time limit", kSteps, 0,
       [this] {
         // The player's own controller watches the limit.
         TurnManager::getInstance()->GetRules().controllerOf = [](CActor& actor) -> IActorController* {
           return actor.GetController();
         };
         game_.run.playTime = 60;
         // The player's demise tells the visit the dungeon scene runs.
         SetCurrentDungeon(&*dungeon_);
         const bool ended = RunUntil([this] { return !scenes_.empty(); });
         SetCurrentDungeon(nullptr);
         ASSERT_TRUE(ended);
         EXPECT_NE(dungeon_->GetOutcome() & eGameFlags::GameOver, 0u);
       },
       kCamp, 0, kFull, 0, 0},  // a lost trial keeps nothing it found
      {"a clear", kCaves, 3, [&] { leave(eGameFlags::NextFloor); }, kCamp, 0, kFull, 2, 0},
      {"a suspension", kCaves, 0,
       [&] {
         wounded();
         Leave(eGameFlags::Suspend);
       },
       kCaves, 1, 7, 2, 0},
      {"the window closed on the floor", kCaves, 0,
       [&] {
         wounded();
         dungeon_->KeepRunOnClose();
       },
       kCaves, 0, 7, 2, 1},
      {"the window closed on the result screen", kCaves, 0,
       [&] {
         die();
         confirmResults_ = false;
         ASSERT_TRUE(RunUntil([this] { return summaryFrames_ > 0; }));
         dungeon_->KeepRunOnClose();
       },
       kCamp, 0, kFull, 2, 0},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    ASSERT_NO_FATAL_FAILURE(Begin(e.dungeon, e.floor));
    ASSERT_NO_FATAL_FAILURE(orrin::test::FillBag(*dungeon_->GetMap()->GetViewer(), 2));
    ASSERT_NO_FATAL_FAILURE(e.end());
    orrin::test::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(log.count(":ERROR:"), 0) << log.text();
    EXPECT_EQ(game_.run.dungeon, e.nextDungeon);
    EXPECT_EQ(game_.run.floor, e.nextFloor);
    EXPECT_EQ(game_.run.interruptionCount, e.interruptions);
    const CActor* player = dungeon_->GetMap()->GetViewer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->hp_, e.hp == kFull ? player->maxHp_ : e.hp);
    if (e.hp == kFull) {
      EXPECT_EQ(player->level_, 1);
    }
    EXPECT_EQ(player->inventory_ != nullptr ? player->inventory_->Size() : 0u, e.bag);
    EXPECT_EQ(ReadBytes(SlotPath(CSaveManager::Slot2)), otherSlot) << "the other slot is untouched";
    dungeon_.reset();
  }
  manager_->Shutdown();
}

}  // namespace
