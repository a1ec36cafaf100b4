#pragma once
// Where the build put what the tests read and start: the source tree, the run
// folder and the programs. The paths are compiled into one source of their own
// (build_paths.cpp), not into every test, so that a test's object does not
// depend on where the tree was checked out and the compiler cache serves it to
// every checkout. The names read as the strings they stand for.
namespace orrin::test {

const char* buildSourceDir();
const char* buildRunDir();
const char* buildProgram();
const char* buildAdventureRun();
const char* buildPlay();
const char* buildLuacheck();
const char* buildSfxsynth();

}  // namespace orrin::test

#define ORRIN_SOURCE_DIR (::orrin::test::buildSourceDir())
#define ORRIN_RUN_DIR (::orrin::test::buildRunDir())
#define ORRIN_PROGRAM (::orrin::test::buildProgram())
#define ORRIN_ADVENTURE_RUN (::orrin::test::buildAdventureRun())
#define ORRIN_PLAY (::orrin::test::buildPlay())
#define ORRIN_LUACHECK (::orrin::test::buildLuacheck())
#define ORRIN_SFXSYNTH (::orrin::test::buildSfxsynth())
