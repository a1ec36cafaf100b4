/*
 * Publishes the game's enumeration tables to one Lua state by calling seven exporters in turn,
 * game variables first, dungeon items last.
 */
#include "game/script/gameenums.h"

#include "game/dictionaries/dungeonenums.h"
#include "game/item/itemenums.h"
#include "game/script/gamestateenums.h"
#include "game/sound/soundenums.h"

void LuaExportGameEnums(lua_State* L) {
  LuaExportGameVarEnums(L);
  LuaExportCosTypeEnum(L);
  LuaExportBGMType(L);
  LuaExportSEType(L);
  LuaExportJingle(L);
  LuaExportDungeonDataEnums(L);
  LuaExportDungeonItemEnums(L);
}
