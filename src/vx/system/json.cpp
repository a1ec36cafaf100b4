/*
 * Wraps the nlohmann parser so that bad text ends as a null value and a message instead of an
 * exception, and reads the result through accessors that fall back to a default on a type
 * mismatch. Element and member lookups go through arrayItems and objectItems and share one static
 * null, so they can be chained through missing items without a check in between. Writing is a
 * recursive walk that appends to one string, with its own number and string formatting in place of
 * the library's.
 */
#include "vx/system/json.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace vx::json {

namespace {

constexpr int kMaxDepth = 200;

// Thrown out of the parser callback to abandon the parse. It is not one of the library's
// exceptions, so parse catches it separately.
struct TooDeep {};

const Value& nullValue() {
  static const Value value;
  return value;
}

void dumpNumber(double d, std::string& out) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[32];
  // Seventeen significant digits bring any finite double back exactly: 0.1 is written as
  // 0.10000000000000001. The longest results take about 24 characters, so the buffer suffices.
  const auto result = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 17);
  out.append(buf, result.ptr);
}

}  // namespace

Value parse(std::string_view text, std::string* error) {
  const auto fail = [error](std::string_view why) {
    if (error) *error = why;
    return Value();
  };

  text = text.substr(0, text.find('\0'));
  // The library would skip the mark without a word, so it has to be refused before the text gets
  // there.
  if (text.starts_with("\xEF\xBB\xBF")) return fail("byte-order mark before the value");

  // The root is at depth 0; the members of an object or array one level deeper.
  const Value::parser_callback_t limitDepth = [](int depth, Value::parse_event_t event, Value&) {
    // In 201 nested arrays the innermost opens at depth 200 and passes if it is empty; a number
    // inside it is at depth 201 and is refused. The limit also bounds how deep dump recurses over
    // a parsed value.
    if (depth > kMaxDepth &&
        (event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start ||
         event == Value::parse_event_t::value)) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    Value v = Value::parse(text.begin(), text.end(), limitDepth, true, false);
    if (error) error->clear();
    return v;
  } catch (const Value::exception& e) {
    return fail(e.what());
  } catch (const TooDeep&) {
    return fail("exceeded maximum nesting depth");
  }
}

double numberValue(const Value& v) {
  switch (v.type()) {
    case Value::value_t::number_integer:
      return static_cast<double>(v.get_ref<const Value::number_integer_t&>());
    case Value::value_t::number_unsigned:
      return static_cast<double>(v.get_ref<const Value::number_unsigned_t&>());
    case Value::value_t::number_float:
      return v.get_ref<const Value::number_float_t&>();
    default:
      return 0.0;
  }
}

int intValue(const Value& v) {
  // is_number_integer holds for unsigned numbers too. Those, such as a parsed 5, take the double
  // path below, which represents the whole 32-bit range exactly.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const auto i = v.get_ref<const Value::number_integer_t&>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    return INT_MIN;
  }
  const double d = numberValue(v);
  // The bounds are open and one past the range because the cast truncates: 2147483647.9 still
  // gives 2147483647. The test must come first, as casting a double outside the range is
  // undefined.
  if (d > -2147483649.0 && d < 2147483648.0) return static_cast<int>(d);
  return INT_MIN;  // also NaN
}

bool boolValue(const Value& v) { return v.is_boolean() && v.get<bool>(); }

const std::string& stringValue(const Value& v) {
  // Static, so that the returned reference outlives the call. Otherwise the reference points into
  // v and is good only as long as v is neither changed nor destroyed.
  static const std::string empty;
  return v.is_string() ? v.get_ref<const std::string&>() : empty;
}

const Array& arrayItems(const Value& v) {
  static const Array empty;
  return v.is_array() ? v.get_ref<const Array&>() : empty;
}

const Object& objectItems(const Value& v) {
  static const Object empty;
  return v.is_object() ? v.get_ref<const Object&>() : empty;
}

const Value& element(const Value& v, std::size_t index) {
  const Array& items = arrayItems(v);
  return index < items.size() ? items[index] : nullValue();
}

const Value& member(const Value& v, std::string_view name) {
  const Object& members = objectItems(v);
  const auto it = members.find(name);
  return it != members.end() ? it->second : nullValue();
}

std::string dump(const Value& v) {
  std::string out;
  dump(v, out);
  return out;
}

void dump(const Value& v, std::string& out) {
  switch (v.type()) {
    case Value::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
      // Integers go through double as well, so the 18-digit 100000000000000000 comes out as 1e+17.
      dumpNumber(numberValue(v), out);
      break;
    case Value::value_t::string:
      dumpString(v.get_ref<const std::string&>(), out);
      break;
    case Value::value_t::array: {
      out += '[';
      bool first = true;
      for (const Value& item : v.get_ref<const Array&>()) {
        if (!first) out += ", ";
        first = false;
        dump(item, out);
      }
      out += ']';
      break;
    }
    case Value::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [name, item] : v.get_ref<const Object&>()) {
        if (!first) out += ", ";
        first = false;
        dumpString(name, out);
        out += ": ";
        dump(item, out);
      }
      out += '}';
      break;
    }
    default:  // null, and the library's binary and discarded kinds, which JSON text cannot hold
      out += "null";
      break;
  }
}

void dumpString(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      // Here continue moves the for loop on, so an escaped character skips the code after the
      // switch.
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (byte <= 0x1F) {
      out += "\\u00";
      out += kHex[byte >> 4];
      // U+2028 and U+2029 are the UTF-8 bytes E2 80 A8 and E2 80 A9. The length test keeps a
      // sequence cut off at the end of the text from being read past it; its bytes are then copied
      // unchanged.
      out += kHex[byte & 0xF];
    } else if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      // Line and paragraph separators end a line in JavaScript.
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // Passes two of the three bytes; the loop's own step passes the third.
      i += 2;
    } else {
      out += ch;
    }
  }
  out += '"';
}

}  // namespace vx::json
