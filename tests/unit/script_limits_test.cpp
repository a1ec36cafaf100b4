// The script host's limits: an instruction budget that every call from the
// game starts and nothing inside the script can catch for good, a memory cap
// whose refusal is the script's error with its line, and no way for a script
// to make a finaliser.
#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

class ScriptLimitsTest : public ScriptStateTest {};

// Calls its argument back through the game's protected call, as a library
// function that runs a script's callback does.
int callBack(lua_State* L) {
  lua_pushvalue(L, 1);
  LuaProtectedCall(L, 0, 0, "callback");
  lua_settop(L, 0);
  return 0;
}

TEST_F(ScriptLimitsTest, NoLoopOutlivesItsBudgetAndTheNextCallStartsAfresh) {
  struct Case {
    const char* name;
    const char* chunk;
    int line;  // the line stopped
  };
  const Case cases[] = {
      {"a loop at the top level", "x = 1\nwhile true do end", 2},
      {"pcall around the loop", "while true do pcall(function() while true do end end) end", 1},
      {"pcall called twice recursively", "local function f() pcall(f) pcall(f) end\nf()", 1},
      {"xpcall with a handler", "while true do xpcall(function() while true do end end, function(e) return e end) end",
       1},
      {"a coroutine resumed in a loop",
       "while true do coroutine.resume(coroutine.create(function() while true do end end)) end", 1},
      {"a library function calling the loop back", "\nwhile true do callback(function() while true do end end) end",
       2},
  };
  lua_register(L, "callback", callBack);
  manager_.Limits().SetInstructionBudget(200000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    EXPECT_TRUE(run(c.chunk)) << "a run-time error is no failed load";
    const std::string stopped = "test:" + std::to_string(c.line) + ": ran past its instruction budget";
    EXPECT_EQ(log.count("Lua test failed: " + stopped), 1) << log.text();
    EXPECT_TRUE(run("after = 1"));
    EXPECT_EQ(number("after"), 1);
    EXPECT_EQ(manager_.Limits().GetSpent(), ScriptLimits::Spent::None);
  }
}

TEST_F(ScriptLimitsTest, CallsFromLibraryFunctionsShareTheCallersBudget) {
  lua_register(L, "callback", callBack);
  manager_.Limits().SetInstructionBudget(200000);
  // Each callback stays well inside a budget of its own; together they do not.
  orrin::test::LogCapture log;
  EXPECT_TRUE(run("n = 0\nwhile true do callback(function() for i = 1, 1000 do end end) n = n + 1 end"));
  EXPECT_EQ(log.count("Lua test failed: test:2: ran past its instruction budget"), 1) << log.text();
  EXPECT_LT(number("n"), 200);
}

TEST_F(ScriptLimitsTest, AStateIsStoppedAtItsMemoryCapWithTheScriptLine) {
  struct Case {
    const char* name;
    const char* chunk;
  };
  const Case cases[] = {
      {"one string doubled towards 1 GiB", "\nlocal s = 'x' for i = 1, 30 do s = s .. s end BIG = s"},
      {"a table that grows without end", "\nlocal t = {} local i = 0 while true do i = i + 1 t[i] = {i} end"},
      {"the refusal caught by pcall",
       "\nwhile true do pcall(function() local s = 'x' for i = 1, 30 do s = s .. s end end) end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    EXPECT_TRUE(run(c.chunk));
    EXPECT_EQ(log.count("test:2: ran past its memory cap of 64 MiB"), 1) << log.text();
    EXPECT_EQ(log.count("not enough memory"), 0) << log.text();
    EXPECT_LE(manager_.Limits().GetPeakBytes(), ScriptLimits::kMemoryCeiling);
    EXPECT_LT(manager_.Limits().GetUsedBytes(), ScriptLimits::kMemoryCap / 2) << "the garbage is collected";
    EXPECT_EQ(eval("BIG").tag, ScriptValue::Nil);
    EXPECT_TRUE(run("after = {1, 2, 3}"));
    EXPECT_EQ(number("#after"), 3);
  }
}

TEST_F(ScriptLimitsTest, ScriptsCannotMakeAFinaliser) {
  EXPECT_EQ(text("type(newproxy)"), "nil");
  // A table's __gc is never called in Lua 5.1; collecting one runs nothing.
  ASSERT_TRUE(run("ran = false setmetatable({}, {__gc = function() ran = true end}) collectgarbage('collect')"));
  EXPECT_FALSE(eval("ran").value.b);
}

}  // namespace
