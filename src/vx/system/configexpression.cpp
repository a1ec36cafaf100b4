#include "vx/system/configexpression.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>

#include <muParser.h>

namespace vx {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kUint32Max = 4294967295.0;

double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
double divide(double a, double b) { return a / b; }
double modulo(double a, double b) { return std::fmod(a, b); }
double power(double a, double b) { return std::pow(a, b); }
double negate(double a) { return -a; }
double identity(double a) { return a; }

double constantE() { return 2.71828182845904523536; }
double constantPi() { return 3.14159265358979323846; }

double absolute(double a) { return std::fabs(a); }
double arcCosine(double a) { return std::acos(a); }
double arcSine(double a) { return std::asin(a); }
double arcTangent(double a) { return std::atan(a); }
double arcTangent2(double y, double x) { return std::atan2(y, x); }
double ceiling(double a) { return std::ceil(a); }
double cosine(double a) { return std::cos(a); }
double hyperbolicCosine(double a) { return std::cosh(a); }
double exponential(double a) { return std::exp(a); }
double floorOf(double a) { return std::floor(a); }
double naturalLog(double a) { return std::log(a); }
double log10Of(double a) { return std::log10(a); }
double sine(double a) { return std::sin(a); }
double hyperbolicSine(double a) { return std::sinh(a); }
double squareRoot(double a) { return std::sqrt(a); }
double tangent(double a) { return std::tan(a); }
double hyperbolicTangent(double a) { return std::tanh(a); }

// Factorial and combinations count in 32 bits (the width of `unsigned long`
// on the platform the settings were made on) and give infinity on overflow.
double factorial(double a) {
  if (std::isnan(a) || a < 0.0) return kNaN;
  if (a > kUint32Max) return kInfinity;
  const auto n = static_cast<uint32_t>(a);
  uint32_t result = 1;
  for (uint32_t i = 1; i <= n; ++i) {
    if (i > UINT32_MAX / result) return kInfinity;
    result *= i;
  }
  return result;
}

double combinations(double n, double r) {
  if (std::isnan(n) || std::isnan(r) || n < 0.0 || r < 0.0 || n < r) return kNaN;
  if (n > kUint32Max || r > kUint32Max) return kInfinity;
  const auto un = static_cast<uint32_t>(n);
  auto ur = static_cast<uint32_t>(r);
  if (ur > un / 2) ur = un - ur;
  uint32_t result = 1;
  for (uint32_t i = 1; i <= ur; ++i) {
    if (result > UINT32_MAX / (un - ur + i)) return kInfinity;
    result *= un - ur + i;
    result /= i;
  }
  return result;
}

double permutations(double n, double r) { return combinations(n, r) * factorial(r); }

// Numbers start with a digit or '.' and run as far as strtod reads.
int readNumber(const char* text, int* position, double* value) {
  if (!((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return 0;
  char* end = nullptr;
  const double d = std::strtod(text, &end);
  if (end == text) return 0;
  *value = d;
  *position += static_cast<int>(end - text);
  return 1;
}

// Anything else (comparisons, '?', '=', quotes...) is not part of the language.
bool onlyExpressionCharacters(std::string_view text) {
  for (const char c : text) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    std::string_view("_.+-*/^%(), \t\n\r").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

void configure(mu::Parser& parser) {
  parser.EnableBuiltInOprt(false);
  parser.ClearOprt();
  parser.ClearInfixOprt();
  parser.ClearPostfixOprt();
  parser.ClearFun();
  parser.ClearConst();

  parser.DefineOprt("+", add, 1);
  parser.DefineOprt("-", subtract, 1);
  parser.DefineOprt("*", multiply, 2);
  parser.DefineOprt("/", divide, 2);
  parser.DefineOprt("%", modulo, 2);
  parser.DefineOprt("^", power, 3, mu::oaLEFT);
  parser.DefineInfixOprt("-", negate, 4);
  parser.DefineInfixOprt("+", identity, 4);

  parser.DefineConst("e", constantE());
  parser.DefineConst("pi", constantPi());
  parser.DefineFun("e", constantE);
  parser.DefineFun("pi", constantPi);

  parser.DefineFun("abs", absolute);
  parser.DefineFun("acos", arcCosine);
  parser.DefineFun("asin", arcSine);
  parser.DefineFun("atan", arcTangent);
  parser.DefineFun("atan2", arcTangent2);
  parser.DefineFun("ceil", ceiling);
  parser.DefineFun("cos", cosine);
  parser.DefineFun("cosh", hyperbolicCosine);
  parser.DefineFun("exp", exponential);
  parser.DefineFun("fac", factorial);
  parser.DefineFun("floor", floorOf);
  parser.DefineFun("ln", naturalLog);
  parser.DefineFun("log", log10Of);
  parser.DefineFun("log10", log10Of);
  parser.DefineFun("ncr", combinations);
  parser.DefineFun("npr", permutations);
  parser.DefineFun("pow", power);
  parser.DefineFun("sin", sine);
  parser.DefineFun("sinh", hyperbolicSine);
  parser.DefineFun("sqrt", squareRoot);
  parser.DefineFun("tan", tangent);
  parser.DefineFun("tanh", hyperbolicTangent);

  parser.AddValIdent(readNumber);
}

}  // namespace

double evaluateConfigExpression(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (!onlyExpressionCharacters(text)) return kNaN;
  try {
    mu::Parser parser;
    configure(parser);
    parser.SetExpr(std::string(text));
    return parser.Eval();
  } catch (const mu::Parser::exception_type&) {
    return kNaN;
  } catch (const std::exception&) {
    return kNaN;
  }
}

std::optional<uint64_t> evaluateConfigExpressionUnsigned64(std::string_view text) {
  const double value = evaluateConfigExpression(text);
  // 18446744073709551616.0 is 2^64; NaN fails both tests.
  if (!(value >= 0.0 && value < 18446744073709551616.0)) return std::nullopt;
  return static_cast<uint64_t>(value);
}

}  // namespace vx
