/*
 * Delegates to the two table builders and reports success unconditionally.
 */
#include "game/dungeon/script/gameobjcommand.h"

bool GameObjCommand::RegisterFunctions(lua_State* L) {
  RegisterGameObjTable(L);
  RegisterActorTable(L);
  return true;
}
