#include "game/dungeon/script/gameobjcommand.h"

#include "game/dungeon/script/scriptargs.h"

// The "Actor" table; its functions join the list in their order.
void GameObjCommand::RegisterActorTable(lua_State* L) { ScriptRegisterLibrary(L, "Actor", {}); }
