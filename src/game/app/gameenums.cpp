/*
 * Keeps one ordered list that pairs a name with the function publishing the matching enumerations
 * to Lua, and walks it to fill a state. The list is also handed out on its own, so other code can
 * go through the same entries.
 */
#include "game/script/gameenums.h"

#include "game/actor/actorenums.h"
#include "game/condition/conditiontypes.h"
#include "game/dictionaries/dungeonenums.h"
#include "game/dungeon/scriptenums.h"
#include "game/dictionaries/itemenums.h"
#include "game/dictionaries/menutype.h"
#include "game/script/drawenums.h"
#include "game/script/gamestateenums.h"
#include "game/sound/soundenums.h"

const std::vector<GameEnumTable>& GameEnumTables() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. An entry may publish more than the table it is named after, as eGV does with eGF.
  static const std::vector<GameEnumTable> tables = {
      {"eGV", LuaExportGameVarEnums},  // eGV, then eGF
      {"eCosType", LuaExportCosTypeEnum},
      {"eDrawPriority", PublishDrawPriorityEnum},
      {"eBlendMode", PublishBlendModeEnum},
      {"eBGMType", LuaExportBGMType},
      {"eSEType", LuaExportSEType},
      {"eJingle", LuaExportJingle},
      {"eDirectionType", LuaExportDirectionEnum},
      {"eFloorType", LuaExportFloorTypeEnum},
      {"eMapType", LuaExportMapTypeEnum},
      {"eGenerateType", LuaExportGenerateEnum},
      {"eRoomType", LuaExportRoomEnum},
      {"eCellType", LuaExportCellEnum},
      {"eEventType", LuaExportEventType},
      {"eEventMode", LuaExportEventMode},
      {"eShopType", LuaExportShopTypeEnum},
      {"eStoryType", LuaExportStoryEnum},
      {"eActorCategory", LuaExportActorEnums},  // the actor's tables
      {"eConditionType", LuaExportConditionTypes},
      {"eItemCategory", LuaExportDungeonItemEnums},  // the item's tables, eItemCategory to eStairType
      {"eDirFlag", LuaExportDirFlagEnum},
      {"eAnim", PublishAnimEnum},
      {"eMovieType", LuaExportMovieEnum},
      {"eLandformType", LuaExportLandformType},
      {"eRPFlags", LuaExportPlacementFlagsEnum},
      {"eTrophy", LuaExportTrophy},
      {"eGameFlags", LuaExportGameFlagsEnum},
      {"eMenuType", LuaExportMenuTypeEnum},
  };
  return tables;
}

void LuaExportGameEnums(lua_State* L) {
  // Follows the list's order and ignores the names, so an entry added to the list is published
  // without a change here.
  for (const GameEnumTable& table : GameEnumTables()) table.publish(L);
}
