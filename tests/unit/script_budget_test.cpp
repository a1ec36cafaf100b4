// The per-frame budget shared by every script run frame by frame: a
// coroutine or a single call run under it is stopped once it runs past it,
// the next frame starts afresh, and a state gets the figure set before it.
#include <gtest/gtest.h>

#include <string>

#include "game/script/scriptbudget.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

class ScriptBudgetTest : public ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    ScriptBudget::SetPerFrame(200000);
  }
  void TearDown() override { ScriptBudget::SetPerFrame(ScriptBudget::kDefaultPerFrame); }
};

TEST_F(ScriptBudgetTest, AnEndlessCoroutineEndsWithinOneFrameAndAFinitePerFrameOneGoesOn) {
  ASSERT_TRUE(run("function endless() while true do end end\n"
                  "function frames() for i = 1, 3 do for j = 1, 150000 do end coroutine.yield() end done = 1 end"));
  {
    orrin::test::LogCapture log;
    ScriptCoroutine* co = manager_.CreateCoroutine();
    ASSERT_NE(co, nullptr);
    lua_getfield(co->thread, LUA_GLOBALSINDEX, "endless");
    EXPECT_FALSE(ScriptBudget::Resume(manager_, *co, 0)) << "an endless scene ends as if it had finished";
    EXPECT_EQ(log.count("ran past its instruction budget"), 1) << log.text();
    manager_.DestroyCoroutine(co);
  }
  // Each frame stays inside the budget though the whole run does not.
  ScriptCoroutine* co = manager_.CreateCoroutine();
  ASSERT_NE(co, nullptr);
  lua_getfield(co->thread, LUA_GLOBALSINDEX, "frames");
  int frames = 0;
  while (ScriptBudget::Resume(manager_, *co, 0)) ++frames;
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(number("done"), 1);
  manager_.DestroyCoroutine(co);
}

TEST_F(ScriptBudgetTest, ASingleCallIsStoppedAndTheStateGoesOn) {
  ASSERT_TRUE(run("function endless() while true do end end"));
  orrin::test::LogCapture log;
  lua_getfield(L, LUA_GLOBALSINDEX, "endless");
  EXPECT_NE(ScriptBudget::Call(manager_, L, 0, 0, "check"), 0);
  lua_settop(L, 0);
  EXPECT_EQ(log.count("ran past its instruction budget"), 1) << log.text();
  EXPECT_TRUE(run("after = 1"));
  EXPECT_EQ(number("after"), 1);
}

TEST_F(ScriptBudgetTest, TheFigureIsAtLeastOneAndReachesTheStateOnApply) {
  const struct {
    int64_t set;
    int64_t read;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {123456, 123456}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    ScriptBudget::SetPerFrame(c.set);
    EXPECT_EQ(ScriptBudget::PerFrame(), c.read);
  }
  // A state keeps the figure it was given until it is applied again.
  ScriptBudget::SetPerFrame(ScriptBudget::kDefaultPerFrame);
  ScriptBudget::Apply(manager_);
  ScriptBudget::SetPerFrame(200000);
  ASSERT_TRUE(run("function loop() for i = 1, 1000000 do end end"));
  {
    orrin::test::LogCapture log;
    lua_getfield(L, LUA_GLOBALSINDEX, "loop");
    EXPECT_EQ(LuaProtectedCall(L, 0, 0, "loop"), 0) << log.text();
  }
  orrin::test::LogCapture log;
  lua_getfield(L, LUA_GLOBALSINDEX, "loop");
  EXPECT_NE(ScriptBudget::Call(manager_, L, 0, 0, "loop"), 0);
  lua_settop(L, 0);
}

}  // namespace
