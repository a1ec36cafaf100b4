/*
 * Gives a Lua state its base functions: random draws, trigonometry, truncating arithmetic and text
 * formatting. RegisterFunctions fills the global table Lua with the small C functions above it and
 * replaces or removes three standard globals; LuaRegisterFormat adds fmt.format separately. The
 * two file-level pointers are shared by all states and read at call time, so a hook set after
 * registration still takes effect. luaFormat keeps C++ exceptions and Lua errors apart:
 * withFormatArgs turns an exception into text, and only after it has returned is the Lua error
 * raised.
 */
#include "game/script/luacommand.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>

#include <fmt/args.h>
#include <fmt/format.h>

#include "game/state/gamerandom.h"
#include "game/script/drawenums.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptunits.h"

namespace {

FixedRandom* gFixedRandom = nullptr;
LuaCommand::KeyResetHandler gKeyReset = nullptr;

// Truncation toward zero to 32 bits; anything outside (NaN included) gives
// -2147483648.
int32_t truncToInt32(double v) {
  // Written as a negated range test so that NaN, which fails both comparisons, returns here
  // instead of reaching the cast, which is undefined outside the range. -2147483648.5 passes and
  // is cut to -2147483648.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// An argument that is no number reads as 0; a wider integer keeps its low 32 bits.
int32_t intArg(lua_State* L, int i) { return static_cast<int32_t>(lua_tointeger(L, i)); }
float floatArg(lua_State* L, int i) { return static_cast<float>(lua_tonumber(L, i)); }

int luaPrintNothing(lua_State*) { return 0; }

// The argument count picks the range: none gives a raw draw, one starts at 1, two give both ends.
// More than two return -1 rather than raise an error.
int luaRand(lua_State* L) {
  switch (lua_gettop(L)) {
    case 0: lua_pushnumber(L, GameRandom::Instance().nextUInt32()); break;
    case 1: lua_pushinteger(L, RandomFacade::Instance().Range(1, intArg(L, 1))); break;
    case 2: lua_pushinteger(L, RandomFacade::Instance().Range(intArg(L, 1), intArg(L, 2))); break;
    default: lua_pushinteger(L, -1); break;
  }
  return 1;
}

int luaRandf(lua_State* L) {
  RandomFacade& facade = RandomFacade::Instance();
  switch (lua_gettop(L)) {
    case 0: lua_pushnumber(L, facade.RangeFloat(0.0f, 1.0f)); break;
    case 1: lua_pushnumber(L, facade.RangeFloat(0.0f, floatArg(L, 1))); break;
    case 2: lua_pushnumber(L, facade.RangeFloat(floatArg(L, 1), floatArg(L, 2))); break;
    default: lua_pushinteger(L, -1); break;
  }
  return 1;
}

int luaRandfix(lua_State* L) {
  lua_pushnumber(L, LuaCommand::GetFixedRandom().Next());
  return 1;
}

int luaKeyReset(lua_State*) {
  if (gKeyReset) gKeyReset();
  return 0;
}

int luaSin(lua_State* L) {
  lua_pushnumber(L, std::sin(floatArg(L, 1) * kDegreesToRadians));
  return 1;
}
int luaCos(lua_State* L) {
  lua_pushnumber(L, std::cos(floatArg(L, 1) * kDegreesToRadians));
  return 1;
}
int luaTan(lua_State* L) {
  lua_pushnumber(L, std::tan(floatArg(L, 1) * kDegreesToRadians));
  return 1;
}

// The argument is narrowed to float before it is cut toward zero, so -1.5 gives -1 and 16777217
// gives 16777216.
int luaFloor(lua_State* L) {
  lua_pushinteger(L, truncToInt32(floatArg(L, 1)));
  return 1;
}

int luaDivi(lua_State* L) {
  const double a = lua_tonumber(L, 1);
  const double b = lua_tonumber(L, 2);
  // A zero divisor gives -2147483648 without dividing; otherwise the quotient is cut toward zero,
  // so -7 and 2 give -3.
  lua_pushinteger(L, b == 0.0 ? INT32_MIN : truncToInt32(a / b));
  return 1;
}

int luaFalse(lua_State* L) {
  lua_pushboolean(L, 0);
  return 1;
}
int luaTrue(lua_State* L) {
  lua_pushboolean(L, 1);
  return 1;
}

// --- fmt.format -------------------------------------------------------------

// An argument with no printable value (nil, table, function...): it holds its
// place, and a placeholder that refers to it is a formatting error.
struct NoValue {};

constexpr int kMaxFormatArgs = 15;

struct FormatArg {
  enum Kind { None, Int, Double, Text } kind = None;
  int32_t i = 0;
  double d = 0.0;
  const char* s = nullptr;
};

// Plain data only: the caller may raise a Lua error right after.
struct FormatJob {
  const char* pattern = nullptr;
  size_t patternLength = 0;
  FormatArg args[kMaxFormatArgs];
  int count = 0;
  char error[200] = {};
};

}  // namespace

template <>
struct fmt::formatter<NoValue> {
  constexpr auto parse(format_parse_context& ctx) { return ctx.begin(); }
  template <class Context>
  auto format(const NoValue&, Context&) const -> decltype(std::declval<Context&>().out()) {
    // Reached only when a placeholder refers to the argument, so a nil that no placeholder uses
    // does not fail the call.
    throw fmt::format_error("argument is nil or has no printable value");
  }
};

namespace {

// Runs f(args) with the job's arguments; false with the job's error text set
// when formatting throws. No exception leaves it.
template <class F>
bool withFormatArgs(FormatJob& job, F&& f) noexcept {
  // The store lives inside the try block and is gone before this returns, so the caller can raise
  // a Lua error, which may jump over destructors.
  try {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (int i = 0; i < job.count; ++i) {
      const FormatArg& a = job.args[i];
      switch (a.kind) {
        case FormatArg::Int: store.push_back(a.i); break;
        case FormatArg::Double: store.push_back(a.d); break;
        case FormatArg::Text: store.push_back(a.s); break;
        default: store.push_back(NoValue{}); break;
      }
    }
    f(fmt::string_view(job.pattern, job.patternLength), store);
    return true;
  } catch (const std::exception& e) {
    std::snprintf(job.error, sizeof job.error, "fmt.format: %s", e.what());
  } catch (...) {
    std::snprintf(job.error, sizeof job.error, "fmt.format: formatting failed");
  }
  return false;
}

int luaFormat(lua_State* L) {
  FormatJob job;
  const int n = lua_gettop(L);
  // Checked before the loop below fills job.args, which has no slot for a sixteenth value.
  if (n > kMaxFormatArgs + 1) return luaL_error(L, "fmt.format: at most %d arguments, %d given", kMaxFormatArgs, n - 1);
  job.pattern = lua_tolstring(L, 1, &job.patternLength);
  if (!job.pattern) return luaL_error(L, "fmt.format: the pattern is not a string");
  job.count = n > 0 ? n - 1 : 0;
  for (int i = 0; i < job.count; ++i) {
    FormatArg& a = job.args[i];
    const int index = i + 2;
    switch (lua_type(L, index)) {
      case LUA_TBOOLEAN:
        a.kind = FormatArg::Int;
        a.i = lua_toboolean(L, index) ? 1 : 0;
        break;
      case LUA_TNUMBER: {
        const double d = lua_tonumber(L, index);
        double whole = 0.0;
        // Whole numbers are formatted as integers: 3.0 prints as 3, while 2.5 stays a double. A
        // whole value outside 32 bits, such as 3e9, becomes -2147483648.
        if (std::modf(d, &whole) == 0.0) {
          a.kind = FormatArg::Int;
          a.i = truncToInt32(whole);
        } else {
          a.kind = FormatArg::Double;
          a.d = d;
        }
        break;
      }
      case LUA_TSTRING:
        a.kind = FormatArg::Text;
        // The pointer belongs to Lua; it stays valid because the argument remains on the stack
        // through both formatting passes.
        a.s = lua_tostring(L, index);  // up to its first NUL
        break;
      default:
        break;
    }
  }
  // The first pass only measures the text, and its temporary string is freed before Lua allocates
  // anything.
  size_t size = 0;
  if (!withFormatArgs(job, [&](fmt::string_view pattern, const auto& store) { size = fmt::vformat(pattern, store).size(); })) {
    return luaL_error(L, "%s", job.error);
  }
  // The text goes into Lua-owned memory first, so that nothing is left to
  // free if pushing it raises a memory error.
  char* out = static_cast<char*>(lua_newuserdata(L, size > 0 ? size : 1));
  if (!withFormatArgs(job, [&](fmt::string_view pattern, const auto& store) {
        fmt::vformat_to_n(out, size, pattern, store);
      })) {
    return luaL_error(L, "%s", job.error);
  }
  lua_pushlstring(L, out, size);
  return 1;
}

}  // namespace

bool LuaCommand::RegisterFunctions(lua_State* L) {
  // print is replaced rather than removed, so scripts that call it keep running.
  lua_pushcfunction(L, luaPrintNothing);
  lua_setfield(L, LUA_GLOBALSINDEX, "print");
  lua_pushnil(L);
  lua_setfield(L, LUA_GLOBALSINDEX, "loadfile");
  lua_pushnil(L);
  lua_setfield(L, LUA_GLOBALSINDEX, "dofile");

  // The key goes on the stack before the table, because lua_settable expects the key just below
  // the value.
  lua_pushstring(L, "Lua");
  lua_newtable(L);
  LuaSetFunction(L, "rand", luaRand);
  LuaSetFunction(L, "randf", luaRandf);
  LuaSetFunction(L, "randfix", luaRandfix);
  LuaSetFunction(L, "key_reset", luaKeyReset);
  LuaSetFunction(L, "sin", luaSin);
  LuaSetFunction(L, "cos", luaCos);
  LuaSetFunction(L, "tan", luaTan);
  LuaSetFunction(L, "floor", luaFloor);
  LuaSetFunction(L, "divi", luaDivi);
  LuaSetFunction(L, "isDebug", luaFalse);
  LuaSetFunction(L, "isRelease", luaTrue);
  LuaSetFunction(L, "isMaster", luaTrue);
  lua_settable(L, LUA_GLOBALSINDEX);

  PublishPlatformEnum(L);
  return true;
}

// Only the pointer is kept, so the generator must outlive its use here or be replaced by null
// first.
void LuaCommand::SetFixedRandom(FixedRandom* generator) { gFixedRandom = generator; }

FixedRandom& LuaCommand::GetFixedRandom() {
  // Created on first use and kept afterwards, so each return to a null hook continues with this
  // same object.
  static FixedRandom own;
  return gFixedRandom ? *gFixedRandom : own;
}

void LuaCommand::SetKeyResetHandler(KeyResetHandler handler) { gKeyReset = handler; }

void LuaRegisterFormat(lua_State* L) {
  lua_pushstring(L, "fmt");
  lua_newtable(L);
  LuaSetFunction(L, "format", luaFormat);
  lua_settable(L, LUA_GLOBALSINDEX);
}
