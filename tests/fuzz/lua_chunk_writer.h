#pragma once
// Writes Lua data chunks from fuzz input for the data-loader targets: global
// assignments of the loader's globals to values built from the bytes: tables
// of the loader's keys and list elements holding wrong types, NaN, huge
// numbers, long texts, deep nesting, metatables whose metamethods raise,
// other globals, and long generated lists.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace orrin::fuzz {

class LuaChunkWriter {
 public:
  LuaChunkWriter(FuzzedDataProvider& in, std::span<const char* const> globals, std::span<const char* const> keys)
      : in_(in), globals_(globals), keys_(keys) {}

  // Up to maxStatements assignments of the globals, sometimes followed by a
  // run-time error; appended to out.
  void WriteStatements(std::string& out, int maxStatements = 24) {
    out_ = &out;
    const int statements = in_.ConsumeIntegralInRange(1, maxStatements);
    for (int i = 0; i < statements && in_.remaining_bytes() > 0; ++i) {
      out += Pick(globals_) + std::string(" = ");
      Value(0);
      out += "\n";
    }
    if (in_.ConsumeBool()) out += "error('late')\n";
  }

  template <size_t N>
  const char* Pick(const char* const (&names)[N]) {
    return names[in_.ConsumeIntegralInRange<size_t>(0, N - 1)];
  }
  const char* Pick(std::span<const char* const> names) {
    return names[in_.ConsumeIntegralInRange<size_t>(0, names.size() - 1)];
  }

 private:
  void Number() {
    std::string& out = *out_;
    switch (in_.ConsumeIntegralInRange(0, 6)) {
      case 0: out += std::to_string(in_.ConsumeIntegralInRange(-3, 300)); break;
      case 1: out += std::to_string(in_.ConsumeIntegral<int32_t>()); break;
      case 2: out += "0/0"; break;
      case 3: out += in_.ConsumeBool() ? "1/0" : "-1/0"; break;
      case 4: out += in_.ConsumeBool() ? "1e300" : "2^31"; break;
      case 5: out += in_.ConsumeBool() ? "4294967296" : "-2147483649"; break;
      default: {
        char text[40];
        const double d = in_.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
        std::snprintf(text, sizeof text, "(%.17g)", std::isfinite(d) ? d : 0.0);
        out += text;
      }
    }
  }

  void Text() {
    const size_t n = in_.ConsumeBool() ? in_.ConsumeIntegralInRange<size_t>(0, 8)
                                       : in_.ConsumeIntegralInRange<size_t>(250, 300);
    std::string& out = *out_;
    out += '"';
    for (size_t i = 0; i < n; ++i) out += static_cast<char>('a' + i % 26);
    out += '"';
  }

  void Table(int depth) {
    std::string& out = *out_;
    out += "{";
    const int n = in_.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < n && in_.remaining_bytes() > 0; ++i) {
      switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0: out += std::string(Pick(keys_)) + " = "; break;
        case 1: out += "[" + std::to_string(in_.ConsumeIntegralInRange(-1, 9)) + "] = "; break;
        default: break;  // a list element
      }
      Value(depth + 1);
      out += ", ";
    }
    out += "}";
  }

  void Value(int depth) {
    std::string& out = *out_;
    const int kind = depth > 6 ? in_.ConsumeIntegralInRange(0, 4) : in_.ConsumeIntegralInRange(0, 13);
    switch (kind) {
      case 0: out += "nil"; break;
      case 1: out += in_.ConsumeBool() ? "true" : "false"; break;
      case 2:
      case 3: Number(); break;
      case 4: Text(); break;
      case 5:
      case 6:
      case 7:
      case 8: Table(depth); break;
      case 9: {  // deep nesting, around the parser's limit
        const int levels = in_.ConsumeIntegralInRange(1, 260);
        out += std::string(static_cast<size_t>(levels), '{') + std::string(static_cast<size_t>(levels), '}');
        break;
      }
      case 10:
        out += "setmetatable(";
        Table(depth);
        out += ", { __index = function() error('meta') end, __len = function() return 1e9 end })";
        break;
      case 11: out += Pick(globals_); break;  // another global, or nil
      case 12: out += "function() return 1 end"; break;
      default: {  // a long list
        out += "(function() local t = {} for i = 1, " + std::to_string(in_.ConsumeIntegralInRange(0, 70000)) +
               " do t[i] = {i % 13, i % 300, i % 7} end return t end)()";
      }
    }
  }

  FuzzedDataProvider& in_;
  std::span<const char* const> globals_;
  std::span<const char* const> keys_;
  std::string* out_ = nullptr;
};

}  // namespace orrin::fuzz
