// The content build's Lua check: chunks compile through the game's script
// host without running; a failure names the file and line, and the tool
// exits with status 1 without writing its stamp.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/script/scriptcheck.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using namespace orrin::test;

TEST(ScriptCheck, CompilesWithoutRunningAndNamesTheLine) {
  struct Case {
    std::string code;
    bool ok;
    const char* message;
  } cases[] = {
      {"error('not run') t = { a = 1 }", true, ""},
      {"", true, ""},
      {"x = 1\ny = = 2", false, "data.lua:2:"},
      {"\x1bLua\x51", false, "data.lua: binary chunks are not accepted"},
      {"function f() return end end", false, "data.lua:1:"},
  };
  // The first row calls error, so it would fail if the chunk were run and not just compiled.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(CheckScriptChunk(c.code.data(), c.code.size(), "data.lua", error), c.ok) << c.code;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // An empty message matches any text.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.code << " -> " << error;
  }
}

TEST(LuaCheckTool, FailsTheBuildWithFileAndLine) {
  TempDir temp;
  const std::filesystem::path dir = temp.path();
  writeTextMakingFolders(dir / "good.lua", "t = {1, 2}\n");
  // The comma missing between 2 and 3 stands on the third line, which the tool's message must
  // name.
  writeTextMakingFolders(dir / "bad.lua", "t = {\n1,\n2 3}\n");
  const std::string stamp = (dir / "stamp").string();
  const std::string out = (dir / "out.txt").string();
  // The stamp's path comes before the files. A tool that did not exit normally gives -1, which
  // equals no status expected here.
  auto runTool = [&](const std::string& files) {
    const std::string command = std::string(ORRIN_LUACHECK) + " " + stamp + " " + files + " 2> " + out;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(runTool((dir / "good.lua").string()), 0);
  EXPECT_TRUE(std::filesystem::exists(stamp));
  // Without this the good run's stamp would still be there and the check after the failing run
  // would mean nothing.
  std::filesystem::remove(stamp);
  EXPECT_EQ(runTool((dir / "good.lua").string() + " " + (dir / "bad.lua").string()), 1);
  EXPECT_FALSE(std::filesystem::exists(stamp));
  EXPECT_NE(readText(out).find("bad.lua:3:"), std::string::npos) << readText(out);
}

}  // namespace
