/*
 * Keeps the menus' script names, hands them to Lua as an enumeration and refuses menu numbers from
 * outside that lie out of range.
 */
#include "game/dictionaries/menutype.h"

#include "game/script/luahelpers.h"
#include "vx/system/logging.h"

// The position is the menu number, so "Stair" at index 4 must stay level with eMenuType::Stair =
// 4. A name too few would leave a null pointer at the end.
const char* const kMenuTypeNames[kMenuCount] = {
    "Cross",           "Inventory",         "Configuration",    "Suspend",
    "Stair",           "RouteSelect",       "ExtraRoute",       "PartnerRoute",
    "CashBox",         "PartnerMenu",       "MinimapAccent",    "ResultSummaryMenu",
    "RestoreComputer", "StorageService",    "MerchandiseMenu",  "OrbDescMenu",
    "Storage",         "ObbertFusion",      "VendalmoorChronicles", "DwimbleBox",
    "FloorSelectMenu", "DictionarycMenu",   "PazzleSelectMenu", "GachaListMenu",
    "QuelsworthPasswordMenu"};

void LuaExportMenuTypeEnum(lua_State* L) { LuaExportEnum(L, "eMenuType", "MaxMenu", kMenuCount, kMenuTypeNames); }

bool CheckMenuNumber(int32_t number, const char* caller) {
  if (IsMenuIndex(number)) return true;
  VX_LOG_WARNING << caller << ": menu " << number << " is not an eMenuType (0 to " << kMenuCount - 1
                 << "); no menu opens";
  return false;
}
