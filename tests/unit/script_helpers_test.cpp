// The Lua value and table helpers: typed reads and their truncations, the
// defaulting reads, string and buffer reads, results order, calls of
// globals, enumeration export and the argument check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

// The value and table helpers are called directly on the test's Lua state. A test usually defines
// globals with run, pushes a table or value, calls a helper and compares what reaches C++. Many
// then check lua_gettop, since a value left behind would change what index -1 means for the next
// read. The later tests go through globals called by name, exported tables, and C functions whose
// argument check raises a Lua error.
class LuaHelpersTest : public ScriptStateTest {
 protected:
  // Pushes the table global `name` for the reads.
  void pushTable(const char* name) { lua_getfield(L, LUA_GLOBALSINDEX, name); }
};

TEST_F(LuaHelpersTest, NumericFieldReadsTruncateThenCutToTheirWidth) {
  ASSERT_TRUE(run("t = { big = 70000, neg = -1, frac = -2.7, huge = 1e20, s = '12', [1] = 300 }"));
  pushTable("t");
  int16_t i16 = 0;
  LuaReadField(i16, L, "big");
  // The number becomes an integer first and then keeps its low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(i16, 4464);
  uint8_t u8 = 0;
  LuaReadField(u8, L, "neg");
  // -1 has every bit set, so it reads as 255 in 8 bits and as 4294967295 in 32.
  EXPECT_EQ(u8, 255);
  uint32_t u32 = 0;
  LuaReadField(u32, L, "neg");
  EXPECT_EQ(u32, 4294967295u);
  int32_t i32 = 0;
  LuaReadField(i32, L, "frac");
  // The fraction is cut towards zero; rounding down would give -3.
  EXPECT_EQ(i32, -2);
  LuaReadField(i32, L, "huge");  // out of range: defined, not undefined behaviour
  EXPECT_EQ(i32, INT32_MIN);
  LuaReadField(i32, L, "s");  // numeric strings convert as Lua converts them
  EXPECT_EQ(i32, 12);
  int8_t i8 = 0;
  LuaReadIndex(i8, L, 1);
  // 300 does not fit in 8 bits and leaves 300 - 256 = 44.
  EXPECT_EQ(i8, 44);
  float f = 5.0f;
  LuaReadField(f, L, "missing");
  EXPECT_EQ(f, 0.0f);
  bool b = false;
  // The comma operator runs the read before b is tested. A plain bool read goes by truth, so the
  // string '12' is true and a missing field false, whereas LuaReadFieldOr<bool> insists on a real
  // boolean.
  EXPECT_TRUE((LuaReadField(b, L, "s"), b));
  LuaReadField(b, L, "missing");
  EXPECT_FALSE(b);
  EXPECT_EQ(lua_gettop(L), 1);  // every read leaves only the table
}

TEST_F(LuaHelpersTest, OrReadsTakeTheDefaultUnlessTheTypeFits) {
  ASSERT_TRUE(run("t = { one = 1, yes = true, n = '7', word = 'x', [2] = 2.5 }"));
  pushTable("t");
  EXPECT_EQ(LuaReadFieldOr<float>(L, "missing", 10.0f), 10.0f);
  EXPECT_EQ(LuaReadFieldOr<bool>(L, "one", false), false);  // 1 is not a boolean
  EXPECT_EQ(LuaReadFieldOr<bool>(L, "yes", false), true);
  // A string that converts to a number fits a numeric read, so '7' gives 7, while 'x' does not
  // convert and falls back to -3.
  EXPECT_EQ(LuaReadFieldOr<int>(L, "n", 0), 7);
  EXPECT_EQ(LuaReadFieldOr<int>(L, "word", -3), -3);
  EXPECT_EQ(LuaReadIndexOr<float>(L, 2, 0.0f), 2.5f);
  EXPECT_EQ(LuaReadIndexOr<int>(L, 9, 4), 4);
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaHelpersTest, StringAndBufferReads) {
  ASSERT_TRUE(run("t = { name = 'abc\\0def', num = 5, long = 'abcdefghij' }"));
  pushTable("t");
  std::string s = "kept";
  LuaReadField(s, L, "num");
  EXPECT_EQ(s, "kept");  // a number leaves the output unchanged
  LuaReadField(s, L, "missing");
  // A missing field yields a string of one NUL character, so its size is 1 and empty() is false.
  EXPECT_EQ(s, std::string(1, '\0'));
  LuaReadField(s, L, "name");
  // The copy ends at the first NUL inside the Lua string, which drops "def".
  EXPECT_EQ(s, "abc");

  char buffer[6] = "zzzzz";
  // A size of 4 leaves room for three characters and the terminator.
  LuaReadFieldChars(buffer, 4, L, "long");  // cut to the size, terminated
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], 'z');  // nothing written beyond the size
  LuaReadFieldChars(buffer, sizeof buffer, L, "num");
  // A number leaves the buffer alone, so this is still the text of the previous read; a missing
  // field empties it.
  EXPECT_STREQ(buffer, "abc");
  LuaReadFieldChars(buffer, sizeof buffer, L, "missing");
  EXPECT_STREQ(buffer, "");
}

TEST_F(LuaHelpersTest, ReadsFromSomethingThatIsNotATableReadAsMissing) {
  // Plain lua_getfield on a number raises a Lua error, and outside a protected call that ends the
  // process, so the helpers must notice the wrong type themselves. Starting v at 9 shows that the
  // read stores 0 instead of skipping the output.
  lua_pushnumber(L, 3);
  int32_t v = 9;
  LuaReadField(v, L, "x");
  EXPECT_EQ(v, 0);
  EXPECT_EQ(LuaReadIndexOr<int>(L, 1, 6), 6);
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaHelpersTest, LengthOfTopAndPopStringCopy) {
  struct Case {
    const char* expression;
    int length;
  } cases[] = {{"true", -1}, {"nil", 0}, {"'abc'", 3}, {"{1, 2}", 2}, {"print", -1}};
  for (const Case& c : cases) {
    ASSERT_EQ(LuaDoString(L, (std::string("return ") + c.expression).c_str()), 0);
    // Booleans and functions have no length and give -1, which keeps them apart from nil with 0.
    EXPECT_EQ(LuaLengthOfTop(L), c.length) << c.expression;
    lua_settop(L, 0);
  }
  lua_pushnumber(L, 12);
  char* copy = LuaPopStringCopy(L);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "12");
  // The caller owns the copy and must free it with delete[].
  delete[] copy;
  lua_pushboolean(L, 1);
  // A boolean gives no copy but is popped all the same, as the empty stack below shows.
  EXPECT_EQ(LuaPopStringCopy(L), nullptr);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaHelpersTest, ValuesRoundTripAndResultsComeLastFirst) {
  ASSERT_TRUE(run("function pair() return 10, 20 end function echo(...) return ... end"));
  std::vector<ScriptValue> out;
  LuaCallGlobalResults(L, "pair", 2, out);
  ASSERT_EQ(out.size(), 2u);
  // Results are collected from the top of the stack down, so the last one returned comes first:
  // 10, 20 arrives as 20, 10.
  EXPECT_EQ(out[0].value.d, 20.0);
  EXPECT_EQ(out[1].value.d, 10.0);

  int anchor = 0;
  out.clear();
  const std::vector<ScriptValue> args = {ScriptValue::FromBool(true), ScriptValue::FromNumber(1.5),
                                         ScriptValue::FromString("hi"), ScriptValue::FromPointer(&anchor),
                                         ScriptValue::FromInt(-4), ScriptValue::FromNil()};
  // The same reversal applies to six values: the nil passed last is out[0], and the boolean passed
  // first is out[5].
  LuaCallGlobalArgsResults(L, "echo", 6, out, args);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].tag, ScriptValue::Nil);
  EXPECT_EQ(out[1].tag, ScriptValue::Number);  // integers come back as numbers
  EXPECT_EQ(out[1].value.d, -4.0);
  EXPECT_EQ(out[2].value.p, &anchor);
  EXPECT_EQ(out[3].text, "hi");
  EXPECT_EQ(out[4].value.d, 1.5);
  EXPECT_TRUE(out[5].value.b);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaHelpersTest, GlobalCallsOfMissingOrFailingFunctions) {
  ASSERT_TRUE(run("function three() return 3.75 end function bad() error('boom') end n = 0 "
                  "function bump(k) n = n + k end"));
  EXPECT_EQ(LuaCallGlobalFloat(L, "three"), 3.75f);
  EXPECT_EQ(LuaCallGlobalInt(L, "three"), 3);
  testing::internal::CaptureStderr();
  // A missing function and one that raises an error both yield zero, so the return value alone
  // cannot tell failure from a real 0. The error text goes to stderr, and the stack stays
  // balanced.
  EXPECT_EQ(LuaCallGlobalInt(L, "nothing"), 0);
  EXPECT_EQ(LuaCallGlobalFloat(L, "bad"), 0.0f);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("test:1: boom"), std::string::npos) << log;
  EXPECT_EQ(lua_gettop(L), 0);

  LuaCallGlobalWithArg(L, "bump", ScriptValue::FromInt(5));
  LuaCallGlobal(L, "not_a_function", {});
  EXPECT_EQ(number("n"), 5.0);
  EXPECT_EQ(LuaGetGlobalInTable(L, "Lua", "missing"), 0);
  EXPECT_EQ(LuaGlobalType(L, LUA_GLOBALSINDEX, "bump"), LUA_TFUNCTION);
  EXPECT_EQ(eval("").tag, ScriptValue::Nil);  // a chunk that returns nothing
}

TEST_F(LuaHelpersTest, FieldPathLeavesEveryStep) {
  ASSERT_TRUE(run("a = { b = { c = 42 } }"));
  const char* const names[] = {"a", "b", "c"};
  // Each step stays on the stack: table a, table b, then 42 on top. The caller has to pop all
  // three.
  LuaGetFieldPath(L, LUA_GLOBALSINDEX, names, 3);
  ASSERT_EQ(lua_gettop(L), 3);
  EXPECT_EQ(lua_tonumber(L, -1), 42);
}

TEST_F(LuaHelpersTest, EnumExport) {
  const char* const names[] = {"A", "B"};
  // Without a value list the names are numbered from 0. With one they take the values given, yet
  // the closing entry is still the number of names: MaxY is 2 although eY.A is 7.
  LuaExportEnum(L, "eX", "MaxX", 2, names);
  const int32_t values[] = {7, -1};
  LuaExportEnumValues(L, "eY", "MaxY", 2, names, values);
  EXPECT_EQ(number("eX.A"), 0);
  EXPECT_EQ(number("eX.B"), 1);
  EXPECT_EQ(number("eX.MaxX"), 2);
  EXPECT_EQ(number("eY.A"), 7);
  EXPECT_EQ(number("eY.B"), -1);
  EXPECT_EQ(number("eY.MaxY"), 2);
  EXPECT_EQ(LuaGetGlobalInTable(L, "eX", "B"), 1);
}

// Accepts one number followed by one string. A mismatch leaves through a Lua error inside
// LuaCheckArgs, so the push of true is reached only when both arguments fit.
int checkTwoNumbers(lua_State* L) {
  LuaCheckArgs(L, 2, LuaArgNumber, LuaArgString);
  lua_pushboolean(L, 1);
  return 1;
}
int checkUnknownCode(lua_State* L) {
  // 12 stands for no argument type the check knows, so the argument is reported as being of an
  // unknown type.
  LuaCheckArgs(L, 1, 12);
  return 0;
}

TEST_F(LuaHelpersTest, CheckArgsRaisesALuaErrorWithTheReport) {
  lua_register(L, "check2", checkTwoNumbers);
  lua_register(L, "checkUnknown", checkUnknownCode);
  // pcall's status and its value or error are joined with '|', so one string read shows both.
  ASSERT_TRUE(run("function try(f, ...) local ok, e = pcall(f, ...) return tostring(ok) .. '|' .. tostring(e) end"));
  EXPECT_EQ(text("try(check2, 1, 'x')"), "true|true");
  const std::string count = text("try(check2, 1, 2, 3)");
  EXPECT_NE(count.find("引数が3個渡されました、2個でなくてはいけません。"), std::string::npos) << count;
  const std::string type = text("try(check2, {}, 'x')");
  EXPECT_NE(type.find("第1引数はnumber型でなければいけません。"), std::string::npos) << type;
  const std::string unknown = text("try(checkUnknown, 1)");
  EXPECT_NE(unknown.find("第1引数に未知のデータ型が指定されています。"), std::string::npos) << unknown;
  // A long source name stays inside the bounded report.
  const std::string longName(3000, 'n');
  // Calling check2 with no arguments fails on the count. The leading '=' makes Lua take the rest
  // of the chunk name as it is, so a report that copied the 3000 characters whole would break the
  // 1100 limit.
  const std::string code = "return try(check2)";
  ASSERT_EQ(LuaLoadText(L, code.data(), code.size(), ("=" + longName).c_str()), 0);
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
  EXPECT_LT(std::strlen(lua_tostring(L, -1)), 1100u);
}

TEST_F(LuaHelpersTest, DumpStackAndCurrentLine) {
  lua_pushboolean(L, 1);
  lua_pushnumber(L, 2);
  lua_pushstring(L, "s");
  testing::internal::CaptureStdout();
  LuaDumpStack(L);
  LuaDumpStackAndClear(L);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Stack[ 3-    string] : s"), std::string::npos) << out;
  EXPECT_NE(out.find("Stack[ 1-   boolean] : true"), std::string::npos) << out;
  EXPECT_NE(out.find("Stack[  3, -1] s"), std::string::npos) << out;
  EXPECT_EQ(lua_gettop(L), 0);
  lua_pushnil(L);
  // No Lua function is running here, so there is no current line and the result is -1. The nil
  // pushed before the call is gone afterwards.
  EXPECT_EQ(LuaGetCurrentLine(L), -1);
  EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
