// The content check of library calls: names of the published "Dungeon",
// "GameObj" and "Actor" functions pass, others fail with their line; comments,
// strings and fields of other tables are not calls; the sample content passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/dungeon/script/libraryreferences.h"
#include "support/build_paths.h"

namespace {

// Lua source text goes through CheckLibraryReferences, and the problems it lists are compared with
// the expected ones. The helper does this under the name floor.lua and also requires the return
// value to be true exactly when the list is empty. The table pins down what counts as a library
// reference, and the last test runs the same check over the .lua files of the sample content.
std::vector<std::string> check(const std::string& source) {
  std::vector<std::string> problems;
  const bool ok = CheckLibraryReferences(source.data(), source.size(), "floor.lua", problems);
  EXPECT_EQ(ok, problems.empty());
  return problems;
}

TEST(LibraryReferencesTest, OnlyPublishedFunctionsPass) {
  struct Case {
    const char* source;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"Dungeon.goto_floor(2)", {}},
      {"function f()\n  Dungeon . create_item(eItemCategory.Stair, 0, 0)\nend", {}},
      {"local n = Dungeon.get_floor_count() + Dungeon.get_max_floor_count()", {}},
      {"\n\nDungeon.goto_flor(2)", {"floor.lua:3: Dungeon.goto_flor is no function of the Dungeon library"}},
      {"function enter_floor()\n  GameObj.no_such_thing(1)\nend",
       {"floor.lua:2: GameObj.no_such_thing is no function of the GameObj library"}},
      {"Actor.\n  misspelt(1)", {"floor.lua:1: Actor.misspelt is no function of the Actor library"}},
      {"-- Dungeon.goto_flor(2)\n--[[ Dungeon.nothing() ]] --[==[ Actor.none ]==]", {}},
      {"local s = 'Dungeon.nothing' .. \"GameObj.none\" .. [[Actor.none]]", {}},
      {"local t = {} t.Dungeon = {} t.Dungeon.mine = 1 local MyDungeon = {} MyDungeon.x = 1", {}},
      {"local s = 'it\\'s Dungeon.nothing' Dungeon.goto_floor(1)", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check(c.source), c.problems) << c.source;
  }
}

TEST(LibraryReferencesTest, TheSampleContentCallsOnlyPublishedFunctions) {
  const std::filesystem::path root = std::filesystem::path(ORRIN_SOURCE_DIR) / "content" / "lua";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".lua") continue;
    // Binary mode hands the checker the file's bytes without any translation of line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> problems;
    EXPECT_TRUE(CheckLibraryReferences(text.data(), text.size(), entry.path().string(), problems))
        << (problems.empty() ? std::string() : problems.front());
    ++files;
  }
  // Without this a directory holding no .lua file would pass with nothing checked.
  EXPECT_GT(files, 0);
}

}  // namespace
