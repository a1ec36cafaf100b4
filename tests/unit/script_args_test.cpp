// The calling conventions of the dungeon's script libraries, read through a
// probe function on a bare state: integer, number, flag and string reads of
// every kind of Lua value, optional integers, the module above the arguments
// (an omitted boolean read after the lookup is true), argument counts, and
// lookups of handles naming no live object.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/item.h"

namespace {

struct Reads {
  int32_t integer = 0;
  double number = 0;
  bool flag = false;
  bool hasString = false;
  std::string text;
  bool hasInt = false;
  int count = 0;
};
Reads g_reads;

int probe(lua_State* L) {
  const ScriptArgs args(L);
  g_reads.integer = args.Int(1);
  g_reads.number = args.Number(1);
  g_reads.flag = args.Flag(1);
  const char* text = args.String(1);
  g_reads.hasString = text != nullptr;
  g_reads.text = text ? text : "";
  g_reads.hasInt = args.HasInt(1);
  g_reads.count = args.count;
  return ScriptReturnNone(L);
}

// Looks its module up first, then reads a flag at position 1.
int flagAfterLookup(lua_State* L) {
  const ScriptArgs args(L);
  DungeonCommand::Self(L);
  return ScriptReturnBool(L, args.Flag(1));
}
int flagWithoutLookup(lua_State* L) {
  const ScriptArgs args(L);
  return ScriptReturnBool(L, args.Flag(1));
}
int numberAfterLookup(lua_State* L) {
  const ScriptArgs args(L);
  DungeonCommand::Self(L);
  return ScriptReturnInt(L, args.IntOr(1, -7));
}

class ScriptArgsTest : public testing::Test {
 protected:
  void SetUp() override {
    L_ = luaL_newstate();
    ASSERT_NE(L_, nullptr);
    luaL_openlibs(L_);
    lua_pushstring(L_, DungeonCommand::kName);
    lua_pushlightuserdata(L_, &module_);
    lua_settable(L_, LUA_GLOBALSINDEX);
    lua_register(L_, "probe", probe);
    lua_register(L_, "flag_after_lookup", flagAfterLookup);
    lua_register(L_, "flag_without_lookup", flagWithoutLookup);
    lua_register(L_, "number_after_lookup", numberAfterLookup);
  }
  void TearDown() override { lua_close(L_); }

  void Run(const std::string& code) {
    ASSERT_EQ(luaL_dostring(L_, code.c_str()), 0) << lua_tostring(L_, -1);
  }
  std::string Eval(const std::string& code) {
    lua_settop(L_, 0);
    if (luaL_dostring(L_, ("return tostring(" + code + ")").c_str()) != 0) return lua_tostring(L_, -1);
    return lua_tostring(L_, -1);
  }

  lua_State* L_ = nullptr;
  int module_ = 0;
};

TEST_F(ScriptArgsTest, EachKindOfValueReadsByTheConventions) {
  struct Case {
    const char* value;
    int32_t integer;
    double number;
    bool flag;
    bool hasString;
    const char* text;
    bool hasInt;
  };
  const Case cases[] = {
      {"12", 12, 12, true, true, "12", true},
      {"2.9", 2, 2.9, true, true, "2.9", true},
      {"-2.9", -2, -2.9, true, true, "-2.9", true},
      {"'12'", 12, 12, true, true, "12", true},
      {"' 7 '", 7, 7, true, true, " 7 ", true},
      {"'0x10'", 16, 16, true, true, "0x10", true},
      {"'twelve'", 0, 0, true, true, "twelve", false},
      {"''", 0, 0, true, true, "", false},
      {"0", 0, 0, true, true, "0", true},
      {"'0'", 0, 0, true, true, "0", true},
      {"nil", 0, 0, false, false, "", false},
      {"false", 0, 0, false, false, "", false},
      {"true", 0, 0, true, false, "", false},
      {"{}", 0, 0, true, false, "", false},
      {"print", 0, 0, true, false, "", false},
      {"1e300", INT32_MIN, 1e300, true, true, "1e+300", true},
      {"0/0", INT32_MIN, 0, true, true, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    g_reads = {};
    Run(std::string("probe(") + c.value + ")");
    EXPECT_EQ(g_reads.integer, c.integer);
    if (c.number == c.number && std::string(c.value) != "0/0") {
      EXPECT_DOUBLE_EQ(g_reads.number, c.number);
    }
    EXPECT_EQ(g_reads.flag, c.flag);
    EXPECT_EQ(g_reads.hasString, c.hasString);
    if (c.hasString && std::string(c.value) != "0/0") {
      EXPECT_EQ(g_reads.text, c.text);
    }
    EXPECT_EQ(g_reads.hasInt, c.hasInt);
  }
}

TEST_F(ScriptArgsTest, TheCountIsWhatTheScriptPassed) {
  const std::pair<const char*, int> cases[] = {{"probe()", 0}, {"probe(nil)", 1}, {"probe(1, 2, 3)", 3},
                                               {"probe(1, nil, nil, nil, nil, nil)", 6}};
  for (const auto& [code, count] : cases) {
    SCOPED_TRACE(code);
    Run(code);
    EXPECT_EQ(g_reads.count, count);
  }
}

TEST_F(ScriptArgsTest, AnOmittedBooleanIsTrueOnlyAfterTheModuleLookup) {
  const std::pair<const char*, const char*> cases[] = {
      {"flag_after_lookup()", "true"},      {"flag_without_lookup()", "false"},
      {"flag_after_lookup(nil)", "false"},  {"flag_after_lookup(false)", "false"},
      {"flag_after_lookup(0)", "true"},     {"flag_without_lookup(0)", "true"},
      {"number_after_lookup()", "-7"},      {"number_after_lookup('5')", "5"},
      {"number_after_lookup({})", "-7"},
  };
  for (const auto& [code, result] : cases) {
    EXPECT_EQ(Eval(code), result) << code;
  }
}

TEST_F(ScriptArgsTest, AModuleLookupWithoutTheGlobalFindsNothing) {
  lua_pushnil(L_);
  lua_setglobal(L_, DungeonCommand::kName);
  EXPECT_EQ(FindDungeonCommand(L_), nullptr);
  EXPECT_EQ(lua_gettop(L_), 0) << "the lookup leaves the stack as it was";
}

TEST_F(ScriptArgsTest, HandlesWithoutAnObjectManagerNameNothing) {
  lua_settop(L_, 0);
  lua_pushnumber(L_, 1);
  lua_pushlightuserdata(L_, &module_);
  const ScriptArgs args(L_);
  EXPECT_EQ(args.Object(1), nullptr);
  EXPECT_EQ(args.Actor(1), nullptr);
  EXPECT_EQ(args.Item(1), nullptr);
  EXPECT_EQ(args.ItemRef(1), nullptr) << "a number is no item reference";
  EXPECT_EQ(args.ItemRef(2), nullptr) << "the address of something that is no item is no item reference";
}

TEST_F(ScriptArgsTest, AnItemReferenceNamesALiveItemOnly) {
  auto item = std::make_unique<IItemImpl>();
  lua_settop(L_, 0);
  ScriptPushItemRef(L_, item.get());
  lua_newuserdata(L_, sizeof(void*));
  lua_pushlightuserdata(L_, item.get());
  ScriptPushItemRef(L_, nullptr);
  {
    const ScriptArgs args(L_);
    EXPECT_EQ(args.ItemRef(1), item.get());
    EXPECT_EQ(args.ItemRef(2), nullptr) << "a full userdata is no item reference";
    EXPECT_EQ(args.ItemRef(3), nullptr) << "an item's address is no item reference";
    EXPECT_EQ(lua_type(L_, 4), LUA_TLIGHTUSERDATA) << "no item is the null reference, not nil";
    EXPECT_EQ(args.ItemRef(4), nullptr);
  }
  item.reset();
  const ScriptArgs args(L_);
  EXPECT_EQ(args.ItemRef(1), nullptr) << "an ended item's reference is stale";
}

}  // namespace
