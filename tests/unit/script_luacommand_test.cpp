// The `Lua` and `fmt` libraries and the drawing enumerations, as scripts see
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/state/gamerandom.h"
#include "game/script/drawenums.h"
#include "game/script/luacommand.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

// Scripts' view of the Lua and fmt libraries is tested by evaluating expressions and comparing
// numbers or text. The fixture adds fmt and seeds the shared GameRandom, so the random tests see
// the same draws on each run. Ranges are judged through spread, which repeats an expression in Lua
// and returns its extremes. Some tests hand LuaCommand a generator or handler, which lives outside
// the Lua state and so has to be taken back at the end of the test.
class LuaLibraryTest : public ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    LuaRegisterFormat(L);
    GameRandom::Instance().setSeed(12345);
  }
  // The smallest and largest of many results of an expression.
  std::pair<double, double> spread(const std::string& expression) {
    // The loop leaves its extremes in the globals lo and hi. It starts from math_huge, which the
    // calling test must have defined, since negating nil is a Lua error.
    EXPECT_TRUE(run("lo, hi = math_huge, -math_huge for i = 1, 2000 do local v = " + expression +
                    " if v < lo then lo = v end if v > hi then hi = v end end"));
    return {number("lo"), number("hi")};
  }
};

TEST_F(LuaLibraryTest, RandArities) {
  ASSERT_TRUE(run("math_huge = 1e308"));
  // Both ends are included and may come in either order. A single argument is paired with 1, so
  // rand(-3) covers -3 to 1 and rand(0) covers 0 to 1. Three arguments give -1.
  struct Case {
    const char* expression;
    double lo, hi;
  } cases[] = {
      {"Lua.rand(5)", 1, 5},       {"Lua.rand(5, 1)", 1, 5},     {"Lua.rand(-3)", -3, 1},
      {"Lua.rand(0)", 0, 1},       {"Lua.rand(1, 2, 3)", -1, -1},
      {"Lua.rand(7, 7)", 7, 7},
  };
  for (const Case& c : cases) {
    const auto [lo, hi] = spread(c.expression);
    // Exact ends can be demanded because the ranges are tiny: 2000 draws from five values
    // practically cannot miss one.
    EXPECT_EQ(lo, c.lo) << c.expression;
    EXPECT_EQ(hi, c.hi) << c.expression;
  }
  const auto [lo, hi] = spread("Lua.rand()");
  EXPECT_GE(lo, 0);
  EXPECT_LE(hi, 4294967295.0);
  EXPECT_GT(hi - lo, 4e9) << "raw draws cover the 32-bit range";
}

TEST_F(LuaLibraryTest, RandfArities) {
  ASSERT_TRUE(run("math_huge = 1e308"));
  struct Case {
    const char* expression;
    double lo, hi;
  } cases[] = {{"Lua.randf()", 0, 1}, {"Lua.randf(10)", 0, 10}, {"Lua.randf(2, 1)", 1, 2}};
  for (const Case& c : cases) {
    const auto [lo, hi] = spread(c.expression);
    EXPECT_GE(lo, c.lo) << c.expression;
    EXPECT_LE(hi, c.hi) << c.expression;
    // Fractional draws need not hit their ends, so the results only have to span over 90% of the
    // range, which is more than 9 for randf(10).
    EXPECT_GT(hi - lo, (c.hi - c.lo) * 0.9) << c.expression;
  }
  EXPECT_EQ(number("Lua.randf(1, 2, 3)"), -1);
}

TEST_F(LuaLibraryTest, ArithmeticTable) {
  // Lua.floor cuts towards zero, so -1.5 gives -1, and divi does the same with its quotient: -7 /
  // 2 = -3.5 becomes -3. NaN, infinity and values beyond 32 bits all end as -2147483648, which is
  // why dividing by zero returns a number and raises no error.
  struct Case {
    const char* expression;
    double expected;
  } cases[] = {
      {"Lua.floor(2.7)", 2},          {"Lua.floor(-1.5)", -1},         {"Lua.floor(-0.5)", 0},
      {"Lua.floor(3e9)", -2147483648}, {"Lua.floor(0/0)", -2147483648}, {"Lua.floor('4.5')", 4},
      {"Lua.floor(nil)", 0},          {"Lua.divi(7, 2)", 3},           {"Lua.divi(-7, 2)", -3},
      {"Lua.divi(1, 0)", -2147483648}, {"Lua.divi(0, 0)", -2147483648}, {"Lua.divi(4e9, 1)", -2147483648},
      {"Lua.divi(-2147483648, 1)", -2147483648},
  };
  for (const Case& c : cases) EXPECT_EQ(number(c.expression), c.expected) << c.expression;
  // Angles are in degrees; the tolerance absorbs the rounding of the conversion to radians.
  EXPECT_NEAR(number("Lua.sin(90)"), 1.0, 1e-6);
  EXPECT_NEAR(number("Lua.cos(180)"), -1.0, 1e-6);
  EXPECT_NEAR(number("Lua.tan(45)"), 1.0, 1e-6);
  EXPECT_EQ(text("tostring(Lua.isDebug()) .. tostring(Lua.isRelease()) .. tostring(Lua.isMaster())"),
            "falsetruetrue");
}

TEST_F(LuaLibraryTest, RandfixContinuesAcrossASaveOfItsCounter) {
  FixedRandom fixed;
  LuaCommand::SetFixedRandom(&fixed);
  fixed.SetCounter(100);
  // Each randfix result is the first draw of a generator seeded with the counter, which then goes
  // up by one: seed 100, then 101. The counter is therefore the whole state, and a copy taken
  // after the first draw is enough to repeat the second.
  vx::Random reference;
  reference.setSeed(100);
  const uint32_t first = reference.nextUInt32();
  reference.setSeed(101);
  const uint32_t second = reference.nextUInt32();
  EXPECT_EQ(number("Lua.randfix()"), first);
  const uint32_t saved = fixed.Counter();
  EXPECT_EQ(number("Lua.randfix()"), second);
  FixedRandom reloaded;
  reloaded.SetCounter(saved);
  LuaCommand::SetFixedRandom(&reloaded);
  EXPECT_EQ(number("Lua.randfix()"), second);
  // The library was given a pointer to a local object, so it is cleared before that object goes
  // out of scope.
  LuaCommand::SetFixedRandom(nullptr);
}

TEST_F(LuaLibraryTest, KeyResetCallsTheGameManagersHandler) {
  // Being static, the counter can be used by a lambda that captures nothing; it is zeroed
  // separately because a static keeps its value when the test is repeated in one process.
  static int calls = 0;
  calls = 0;
  EXPECT_TRUE(run("Lua.key_reset()"));  // no handler: nothing
  LuaCommand::SetKeyResetHandler([] { ++calls; });
  EXPECT_EQ(eval("Lua.key_reset()").tag, ScriptValue::Nil);
  EXPECT_EQ(calls, 1);
  LuaCommand::SetKeyResetHandler(nullptr);
}

TEST_F(LuaLibraryTest, FormatConvertsArgumentsByType) {
  // Booleans print as 1 or 0. Numbers with a whole value are formatted as 32-bit integers, so 2.0
  // prints as 2, {:03d} accepts 7, and 3e10 overflows to -2147483648, while 2.5 stays a double.
  // Strings end at their first NUL. A nil argument does no harm as long as the pattern never
  // refers to it, as in '{1}'.
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"fmt.format('{} {}', true, 2.0)", "1 2"},
      {"fmt.format('{}', false)", "0"},
      {"fmt.format('{}', 2.5)", "2.5"},
      {"fmt.format('{}', 'text')", "text"},
      {"fmt.format('{}', 'a\\0b')", "a"},
      {"fmt.format('{}', 3e10)", "-2147483648"},
      {"fmt.format('{:03d}|{:>4}', 7, 'x')", "007|   x"},
      {"fmt.format('{1}', nil, 'second')", "second"},
      {"fmt.format('none')", "none"},
      {"fmt.format('')", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.call), c.expected) << c.call;
  EXPECT_NE(text("fmt.format('{}', 0/0)").find("nan"), std::string::npos) << "NaN prints as a double";
  // Fifteen arguments is the most that fmt.format takes; the next test has sixteen refused.
  EXPECT_EQ(text("fmt.format('{} {} {} {} {} {} {} {} {} {} {} {} {} {} {}', "
                 "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)"),
            "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
}

TEST_F(LuaLibraryTest, FormatErrorsAreLuaErrors) {
  ASSERT_TRUE(run("function try(...) local ok, e = pcall(fmt.format, ...) return tostring(ok) .. ' ' .. tostring(e) end"));
  struct Case {
    const char* call;
    const char* message;
  } cases[] = {
      {"try('{}', nil)", "false fmt.format: argument is nil or has no printable value"},
      {"try('{}', {})", "false fmt.format: argument is nil or has no printable value"},
      {"try('{}')", "false fmt.format: argument not found"},
      {"try('{:d}', 'x')", "false fmt.format: "},
      {"try('{')", "false fmt.format: "},
      {"try(nil)", "false fmt.format: the pattern is not a string"},
      {"try('{}', 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16)", "false fmt.format: at most 15 arguments, 16 given"},
  };
  // rfind with position 0 finds the message only at the very start, so this is a prefix test. The
  // cases ending in "fmt.format: " leave the formatting library's own wording open.
  for (const Case& c : cases) EXPECT_EQ(text(c.call).rfind(c.message, 0), 0u) << c.call << " -> " << text(c.call);
}

TEST_F(LuaLibraryTest, DrawingEnumerations) {
  PublishBlendModeEnum(L);
  PublishDrawPriorityEnum(L);
  PublishAnimEnum(L);
  struct Case {
    const char* expression;
    double expected;
  } cases[] = {
      {"eBlendMode.None", 0},          {"eBlendMode.Screen", 4},           {"eBlendMode.MaxBlend", 5},
      {"eDrawPriority.GameMenu", 0},   {"eDrawPriority.BackGround", 13},   {"eDrawPriority.MaxPriority", 14},
      {"ePlatformType.Windows", 2},    {"CurrentPlatformType", 2},          {"ePlatformType.MaxPlatformType", 5},
      {"eAnim.ReturnBase", 3},         {"eAnim.MonsterHouse", 7},          {"eAnim.EvilBoss_Idle", 26},
      {"eAnim.EvilBoss_Death", 39},    {"eAnim.WakeUpNowLoading", 281},    {"eAnim.Ice_tornado", 481},
      {"eAnim.MaxAnim", 498},          {"eAnim.ParessoParticle", 0},       {"eAnim.Anim_005", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(number(c.expression), c.expected) << c.expression;
  // Compared by name as well, so the two must agree whatever number the platform has.
  EXPECT_EQ(number("CurrentPlatformType"), number("ePlatformType.Windows"));
}

}  // namespace
