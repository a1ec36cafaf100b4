/*
 * Feeds short texts to the expression evaluator and checks the number that comes back, covering
 * operator order, signs, constants, functions and overflow. Text that can't be evaluated gives NaN
 * rather than an error, so the failing cases test for NaN. A second entry point turns the same
 * kind of text into an optional unsigned 64-bit count, and there a result that doesn't fit gives
 * no value. The tables drive the checks, and each check prints its text on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vx/system/configexpression.h"

namespace {

struct ValueCase {
  std::string text;
  double value;
};

TEST(ConfigExpression, Evaluates) {
  const double pi = 3.14159265358979323846;
  const ValueCase cases[] = {
      {"32*1024*1024", 33554432.0},
      {"4*1024*1024", 4194304.0},
      {" 12 * 1024 * 1024 ", 12582912.0},
      {"1+2*3", 7.0},
      {"(1+2)*3", 9.0},
      {"1-2-3", -4.0},
      {"2/2/2", 0.5},
      {"10%3", 1.0},
      {"-7%3", -1.0},
      {"7.5%2", 1.5},
      // ^ binds tighter than * and associates to the left.
      {"2^3^2", 64.0},
      {"2^2*3", 12.0},
      {"3-2^2", -1.0},
      // Signs bind tighter than ^.
      {"-2^2", 4.0},
      {"-(2)^2", 4.0},
      {"2^-2", 0.25},
      {"2^-3^2", 0.015625},
      {"-2*3^2", -18.0},
      {"2*-3", -6.0},
      {"+3", 3.0},
      {"4 - -2", 6.0},
      // Numbers as strtod reads them.
      {"1e3", 1000.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"0x10", 16.0},
      // Constants, also as calls.
      {"pi", pi},
      {"pi()", pi},
      {"e", std::exp(1.0)},
      {"2*e()", 2.0 * std::exp(1.0)},
      // log is base 10.
      {"log(100)", 2.0},
      {"log10(1000)", 3.0},
      {"ln(e)", 1.0},
      {"abs(-3)", 3.0},
      {"acos(1)", 0.0},
      {"asin(0)", 0.0},
      {"atan(0)", 0.0},
      {"atan2(1,1)", pi / 4},
      {"ceil(1.2)", 2.0},
      {"floor(-1.2)", -2.0},
      {"cos(0)", 1.0},
      {"cosh(0)", 1.0},
      {"sin(0)", 0.0},
      {"sinh(0)", 0.0},
      {"tan(0)", 0.0},
      {"tanh(0)", 0.0},
      {"exp(0)", 1.0},
      {"sqrt(16)", 4.0},
      {"sqrt(4)^2", 4.0},
      {"pow(2,10)", 1024.0},
      {"fac(5)", 120.0},
      {"fac(0)", 1.0},
      {"fac(12)", 479001600.0},
      {"ncr(5,2)", 10.0},
      {"npr(5,2)", 20.0},
      // A list gives its last value.
      {"1,2", 2.0},
      {"1/0", INFINITY},
      // 32-bit counting overflows to infinity.
      {"fac(13)", INFINITY},
  };
  for (const auto& c : cases) {
    const double got = vx::evaluateConfigExpression(c.text);
    // Infinity needs an exact comparison: infinity minus infinity is NaN, which would fail the
    // tolerance test below even for a right answer.
    if (std::isinf(c.value)) {
      EXPECT_EQ(got, c.value) << c.text;
    } else {
      // The tolerance grows with the expected value, about 3.4e-5 for 33554432, and stays at 1e-12
      // for values up to 1, so an expected 0 still has some room.
      EXPECT_NEAR(got, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.text;
    }
  }
}

TEST(ConfigExpression, NotAnExpressionIsNaN) {
  using namespace std::string_literals;
  // These are std::string and not char pointers so that the case starting with a zero byte keeps
  // its length of two. Its literal is split because "\01" would read as a single octal escape.
  const std::string cases[] = {
      "",
      "   ",
      "abc",
      "PI",
      "1 +",
      "(1",
      "1)",
      "2 3",
      "1e",
      ".",
      "1?2:3",
      "1<2",
      "a=1",
      "\"1\"",
      "sum(1,2)",
      "min(1,2)",
      "atan2(1)",
      "sqrt(1,2)",
      "\0" "1"s,
      "0/0",
      "sqrt(-1)",
      "fac(-1)",
      "ncr(2,3)",
  };
  for (const auto& text : cases) EXPECT_TRUE(std::isnan(vx::evaluateConfigExpression(text))) << text;
}

TEST(ConfigExpression, TextEndsAtZeroByte) {
  using namespace std::string_literals;
  // The s suffix keeps all four bytes, so the "+5" does reach the evaluator; reading past the zero
  // byte would give 9.
  EXPECT_EQ(vx::evaluateConfigExpression("4\0" "+5"s), 4.0);
}

TEST(ConfigExpression, Unsigned64KeepsOnlyByteCounts) {
  const struct {
    const char* text;
    std::optional<uint64_t> value;
  } cases[] = {
      {"32*1024*1024", 33554432u},
      {"0", 0u},
      {"1.9", 1u},
      {"-0", 0u},
      {"2^63", 9223372036854775808u},
      {"2^64-4096", 18446744073709547520u},
      {"2^64", std::nullopt},
      {"1e30", std::nullopt},
      {"1/0", std::nullopt},
      {"-1", std::nullopt},
      {"-0.5", std::nullopt},
      {"0/0", std::nullopt},
      {"", std::nullopt},
      {"nonsense", std::nullopt},
  };
  // Fractions are cut, so 1.9 gives 1, yet -0.5 is refused rather than cut to 0. 2^64-4096 is
  // exact as a double, which makes it a fair test just under the limit that 2^64 itself crosses.
  for (const auto& c : cases) EXPECT_EQ(vx::evaluateConfigExpressionUnsigned64(c.text), c.value) << c.text;
}

}  // namespace
