#pragma once
// LuaCommand: the module every script manager holds first. It silences
// print, removes loadfile and dofile, publishes the table `Lua` (random draws,
// degree trigonometry, truncating arithmetic, build kind) and `ePlatformType`.
// LuaRegisterFormat publishes `fmt.format`, the formatting library with `{}`
// placeholders, into the managers that need it.
//
// randfix and key_reset reach the game manager through two hooks it installs
// at start-up; until then randfix draws from a host-owned FixedRandom and
// key_reset does nothing. Main thread only.
#include <lua.hpp>

#include "game/script/scriptcommand.h"

class FixedRandom;

class LuaCommand : public ScriptCommandBase<LuaCommand> {
 public:
  bool RegisterFunctions(lua_State* L) override;
  const char* GetName() const override { return "Lua"; }

  // The generator behind randfix (null: the host's own).
  static void SetFixedRandom(FixedRandom* generator);
  static FixedRandom& GetFixedRandom();
  // Raises the virtual keys' reset request (null: nothing).
  using KeyResetHandler = void (*)();
  static void SetKeyResetHandler(KeyResetHandler handler);
};

// Publishes the global table `fmt` with its function `format`.
void LuaRegisterFormat(lua_State* L);
