// A floor file's actors read ahead (DungeonDescSet::ReadFloorActorsAhead):
// its top level under the instruction budget the floor's own read runs it
// under; each failure said once, in a line of its own that the floor's own
// read does not repeat; and the shared state left as it was, whatever the
// file writes through the shared globals or calls.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondescset.h"
#include "game/script/scriptbudget.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

constexpr char kName[] = "d001/floor02.lua";

class FloorAheadTest : public orrin::test::ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    ASSERT_TRUE(desc_.Init(28, 3, &manager_));
    ScriptBudget::SetPerFrame(200000);
    ScriptBudget::Apply(manager_);
  }
  void TearDown() override {
    ScriptBudget::SetPerFrame(ScriptBudget::kDefaultPerFrame);
    ScriptBudget::Apply(manager_);
  }
  bool ahead(const std::string& chunk, std::vector<int32_t>* enemies = nullptr) {
    DungeonDescSet::FloorActors actors;
    const bool read = desc_.ReadFloorActorsAheadChunk(chunk.data(), chunk.size(), kName, actors);
    if (enemies) {
      enemies->clear();
      for (const FloorActorEntry& enemy : actors.enemies) enemies->push_back(enemy.actorType);
    }
    return read;
  }

  DungeonDescSet desc_;
};

// A top level within the budget reads alike ahead and at the floor's own
// read; one past it stops in both, after the same budget. Ahead, the stop is
// one warning of its own and the actors are those placed before it; the
// floor's own read then logs the file as it always has.
TEST_F(FloorAheadTest, TheTopLevelRunsUnderTheBudgetOfTheFloorsOwnRead) {
  struct Case {
    const char* name;
    const char* chunk;
    bool stops;
    std::vector<int32_t> enemies;
  };
  const Case cases[] = {
      {"a loop well within the budget", "for i = 1, 2000 do end\nFloorDesc = { map_size = {20, 20}, player_point = {1, 1}, enemies = {{4, 0, 1}} }", false, {4}},
      {"a loop past the budget before the table", "for i = 1, 1e8 do end\nFloorDesc = { map_size = {20, 20}, player_point = {1, 1}, enemies = {{4, 0, 1}} }", true, {}},
      {"an endless top level after the table", "FloorDesc = { map_size = {20, 20}, player_point = {1, 1}, enemies = {{4, 0, 1}} }\nwhile true do end", true, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int stopped = c.stops ? 1 : 0;
    ASSERT_TRUE(run("FloorDesc = nil"));  // the last case's, left by the floor's own read
    orrin::test::LogCapture log;
    std::vector<int32_t> enemies;
    EXPECT_TRUE(ahead(c.chunk, &enemies));
    EXPECT_EQ(enemies, c.enemies);
    EXPECT_EQ(log.count("ran past its instruction budget"), stopped);
    EXPECT_EQ(log.count(std::string("Floor file ") + kName + ": its actors are read ahead in part: its top level "
                        "stopped: " + kName + ":"),
              stopped);
    EXPECT_EQ(log.count("Lua "), 0) << "the floor's own line is left to it";

    // Without its table the floor's own read fails too, as it would have.
    EXPECT_EQ(desc_.LoadFloorChunk(1, c.chunk, std::strlen(c.chunk), kName), !c.enemies.empty());
    EXPECT_EQ(log.count(std::string("Lua ") + kName + " failed: "), stopped);
    EXPECT_EQ(log.count("ran past its instruction budget"), 2 * stopped);
    EXPECT_EQ(desc_.GetFloorEnemyCount(), static_cast<int>(c.enemies.size()));
  }
}

// Each way the read ahead fails is one warning naming the file, the step and
// the reason (Lua's own text where Lua gives one); none of the lines the
// floor's own read logs for the same file is logged ahead.
TEST_F(FloorAheadTest, EachFailureIsOneLineOfItsOwn) {
  struct Case {
    const char* name;
    const char* chunk;
    bool read;
    const char* line;  // nullptr: nothing is logged
  };
  const Case cases[] = {
      {"a sound file", "FloorDesc = { enemies = {{4, 0, 1}} }", true, nullptr},
      {"a file that does not compile", "FloorDesc = {", false,
       "its actors are not read ahead: it does not compile: d001/floor02.lua:1: unexpected symbol near '<eof>'"},
      {"a run-time error", "error('no floor here')", true,
       "its actors are read ahead in part: its top level stopped: d001/floor02.lua:1: no floor here"},
      {"an enemy list that is no table", "FloorDesc = { enemies = 5 }", false,
       "its actors are not read ahead: FloorDesc.enemies: a table is required, got number"},
      {"a file whose list is broken after a stop", "FloorDesc = { enemies = 5 }\nerror('late')", false,
       "its actors are not read ahead: its top level stopped: d001/floor02.lua:2: late"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    EXPECT_EQ(ahead(c.chunk), c.read);
    if (c.line == nullptr) {
      EXPECT_EQ(log.text(), "");
      continue;
    }
    EXPECT_EQ(log.count(std::string("Floor file ") + kName + ": " + c.line), 1) << log.text();
    EXPECT_EQ(log.count("\n"), 1) << "one line alone: " << log.text();
  }

  // Nothing to run it in: no state, no stack left on the shared one, no file.
  orrin::test::LogCapture log;
  DungeonDescSet bare;
  ASSERT_TRUE(bare.Init(28, 3, nullptr));
  DungeonDescSet::FloorActors none;
  EXPECT_FALSE(bare.ReadFloorActorsAheadChunk("FloorDesc = {}", 14, kName, none));
  EXPECT_EQ(log.count(std::string("Floor file ") + kName + ": its actors are not read ahead: no script state"), 1);

  const int top = lua_gettop(L);
  while (lua_checkstack(L, 2)) lua_pushnil(L);
  EXPECT_FALSE(ahead("FloorDesc = {}"));
  lua_settop(L, top);
  EXPECT_EQ(log.count(std::string("Floor file ") + kName + ": its actors are not read ahead: no Lua stack left"), 1);

  EXPECT_FALSE(desc_.ReadFloorActorsAhead(1, 7, none));
  EXPECT_EQ(log.count(": its actors are not read ahead: it could not be opened"), 1);
  EXPECT_EQ(log.count("\n"), 3) << log.text();
}

int touchTheGame(lua_State* L) {
  lua_pushboolean(L, 1);
  lua_setfield(L, LUA_REGISTRYINDEX, "touched");
  return 0;
}

// Whatever the file writes through the shared globals lands in its own
// tables: fields of shared tables, globals set by shared script functions,
// the globals table itself. What would change the state or the game is
// refused with the read ahead's one line; a shared table's metatable is
// locked. The floor's own read of the same file does change them.
TEST_F(FloorAheadTest, WritesThroughTheSharedGlobalsLandInTheFilesOwnTables) {
  ASSERT_TRUE(run("Kinds = {Crawler = 12, Deep = {Wisp = 30}}\n"
                  "Counter = {n = 0}\n"
                  "function count_floor() Counter.n = Counter.n + 1; enter_floor = function() end; "
                  "return Counter.n end\n"
                  "Game = {}"));
  lua_getglobal(L, "Game");
  lua_pushcfunction(L, touchTheGame);
  lua_setfield(L, -2, "touch");
  lua_pop(L, 1);
  const char* const kUntouched =
      "Kinds.Crawler == 12 and Kinds.Added == nil and Kinds.Deep.Wisp == 30 and Counter.n == 0 and "
      "enter_floor == nil and getmetatable(Kinds) == nil and rawget(_G, 'Kinds') ~= nil and FloorDesc == nil";
  struct Case {
    const char* name;
    const char* chunk;
    std::vector<int32_t> enemies;  // as the file sees its own writes
    const char* line;              // the warning's reason; nullptr: none
  };
  const Case cases[] = {
      {"fields of shared tables, deep ones too",
       "Kinds.Crawler = 99 Kinds.Added = 1 Kinds.Deep.Wisp = 31\n"
       "FloorDesc = { enemies = {{Kinds.Crawler, 0, 1}, {Kinds.Deep.Wisp, 0, 1}, {Kinds.Added, 0, 1}} }",
       {99, 31, 1}, nullptr},
      {"a shared script function setting globals and fields",
       "local n = count_floor() + count_floor()\nFloorDesc = { enemies = {{n, 0, 1}} }", {3}, nullptr},
      {"the globals table itself", "rawset(_G, 'Kinds', nil) _G.Counter = nil\nFloorDesc = { enemies = {{7, 0, 1}} }",
       {7}, nullptr},
      {"a function of the game", "FloorDesc = { enemies = {{8, 0, 1}} }\nGame.touch()", {8},
       "its top level stopped: d001/floor02.lua:2: touch is not called when a file is read ahead"},
      {"a shared table's metatable", "FloorDesc = {}\nsetmetatable(Kinds, {__newindex = error})", {},
       "its top level stopped: d001/floor02.lua:2: cannot change a protected metatable"},
      {"the collector", "FloorDesc = {}\nprint('quiet') collectgarbage('stop')", {},
       "its top level stopped: d001/floor02.lua:2: collectgarbage is not called when a file is read ahead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    std::vector<int32_t> enemies;
    EXPECT_TRUE(ahead(c.chunk, &enemies));
    EXPECT_EQ(enemies, c.enemies);
    if (c.line) {
      EXPECT_EQ(log.count(c.line), 1) << log.text();
    } else {
      EXPECT_EQ(log.text(), "");
    }
    const ScriptValue untouched = eval(kUntouched);
    EXPECT_TRUE(untouched.tag == ScriptValue::Boolean && untouched.value.b) << "the shared state changed";
    lua_getfield(L, LUA_REGISTRYINDEX, "touched");
    EXPECT_TRUE(lua_isnil(L, -1)) << "the game's function ran";
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), 0);
  }
  // The count the shared function keeps is the floor's own read's alone.
  const char kCounting[] = "count_floor()\nFloorDesc = { map_size = {20, 20}, player_point = {1, 1} }";
  ASSERT_TRUE(desc_.LoadFloorChunk(1, kCounting, sizeof kCounting - 1, kName));
  EXPECT_EQ(number("Counter.n"), 1);
  EXPECT_EQ(text("type(enter_floor)"), "function");
}

}  // namespace
