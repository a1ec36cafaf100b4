/*
 * Pins down what the vx::json functions accept, return and print, so that callers can rely on the
 * exact results. Text enters through parse, single values are reached with member and element, and
 * they are read with typed functions such as intValue or written out again with dump. A refused
 * text comes back as a null value, with a message if the caller passed an error string. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "vx/system/json.h"

namespace {

using JsonValue = vx::json::Value;

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct ParseCase {
  const char* name;
  std::string text;
  bool valid;
};

TEST(JsonCompat, ParseAcceptsOnlyStrictJson) {
  // The depth limit counts levels below the root: 201 brackets put the innermost array 200 levels
  // down and pass, 202 fail. A scalar takes up a level too, so a 1 inside 201 arrays sits 201
  // levels down and is refused, though the same brackets without it are accepted.
  const ParseCase cases[] = {
      {"object", R"({"a": [1, 2.5, "x", true, null]})", true},
      {"scalar root", "42", true},
      {"surrounding whitespace", " \t\r\n{} \r\n\t", true},
      {"empty", "", false},
      {"whitespace only", "  \n", false},
      {"byte-order mark", "\xEF\xBB\xBF{}", false},
      {"form feed is not whitespace", "\f{}", false},
      {"comment", "// note\n{}", false},
      {"block comment", "/* note */ {}", false},
      {"trailing comma", R"({"a": 1,})", false},
      {"trailing text", "{} x", false},
      {"two values", "1 2", false},
      {"leading zero", "01", false},
      {"bare fraction point", "1.", false},
      {"single quotes", "{'a': 1}", false},
      {"unescaped control character", "\"a\tb\"", false},
      {"200 levels below the root", repeat("[", 201) + repeat("]", 201), true},
      {"201 levels below the root", repeat("[", 202) + repeat("]", 202), false},
      {"scalar 201 levels down", repeat("[", 201) + "1" + repeat("]", 201), false},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message left by one refused text cannot make the next
    // valid one look failed.
    std::string error;
    const JsonValue v = vx::json::parse(c.text, &error);
    // The text "null" parses to the same null value that a failure returns, so the value alone
    // cannot tell the two apart.
    EXPECT_EQ(!v.is_null() || c.text == "null", c.valid) << c.name;
    EXPECT_EQ(error.empty(), c.valid) << c.name << ": " << error;
  }
}

TEST(JsonCompat, TextEndsAtFirstZeroByte) {
  using namespace std::string_literals;
  // The s suffix keeps the full length, zero byte included. A plain literal would be cut at the
  // zero on conversion, and parse would never see the garbage that it has to ignore here.
  const JsonValue v = vx::json::parse("{\"a\": 1}\0garbage"s);
  ASSERT_TRUE(v.is_object());
  EXPECT_EQ(vx::json::intValue(vx::json::member(v, "a")), 1);

  // Cut at the zero, the first text is empty and the second is an object that stops before its
  // value, so both fail.
  EXPECT_TRUE(vx::json::parse("\0{}"s).is_null());
  EXPECT_TRUE(vx::json::parse("{\"a\": \0}"s).is_null());
}

TEST(JsonCompat, TypedReadsOfOtherTypesGiveNeutralValues) {
  const JsonValue v = vx::json::parse(R"({"n": 3.9, "neg": -3.9, "i": 7, "s": "5", "b": true, "z": null,
                                      "a": [1], "o": {"k": 1}})");
  ASSERT_TRUE(v.is_object());
  const auto m = [&v](const char* name) -> const JsonValue& { return vx::json::member(v, name); };

  // Fractions are cut toward zero: -3.9 gives -3, where rounding down would give -4.
  EXPECT_EQ(vx::json::intValue(m("n")), 3);
  EXPECT_EQ(vx::json::intValue(m("neg")), -3);
  EXPECT_EQ(vx::json::intValue(m("i")), 7);
  EXPECT_DOUBLE_EQ(vx::json::numberValue(m("i")), 7.0);
  EXPECT_DOUBLE_EQ(vx::json::numberValue(m("n")), 3.9);
  // Nothing is converted between types: the string "5" does not read as 5, nor true as 1. A
  // missing member reads like a null one.
  for (const char* name : {"s", "b", "z", "a", "o", "missing"}) {
    EXPECT_EQ(vx::json::intValue(m(name)), 0) << name;
    EXPECT_EQ(vx::json::numberValue(m(name)), 0.0) << name;
  }
  EXPECT_TRUE(vx::json::boolValue(m("b")));
  for (const char* name : {"n", "i", "s", "z", "a"}) EXPECT_FALSE(vx::json::boolValue(m(name))) << name;
  EXPECT_EQ(vx::json::stringValue(m("s")), "5");
  for (const char* name : {"n", "b", "z", "a", "o"}) EXPECT_EQ(vx::json::stringValue(m(name)), "") << name;

  EXPECT_EQ(vx::json::arrayItems(m("a")).size(), 1u);
  EXPECT_TRUE(vx::json::arrayItems(m("o")).empty());
  EXPECT_EQ(vx::json::objectItems(m("o")).size(), 1u);
  EXPECT_TRUE(vx::json::objectItems(m("a")).empty());

  // Lookups on the wrong kind of value, or past the end, give null.
  EXPECT_TRUE(vx::json::element(m("a"), 1).is_null());
  EXPECT_TRUE(vx::json::element(m("o"), 0).is_null());
  EXPECT_TRUE(vx::json::member(m("a"), "k").is_null());
  EXPECT_TRUE(vx::json::member(m("s"), "k").is_null());
  // Lookups can be chained without a check at each step, because a failed one gives a null value
  // that the next accepts.
  EXPECT_TRUE(vx::json::member(vx::json::member(m("missing"), "x"), "y").is_null());
}

TEST(JsonCompat, IntValueOutside32BitsIsIntMin) {
  // Numbers out of range are not clamped to the nearer end: 3000000000 gives INT_MIN, not INT_MAX.
  // A caller therefore cannot tell such a number from a real -2147483648.
  for (const char* text : {"3000000000", "-3000000000", "1e10", "12345678901234567890"}) {
    EXPECT_EQ(vx::json::intValue(vx::json::parse(text)), INT_MIN) << text;
  }
  EXPECT_EQ(vx::json::intValue(vx::json::parse("2147483647")), INT_MAX);
  EXPECT_EQ(vx::json::intValue(vx::json::parse("-2147483648")), INT_MIN);
  // The fraction is dropped before the range matters, so this value, slightly above INT_MAX, still
  // fits.
  EXPECT_EQ(vx::json::intValue(vx::json::parse("2147483647.9")), INT_MAX);
  EXPECT_EQ(vx::json::intValue(JsonValue(std::numeric_limits<double>::quiet_NaN())), INT_MIN);
}

TEST(JsonCompat, DumpStringEscapes) {
  // The texts are std::string with explicit lengths where needed, since one holds a zero byte.
  // U+2027 shares its first two bytes with the escaped U+2028 and U+2029, so the third byte has to
  // decide; the last case ends before that byte.
  const struct {
    std::string text;
    std::string dumped;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\s/", R"("q\"b\\s/")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {std::string("a\0b", 3), "\"a\\u0000b\""},
      {"\xE2\x80\xA8|\xE2\x80\xA9", R"("\u2028|\u2029")"},
      {"\xE2\x80\xA7\xE3\x81\x82", "\"\xE2\x80\xA7\xE3\x81\x82\""},  // other UTF-8 stays as it is
      {"\xE2\x80", "\"\xE2\x80\""},                                  // a cut sequence at the end
  };
  for (const auto& c : cases) {
    std::string out;
    vx::json::dumpString(c.text, out);
    EXPECT_EQ(out, c.dumped);
    EXPECT_EQ(vx::json::dump(JsonValue(c.text)), c.dumped);
  }
}

TEST(JsonCompat, DumpNumbers) {
  // Doubles print with up to 17 significant digits, which is why 0.1 shows its rounding error and
  // the 18-digit integer loses its last digits. JSON has no notation for infinity or NaN, so both
  // become null.
  const struct {
    JsonValue value;
    const char* dumped;
  } cases[] = {
      {JsonValue(42), "42"},
      {JsonValue(-7), "-7"},
      {JsonValue(2147483647), "2147483647"},
      {JsonValue(1.0), "1"},
      {JsonValue(0.25), "0.25"},
      {JsonValue(0.1), "0.10000000000000001"},
      {JsonValue(-0.0), "-0"},
      {JsonValue(1e20), "1e+20"},
      {JsonValue(uint64_t{123456789012345678}), "1.2345678901234568e+17"},
      {JsonValue(std::numeric_limits<double>::infinity()), "null"},
      {JsonValue(std::numeric_limits<double>::quiet_NaN()), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(vx::json::dump(c.value), c.dumped);
}

TEST(JsonCompat, DumpContainersCompactly) {
  EXPECT_EQ(vx::json::dump(JsonValue::array()), "[]");
  EXPECT_EQ(vx::json::dump(JsonValue::object()), "{}");
  EXPECT_EQ(vx::json::dump(JsonValue()), "null");
  EXPECT_EQ(vx::json::dump(JsonValue::array({1, "a", nullptr, true, JsonValue::array({2, 3})})),
            R"([1, "a", null, true, [2, 3]])");

  // Members in byte order of their names.
  const JsonValue object = vx::json::parse(R"({"b": false, "a": [1, 2], "B": {"x": "y"}, "\u00e9": 0})");
  // "B" (0x42) sorts before "a" (0x61), and the accented name comes last because its UTF-8 form
  // starts with 0xC3.
  EXPECT_EQ(vx::json::dump(object), "{\"B\": {\"x\": \"y\"}, \"a\": [1, 2], \"b\": false, \"\xC3\xA9\": 0}");
}

TEST(JsonCompat, ParsedEscapesDumpBack) {
  const std::string text = R"(["\u2028", "\u0041\n", "\ud83d\ude00"])";
  const JsonValue v = vx::json::parse(text);
  ASSERT_TRUE(v.is_array());
  EXPECT_EQ(vx::json::stringValue(vx::json::element(v, 2)), "\xF0\x9F\x98\x80");
  EXPECT_EQ(vx::json::dump(v), "[\"\\u2028\", \"A\\n\", \"\xF0\x9F\x98\x80\"]");
}

}  // namespace
