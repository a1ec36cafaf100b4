/*
 * Fills one script state with the enumerations, the constant texts and the formatter.
 */
#include "game/dungeon/routescripttables.h"

#include "game/script/gameenums.h"
#include "game/script/luacommand.h"
#include "game/state/consttext.h"

void PublishRouteScriptTables(lua_State* L) {
  LuaExportGameEnums(L);
  LuaRegisterConstText(L);
  LuaRegisterFormat(L);
}
