/*
 * Looks up Lua globals by name, calls them with the typed text under protection and judges what
 * they return. Every function records the stack height first and restores it before returning, so
 * the caller's stack is left as it was. The two password calls share one helper, while the text
 * lookup does its own call because a failure there just means an empty text.
 */
#include "game/menu/passwordscript.h"

#include <lua.hpp>

#include "game/script/luahelpers.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kExistsPassword = "exists_password";
constexpr const char* kRunPassword = "exec_function_from_password";

bool PasswordFunctionDefined(lua_State* L, const char* name) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  const bool defined = lua_isfunction(L, -1);
  lua_pop(L, 1);
  if (!defined) VX_LOG_ERROR << "Password: the scripts define no function \"" << name << "\"; a bad password";
  return defined;
}

// Calls the function with the text and leaves every result on the stack
// above `top`; false (logged) when it is missing or failed.
bool CallPasswordFunction(lua_State* L, const char* name, const std::string& text, int top) {
  if (L == nullptr) {
    VX_LOG_ERROR << "Password: no script state to call \"" << name << "\" in; a bad password";
    return false;
  }
  if (!PasswordFunctionDefined(L, name)) return false;
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  lua_pushlstring(L, text.data(), text.size());
  // LUA_MULTRET keeps however many results came back, so the caller can count them against top.
  if (LuaProtectedCall(L, 1, LUA_MULTRET, name) != 0) {
    lua_settop(L, top);
    return false;
  }
  return true;
}

}  // namespace

bool PasswordExists(lua_State* L, const std::string& text) {
  const int top = L != nullptr ? lua_gettop(L) : 0;
  if (!CallPasswordFunction(L, kExistsPassword, text, top)) return false;
  const int results = lua_gettop(L) - top;
  // The type is checked because lua_toboolean alone would take any value but nil and false as
  // true, even the number 0. With top 3 and one boolean returned, the height is 4 and results is
  // 1.
  const bool boolean = results == 1 && lua_type(L, -1) == LUA_TBOOLEAN;
  const bool known = boolean && lua_toboolean(L, -1) != 0;
  if (!boolean) {
    VX_LOG_ERROR << "Password: \"" << kExistsPassword << "\" answered " << results << " value(s)"
                 << (results > 0 ? std::string(", the first a ") + luaL_typename(L, top + 1) : std::string())
                 << ", not one boolean; a bad password";
  }
  lua_settop(L, top);
  // Checked up front so that the player isn't asked to confirm a password that nothing can carry
  // out.
  return known && PasswordFunctionDefined(L, kRunPassword);
}

bool RunPassword(lua_State* L, const std::string& text) {
  const int top = L != nullptr ? lua_gettop(L) : 0;
  if (!CallPasswordFunction(L, kRunPassword, text, top)) return false;
  lua_settop(L, top);
  return true;
}

std::string PasswordText(lua_State* L, const char* function, const std::string& text) {
  if (L == nullptr) return {};
  const int top = lua_gettop(L);
  lua_getfield(L, LUA_GLOBALSINDEX, function);
  if (!lua_isfunction(L, -1)) {
    lua_settop(L, top);
    VX_LOG_WARNING << "Password: the scripts define no function \"" << function << "\"; its text is empty";
    return {};
  }
  lua_pushlstring(L, text.data(), text.size());
  // The call logs its own failure.
  if (LuaProtectedCall(L, 1, LUA_MULTRET, function) != 0) {
    lua_settop(L, top);
    return {};
  }
  std::string answer;
  // lua_tolstring would also convert a number, so the type test keeps numbers out.
  if (lua_gettop(L) - top == 1 && lua_type(L, -1) == LUA_TSTRING) {
    size_t size = 0;
    const char* bytes = lua_tolstring(L, -1, &size);
    // The bytes belong to the Lua value, so they are copied before it leaves the stack.
    answer.assign(bytes, size);
  }
  lua_settop(L, top);
  return answer;
}
