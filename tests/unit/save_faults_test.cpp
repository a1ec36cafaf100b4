// A save stopped at any step, by a failure or by the process ending there,
// leaves every file loadable as its old or its new version, a ".bak" that is
// a whole earlier version, and a stale ".new" that the next save replaces.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "game/save/saveimage.h"
#include "game/files/binaryio.h"
#include "support/save_fixture.h"
#include "vx/system/framework.h"
#include "vx/system/processend.h"

namespace {

using orrin::test::SaveFolderTest;
using orrin::test::SaveState;
using Step = CSaveManager::WriteStep;
namespace fs = std::filesystem;

constexpr uint32_t kOldest = 100, kOld = 111, kNew = 222, kOther = 333, kAfter = 444;

enum class Action { SlotSave, Copy, SettingsSave };
enum class Stop { Failure, Exit };

struct Scenario {
  Action action;
  int32_t kind;  // the file the stop hits
};

const char* actionName(Action a) {
  return a == Action::SlotSave ? "slot save" : a == Action::Copy ? "copy" : "settings save";
}

// Writes slot `kind` and the settings files with `mark`, synchronously.
void writeVersion(int32_t kind, uint32_t mark) {
  SaveState state;
  state.markVersion(mark);
  auto m = state.makeManager();
  ASSERT_TRUE(m->SerializeSlot(kind, false, false));
  m->ExecuteRequest({CSaveManager::WriteSlot, kind, 0, CSaveManager::NoSlot});
  ASSERT_FALSE(m->LastSaveFailed());
}

void runAction(Action action) {
  SaveState state;
  state.markVersion(kNew);
  auto m = state.makeManager();
  switch (action) {
    case Action::SlotSave:
      if (!m->SerializeSlot(CSaveManager::Slot1, false, false)) return;
      m->ExecuteRequest({CSaveManager::WriteSlot, CSaveManager::Slot1, 0, CSaveManager::NoSlot});
      break;
    case Action::Copy:
      m->ExecuteRequest({CSaveManager::CopySlot, CSaveManager::Slot1, 1, CSaveManager::Slot2});
      break;
    case Action::SettingsSave:
      m->SetCurrentSlot(CSaveManager::Slot1);
      m->SaveSettingsNow();
      break;
  }
}

// The hook for one stop: LinkBackup answers EXDEV when the stop is at the copy
// that replaces the link, so that the copy runs.
int stopAt(int32_t kind, Step step, int32_t target, Step at, Stop stop) {
  if (kind != target) return 0;
  if (at == Step::CopyBackup && step == Step::LinkBackup) return EXDEV;
  if (step != at) return 0;
  if (stop == Stop::Exit) ::_exit(0);
  return EIO;
}

uint32_t markOfSlot(const SaveImageBuffer& image, const std::string& file) {
  BinaryReader payload;
  if (!SaveImage::Decode(image.Bytes(), file, payload)) return 0;
  SaveState state;
  BinaryReader blob;
  payload.ReadBlob(blob);
  state.play.Read(blob);
  payload.ReadBlob(blob);
  state.data.Read(blob);
  return state.data.moneyCarried;
}

class SaveFaultTest : public SaveFolderTest {
 protected:
  // Slot 2 once, then slot 1 twice: the settings files and slot 1 hold kOld,
  // their backups kOldest.
  void prepare() {
    for (const auto& entry : fs::directory_iterator(temp_.path())) fs::remove_all(entry.path());
    writeVersion(CSaveManager::Slot2, kOther);
    writeVersion(CSaveManager::Slot1, kOldest);
    writeVersion(CSaveManager::Slot1, kOld);
  }

  // What a new manager finds: each file whole as one of the allowed versions.
  void expectLoadable(const std::string& where, std::set<uint32_t> slot1, std::set<uint32_t> slot2,
                      std::set<uint32_t> settings) {
    SaveState state;
    auto m = state.makeManager();
    m->ExecuteRequest({CSaveManager::Read, CSaveManager::kAllFiles, 0, CSaveManager::NoSlot});
    EXPECT_TRUE(slot1.count(markOfSlot(m->GetReadImage(CSaveManager::Slot1), "slot 1"))) << where;
    EXPECT_TRUE(slot2.count(markOfSlot(m->GetReadImage(CSaveManager::Slot2), "slot 2"))) << where;
    ASSERT_TRUE(m->LoadConfig()) << where;
    EXPECT_TRUE(settings.count(static_cast<uint32_t>(state.keys.stickDeadZone * 1000 + 0.5))) << where;
    bool musicMatches = false;
    for (uint32_t mark : settings) musicMatches |= state.setting.musicVolume == static_cast<int32_t>(mark % 101);
    EXPECT_TRUE(musicMatches) << where;

    // Every backup is a whole earlier version.
    for (int32_t kind : {CSaveManager::Slot1, CSaveManager::Slot2, CSaveManager::ConfigFile}) {
      const std::string bak = pathOf(*m, kind) + ".bak";
      if (!fs::exists(bak)) continue;
      SaveImageBuffer image;
      image.Assign(readBytes(bak));
      BinaryReader payload;
      EXPECT_TRUE(SaveImage::Decode(image.Bytes(), bak, payload)) << where;
    }
    const std::string keysBak = pathOf(*m, CSaveManager::KeyConfigFile) + ".bak";
    if (fs::exists(keysBak)) {
      GameKeyConfigSetting keys;
      EXPECT_TRUE(keys.ReadJson(readBytes(keysBak))) << where;
    }
  }

  // The next save goes through whatever the stop left behind.
  void expectNextSaveWorks(const std::string& where) {
    writeVersion(CSaveManager::Slot1, kAfter);
    expectLoadable(where + ", then saved again", {kAfter}, {kOther, kOld, kNew}, {kAfter});
    auto probe = SaveState().makeManager();
    for (int32_t kind : {0, 1, 2}) EXPECT_FALSE(fs::exists(pathOf(*probe, kind) + ".new")) << where;
  }
};

const Step kSteps[] = {Step::CreateNew,   Step::WriteNew,  Step::SyncNew,   Step::LinkBackup,
                       Step::CopyBackup, Step::RenameBackup, Step::RenameNew, Step::SyncFolder};
const Scenario kScenarios[] = {
    {Action::SlotSave, CSaveManager::Slot1},
    {Action::SlotSave, CSaveManager::KeyConfigFile},
    {Action::SlotSave, CSaveManager::ConfigFile},
    {Action::Copy, CSaveManager::Slot2},
    {Action::SettingsSave, CSaveManager::KeyConfigFile},
    {Action::SettingsSave, CSaveManager::ConfigFile},
};

class SaveFaultStepTest : public SaveFaultTest, public ::testing::WithParamInterface<std::tuple<Scenario, Stop>> {};

TEST_P(SaveFaultStepTest, EveryStepLeavesLoadableFiles) {
  const Scenario scenario = std::get<0>(GetParam());
  const Stop stop = std::get<1>(GetParam());
  for (Step at : kSteps) {
    prepare();  // the same starting files for every step
    const std::string where = std::string(actionName(scenario.action)) + ", file " + std::to_string(scenario.kind) +
                              ", step " + std::to_string(static_cast<int>(at)) +
                              (stop == Stop::Exit ? ", process ended" : ", failed");
    const int32_t target = scenario.kind;
    bool hit = false;
    if (stop == Stop::Exit) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        CSaveManager::SetWriteFaultHook([&](int32_t kind, Step step) { return stopAt(kind, step, target, at, stop); });
        runAction(scenario.action);
        ::_exit(1);  // the step was never reached
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status)) << where;
      hit = WEXITSTATUS(status) == 0;
    } else {
      CSaveManager::SetWriteFaultHook([&](int32_t kind, Step step) {
        const int error = stopAt(kind, step, target, at, stop);
        hit |= error == EIO;
        return error;
      });
      runAction(scenario.action);
      CSaveManager::SetWriteFaultHook({});
    }
    EXPECT_TRUE(hit) << where;

    // The slot being written may be old or new; the settings files too.
    const bool copy = scenario.action == Action::Copy;
    const bool slotSave = scenario.action == Action::SlotSave;
    expectLoadable(where, slotSave ? std::set<uint32_t>{kOld, kNew} : std::set<uint32_t>{kOld},
                   copy ? std::set<uint32_t>{kOther, kOld} : std::set<uint32_t>{kOther},
                   copy ? std::set<uint32_t>{kOld} : std::set<uint32_t>{kOld, kNew});
    expectNextSaveWorks(where);
  }
}

std::string scenarioName(const ::testing::TestParamInfo<SaveFaultStepTest::ParamType>& info) {
  static const char* const kFiles[] = {"KeyConfig", "Config", "Slot1", "Slot2"};
  const Scenario scenario = std::get<0>(info.param);
  const char* action = scenario.action == Action::SlotSave ? "SlotSave"
                       : scenario.action == Action::Copy   ? "Copy"
                                                           : "SettingsSave";
  const char* stop = std::get<1>(info.param) == Stop::Exit ? "_Exit" : "_Failure";
  return std::string(action) + "_" + kFiles[scenario.kind] + stop;
}

// The process ends at once (a lost display) while the save thread writes a
// slot: the write is given the last writes' time. One that finishes in it
// leaves the new files; one held beyond it leaves the old ones whole and its
// ".new" unused.
TEST_F(SaveFaultTest, EndingAtOnceFinishesTheWriteInHandOrLeavesTheOldFiles) {
  struct Case {
    const char* name;
    std::chrono::milliseconds hold;  // at the slot's WriteNew
    uint32_t slotAndSettings;        // the version they hold afterwards
  };
  const Case cases[] = {
      {"finishes", std::chrono::milliseconds(300), kNew},
      {"held too long", std::chrono::seconds(3600), kOld},
  };
  for (const Case& c : cases) {
    prepare();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::atomic<bool> inHand{false};
      CSaveManager::SetWriteFaultHook([&](int32_t kind, Step step) {
        if (kind == CSaveManager::Slot1 && step == Step::WriteNew) {
          inHand = true;
          std::this_thread::sleep_for(c.hold);
        }
        return 0;
      });
      SaveState state;
      state.markVersion(kNew);
      auto m = state.makeManager();
      if (!m->StartSaveThread()) ::_exit(20);
      m->SetCurrentSlot(CSaveManager::Slot1);
      if (!m->SaveSlot()) ::_exit(21);
      while (!inHand) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      vx::endProcessNow(vx::ExitCrashed);
      ::_exit(22);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), vx::ExitCrashed) << c.name;
    const std::string slot = pathOf(*SaveState().makeManager(), CSaveManager::Slot1);
    EXPECT_EQ(fs::exists(slot + ".new"), c.slotAndSettings == kOld) << c.name;
    expectLoadable(c.name, {c.slotAndSettings}, {kOther}, {c.slotAndSettings});
    expectNextSaveWorks(c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(AllStops, SaveFaultStepTest,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(Stop::Failure, Stop::Exit)),
                         scenarioName);

}  // namespace
