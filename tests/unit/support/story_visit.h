#pragma once
// What a story scene needs of a dungeon visit, for tests until the visit
// itself exists: a script state with what the visit publishes (the game
// enumerations, ConstText, fmt and, through the adventure scene, AdvSys with
// its enumerations; of the Dungeon library only the game flags, none set as
// in a new game), the common dungeon scripts and one floor file run from
// the mounted dungeon.spk, and the floor's `prologue` started as the scene.
//
//   StoryVisit visit;
//   ASSERT_TRUE(visit.open(1, 1));                  // Lantern Caves, floor 1
//   ASSERT_TRUE(visit.start("prologue"));
//   each frame: visit.scene().Update(dt); queue visit.scene().Draw()
//
// Needs the game's files mounted (and, for pictures and texts, a started game
// manager). Main thread only.

#include <string>
#include <vector>

#include "game/adventure/adventurescene.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game/script/gameenums.h"
#include "game/script/luacommand.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"

namespace orrin::test {

class StoryVisit {
 public:
  // dungeon.spk's sub-list of dungeon d is d + 2; its entry n is floor n.
  static constexpr int kDungeonSubListBase = 2;
  static constexpr char kFreshGameFlags[] =
      "local set = {}\n"
      "Dungeon = {get_global_flags = function(flag) return set[flag] == true end,\n"
      "           set_global_flags = function(flag, on) set[flag] = on and true or nil end}\n";

  ~StoryVisit() { close(); }

  // Sets the state up and runs the common scripts and the floor file; false,
  // with the reason in error(), when a step fails.
  bool open(int dungeon, int floor) {
    if (!manager_.Initialize()) return fail("the script manager does not start");
    manager_.OpenLibraries(ScriptManager::LibTable);
    lua_State* L = manager_.GetState();
    LuaExportGameEnums(L);
    LuaRegisterConstText(L);
    LuaRegisterFormat(L);
    if (!adventure_.Initialize(&manager_, AdventureServicesOf(GameServices::getInstance()), GameServices::getInstance().renderer)) {
      return fail("the adventure scene does not initialise");
    }
    if (!manager_.RunArchiveScripts(FileGroup::Dungeon, 0)) return fail("the common dungeon scripts do not run");
    // The game flags a floor's story reads and sets, as a new game has them (none set).
    if (!manager_.RunChunk(kFreshGameFlags, sizeof(kFreshGameFlags) - 1, "=flags")) {
      return fail("the game flags do not load");
    }
    FileReader reader;
    if (!reader.openSubgroup(FileGroup::Dungeon, static_cast<uint32_t>(dungeon + kDungeonSubListBase),
                             static_cast<uint32_t>(floor))) {
      return fail("the floor file does not open");
    }
    std::vector<char> bytes(reader.getSize());
    if (reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) {
      return fail("the floor file does not read");
    }
    if (!manager_.RunChunk(bytes.data(), bytes.size(), "=floor")) return fail("the floor file does not load");
    return true;
  }
  // Starts the global function `hook` as the scene.
  bool start(const char* hook) {
    coroutine_ = manager_.CreateCoroutine();
    if (coroutine_ == nullptr) return fail("no coroutine");
    if (!scene().StartScript(coroutine_, hook)) return fail(std::string("the scene \"") + hook + "\" does not start");
    return true;
  }
  void close() {
    if (scene().IsRunning()) scene().End();
    if (coroutine_ != nullptr) manager_.DestroyCoroutine(coroutine_);
    coroutine_ = nullptr;
    manager_.Shutdown();
  }

  CAdventureSystem& scene() { return adventure_.GetSystem(); }
  CAdventureScene& adventure() { return adventure_; }
  ScriptManager& manager() { return manager_; }
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  ScriptManager manager_;
  // The game's container: a visit made before the game starts draws once it has set it up.
  CAdventureScene adventure_{&CTextureContainer::getInstance()};
  ScriptCoroutine* coroutine_ = nullptr;
  std::string error_;
};

}  // namespace orrin::test
