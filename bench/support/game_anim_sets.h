#pragma once
// The game's own animation sets, loaded into the game's container from the
// run folder with the enumerations their scripts name things by, for the
// benches that draw screen sets. Sounds the sets ask for go nowhere.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/anim/animcontainer.h"
#include "game/app/animscriptenums.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/filesystem.h"
#include "game/script/scriptmanager.h"

namespace orrin::bench {

// The game's container let go of (sets, scripts, pictures) when the bench
// ends, however it ends: declare it before loading the sets.
struct GameAnimSetsRelease {
  GameAnimSetsRelease() = default;
  GameAnimSetsRelease(const GameAnimSetsRelease&) = delete;
  GameAnimSetsRelease& operator=(const GameAnimSetsRelease&) = delete;
  ~GameAnimSetsRelease() { CAnimContainer::getInstance().Finalize(); }
};

// The camera a bench floor is seen through while the game's sets play over
// it: on every way out the sets stop and the floor forgets the camera, before
// the camera and the floor's actors go. Declare it after the floor.
class FloorSetsCamera {
 public:
  explicit FloorSetsCamera(CDungeonMap& map) : map_(map) { map_.SetCamera(&camera); }
  FloorSetsCamera(const FloorSetsCamera&) = delete;
  FloorSetsCamera& operator=(const FloorSetsCamera&) = delete;
  ~FloorSetsCamera() {
    CAnimContainer::getInstance().StopAll();
    map_.SetCamera(nullptr);
  }

  CDungeonCamera camera;

 private:
  CDungeonMap& map_;
};

// False, with the bench's error said, when the sets did not load.
inline bool LoadGameAnimSets(benchmark::State& state) {
  CAnimContainer& anims = CAnimContainer::getInstance();
  anims.SetSoundPlayer([](uint8_t, uint16_t) {});
  ScriptManager* scripts = anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup);
  if (scripts != nullptr) {
    lua_State* L = scripts->GetState();
    PublishAnimScriptEnums(L);
  }
  if (scripts == nullptr ||
      !anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup)) {
    state.SkipWithError("the animation sets did not load");
    return false;
  }
  return true;
}

}  // namespace orrin::bench
