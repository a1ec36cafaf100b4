// The build's paths, given to this source alone as definitions.
#include "support/build_paths.h"

namespace orrin::test {

const char* buildSourceDir() { return ORRIN_BUILD_SOURCE_DIR; }
const char* buildRunDir() { return ORRIN_BUILD_RUN_DIR; }
const char* buildProgram() { return ORRIN_BUILD_PROGRAM; }
const char* buildAdventureRun() { return ORRIN_BUILD_ADVENTURE_RUN; }
const char* buildPlay() { return ORRIN_BUILD_PLAY; }
const char* buildLuacheck() { return ORRIN_BUILD_LUACHECK; }
const char* buildSfxsynth() { return ORRIN_BUILD_SFXSYNTH; }

}  // namespace orrin::test
