// Every function of "Dungeon", "GameObj" and "Actor", called in a visit of
// the sample dungeon with wrong, missing and extra arguments: each returns
// one value or none, or refuses an argument that cannot be right with an
// error naming itself and the argument; nothing else is raised. Inputs of the
// libraries' fuzz target that failed are replayed here as byte lists.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/library_calls.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "support/dungeon_visit.h"

namespace {

class ScriptLibraryCallsTest : public orrin::test::DungeonVisitFixture {
 protected:
  void OpenPlaying() {
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  }
};

TEST_F(ScriptLibraryCallsTest, NoFunctionRaisesAnErrorButARefusedArgumentForAnyArgumentList) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  lua_State* L = dungeon_->GetLuaState();
  const std::vector<std::string> names = library_calls::FunctionNames(L);
  ASSERT_FALSE(names.empty());
  const std::string player = std::to_string(dungeon_->GetMap()->GetViewer()->GetHandle());
  const std::string lists[] = {
      "",
      "nil",
      "nil, nil, nil, nil, nil, nil, nil, nil, nil",
      "'x', 'y', 'z'",
      "{}, {}, {}, {}",
      "1e300, -1e300, 0/0, 1/0, -1/0",
      "true, false, true, false, true, false, true",
      "-1, -1, -1, -1, -1, -1, -1",
      "2147483647, -2147483648, 4294967295",
      "print, coroutine.create(function() end)",
      player + ", -1, -1, -1, -1",
      player + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0",
      player + ", 99, 1e9, '12', true",
      "'" + player + "', 3.7, -3.7",
      "99999, 1, 1",
  };
  for (const std::string& name : names) {
    // The costly requests last: they end the floor.
    for (const std::string& args : lists) {
      const std::string code = "return select('#', " + name + "(" + args + "))";
      lua_settop(L, 0);
      if (luaL_dostring(L, code.c_str()) != 0) {
        const std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        ASSERT_TRUE(library_calls::IsArgumentError(error)) << code << ": " << error;
        EXPECT_NE(error.find("to '" + name.substr(name.find('.') + 1) + "'"), std::string::npos) << error;
        continue;
      }
      EXPECT_LE(lua_tonumber(L, -1), 1) << code << " returns one value or none";
    }
    dungeon_->ClearOutcome(~0u);
  }
  lua_settop(L, 0);
}

TEST_F(ScriptLibraryCallsTest, KeptFuzzInputsRunWithoutErrorsButRefusedArguments) {
  // Byte lists of the fuzz target's call machinery: each a run of calls.
  const std::vector<std::vector<uint8_t>> inputs = {
      {0, 1, 3, 0, 13, 4, 7, 0, 2, 9, 1, 10, 4, 0, 3, 2, 5, 0x7f, 0xff, 0xff, 0xff},
      {0xff, 0xff, 9, 6, 0, 6, 1, 6, 2, 6, 3, 6, 4, 6, 5, 6, 6, 6, 7, 6, 8},
      {0x12, 0x34, 4, 4, 1, 4, 2, 12, 0, 13, 0, 0x56, 0x78, 2, 15, 1, 15, 2},
  };
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  lua_State* L = dungeon_->GetLuaState();
  const std::vector<std::string> names = library_calls::FunctionNames(L);
  for (size_t n = 0; n < inputs.size(); ++n) {
    SCOPED_TRACE(n);
    library_calls::Bytes bytes(inputs[n].data(), inputs[n].size());
    std::vector<int> kept;
    while (!bytes.Empty()) {
      std::string called, error;
      ASSERT_TRUE(library_calls::CallOne(L, names, bytes, kept, called, error)) << called << ": " << error;
    }
  }
}

}  // namespace
