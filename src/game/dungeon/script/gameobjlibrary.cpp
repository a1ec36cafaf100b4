#include "game/dungeon/script/gameobjcommand.h"

#include "game/dungeon/script/scriptargs.h"

// The "GameObj" table; its functions join the list in their order.
void GameObjCommand::RegisterGameObjTable(lua_State* L) { ScriptRegisterLibrary(L, "GameObj", {}); }
