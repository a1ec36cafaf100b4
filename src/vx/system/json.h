#pragma once
// JSON values with the reading and writing rules the engine's data files were
// made with (settings, key configuration, metadata, sprite sheets):
//
//  - parse: standard JSON, no comments. The text ends at its first zero byte;
//    only space, tab, CR and LF may surround the value, so a leading UTF-8
//    byte-order mark makes the text invalid; nesting deeper than 200 levels is
//    invalid. An invalid text gives a null value.
//  - Typed reads never throw: a value of another type reads as 0, false, an
//    empty string, an empty array or object, or null.
//  - dump: the compact form, ", " between elements and members, ": " after a
//    member name, members in byte order of their names, numbers as printf's
//    "%.17g" (non-finite ones as null), strings with control characters,
//    U+2028 and U+2029 escaped and everything else as it is.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vx::json {

using Value = nlohmann::json;  // objects keep their members in byte order of the names
using Array = Value::array_t;
using Object = Value::object_t;

// Null when the text is not valid; then `error`, when given, receives a description.
Value parse(std::string_view text, std::string* error = nullptr);

// A number's value; 0 for any other type.
double numberValue(const Value& v);
// A number truncated toward zero; 0 for any other type. A number outside the
// 32-bit range gives INT_MIN, as the x86 conversion does.
int intValue(const Value& v);
// The value of a bool; false for any other type.
bool boolValue(const Value& v);
// The text of a string; empty for any other type.
const std::string& stringValue(const Value& v);
// The items of an array or the members of an object; empty for any other type.
const Array& arrayItems(const Value& v);
const Object& objectItems(const Value& v);
// An array element or an object member; null when `v` is of another type or has no such item.
const Value& element(const Value& v, std::size_t index);
const Value& member(const Value& v, std::string_view name);

std::string dump(const Value& v);
// Appends the dump of `v` to `out`.
void dump(const Value& v, std::string& out);
// Appends `text` (UTF-8) as a quoted JSON string.
void dumpString(std::string_view text, std::string& out);

}  // namespace vx::json
