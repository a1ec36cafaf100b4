#pragma once
// Binding modules: a native object publishing itself and its function table
// into a script manager's Lua state. A manager holds up to 16 and, when it
// builds its state, calls Register then RegisterFunctions of each in order.
//
// A module's native functions find their object again through the global
// named by GetName, published by Register as light userdata:
//
//   static int Foo(lua_State* L) {
//     auto* self = MyCommand::FromState(L);   // stays on the stack below the results
//     ...
//   }
//
// Lua is C here: an error longjmps. A native function raises no error while
// a C++ object with a destructor lives in its frame, and lets no exception
// out; both go through a plain inner function that reports a failure.
#include <lua.hpp>

class IScriptCommand {
 public:
  virtual ~IScriptCommand() = default;
  virtual bool Register(lua_State* L) = 0;
  virtual bool RegisterFunctions(lua_State* L) = 0;
};

template <class T>
class ScriptCommandBase : public IScriptCommand {
 public:
  // Publishes the module object under its name.
  bool Register(lua_State* L) override {
    lua_pushstring(L, GetName());
    lua_pushlightuserdata(L, static_cast<T*>(this));
    lua_settable(L, LUA_GLOBALSINDEX);
    return true;
  }
  virtual const char* GetName() const = 0;

  // The module object of the state; pushes the global and leaves it there.
  static T* FromState(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_gettable(L, LUA_GLOBALSINDEX);
    return static_cast<T*>(lua_touserdata(L, -1));
  }
};
