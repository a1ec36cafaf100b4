#pragma once
// A script manager ready for tests: initialized, table library open, with
// helpers to run a chunk and read a global.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"

namespace orrin::test {

class ScriptStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(manager_.Initialize());
    manager_.OpenLibraries(ScriptManager::LibTable);
    L = manager_.GetState();
  }
  bool run(const std::string& code) { return manager_.RunChunk(code.data(), code.size(), "=test"); }
  // The value of a Lua expression.
  ScriptValue eval(const std::string& expression) { return LuaEvalString(L, ("return " + expression).c_str()); }
  double number(const std::string& expression) {
    const ScriptValue v = eval(expression);
    EXPECT_EQ(v.tag, ScriptValue::Number) << expression;
    return v.value.d;
  }
  std::string text(const std::string& expression) {
    const ScriptValue v = eval(expression);
    EXPECT_EQ(v.tag, ScriptValue::String) << expression;
    return v.text;
  }

  ScriptManager manager_;
  lua_State* L = nullptr;
};

}  // namespace orrin::test
