#pragma once
// The game's own animation sets, loaded into the game's container from the
// run folder with the enumerations their scripts name things by, for the
// benches that draw screen sets. Sounds the sets ask for go nowhere.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/anim/animcontainer.h"
#include "game/app/animscriptenums.h"
#include "game/files/filesystem.h"
#include "game/script/scriptmanager.h"

namespace orrin::bench {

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
