#pragma once
// A save manager over its own game state, writing into a temporary folder
// (XDG_DATA_HOME points there for the fixture's life).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/item/earliertakeover.h"
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/save/savemanager.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "wait_for.h"
#include "vx/text/encoding.h"

namespace orrin::test {

// One run of the game's saved state.
struct SaveState {
  PlayRecord play;
  GameData data{play, [] { return 7u; }};
  GameSetting setting;
  GameKeyConfigSetting keys;
  int dungeonCount = 0;  // files of the "dungeon.spk" mount
  int preferenceWrites = 0;

  SaveState() { play.SetClock([] { return uint64_t{1000}; }); }

  std::unique_ptr<CSaveManager> makeManager() {
    CSaveManager::Services services;
    services.dungeonCount = [this] { return dungeonCount; };
    services.writeUserPreferences = [this] {
      ++preferenceWrites;
      return true;
    };
    services.takeOver = &TakeOverSave;
    return std::make_unique<CSaveManager>(CSaveManager::GameState{play, data, setting, keys}, services);
  }

  // A recognisable version of the state: every saved record carries `mark`.
  void markVersion(uint32_t mark) {
    data.moneyCarried = mark;
    setting.musicVolume = static_cast<int32_t>(mark % 101);
    keys.stickDeadZone = mark / 1000.0;
  }
};

class SaveFolderTest : public ::testing::Test {
 protected:
  TempDir temp_;
  ScopedEnv xdg_{"XDG_DATA_HOME", temp_.path().c_str()};

  static std::string pathOf(const CSaveManager& m, int32_t kind) { return vx::wideToUtf8(m.GetSavePath(kind)); }
  // The title's start: file status, then a read of every file.
  static std::unique_ptr<CSaveManager> openTitle(SaveState& state) {
    auto m = state.makeManager();
    EXPECT_TRUE(m->StartSaveThread());
    m->SetCurrentSlot(CSaveManager::NoSlot);
    m->RequestFileStatus();
    m->RequestReadAll(false);
    EXPECT_TRUE(waitFor([&] { return m->IsReadFinished(); }));
    return m;
  }
  static std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

}  // namespace orrin::test
