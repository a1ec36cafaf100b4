#pragma once
// Arithmetic expressions in setting values, such as "32*1024*1024".
//
// Grammar, loosest binding first:
//   a, b          both evaluated, the value is b
//   a + b, a - b
//   a * b, a / b, a % b   (% is fmod)
//   a ^ b         left-associative: 2^3^2 = 64
//   -a, +a        signs bind tighter than ^: -2^2 = 4
// Numbers are C decimal or hexadecimal literals (strtod). Names are lower case:
// the constants e and pi (also callable as e() and pi()) and the functions
// abs acos asin atan atan2(y,x) ceil cos cosh exp fac floor ln log (base 10)
// log10 ncr(n,r) npr(n,r) pow(x,y) sin sinh sqrt tan tanh. Function
// arguments are always written in parentheses.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vx {

// The value of the expression; NaN when the text is empty or not an
// expression. The text ends at its first zero byte.
double evaluateConfigExpression(std::string_view text);

// The value truncated toward zero as a byte count. Nothing when the expression
// does not evaluate, or its value is NaN, negative, or 2^64 or more.
std::optional<uint64_t> evaluateConfigExpressionUnsigned64(std::string_view text);

}  // namespace vx
