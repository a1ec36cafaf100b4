/*
 * Publishes four name lists to a Lua state as enumerations, each through exportNames, which hands
 * the table name, the name of the maximum and the list to LuaExportEnum.
 */
#include "game/dictionaries/dungeonenums.h"

#include <iterator>

#include "game/script/luahelpers.h"

namespace {

constexpr const char* kFloorTypes[] = {"Normal", "Boss", "Stronghold"};
constexpr const char* kMapTypes[] = {"ProceduralMap", "FixedMap"};
constexpr const char* kShopTypes[] = {"Trubbleton", "Bartolk"};
// Order matters: Card at index 5 and Trap at index 11 match the category numbers the C++ item
// filters compare against.
constexpr const char* kItemCategories[] = {"Weapon", "Shield", "Amulet",   "Food", "Drug",  "Card",      "Tag",  "Sukima",
                                           "Orb",    "Other",  "Material", "Trap", "Power", "Newspaper", "Stair"};

// N is deduced from the array, so the exported count follows the list when a name is added.
template <size_t N>
void exportNames(lua_State* L, const char* table, const char* maxName, const char* const (&names)[N]) {
  LuaExportEnum(L, table, maxName, static_cast<int>(N), names);
}

}  // namespace

void LuaExportDungeonDataEnums(lua_State* L) {
  LuaExportFloorTypeEnum(L);
  LuaExportMapTypeEnum(L);
  LuaExportShopTypeEnum(L);
  LuaExportItemCategoryEnum(L);
}

void LuaExportFloorTypeEnum(lua_State* L) { exportNames(L, "eFloorType", "MaxFloor", kFloorTypes); }
void LuaExportMapTypeEnum(lua_State* L) { exportNames(L, "eMapType", "MaxMap", kMapTypes); }
void LuaExportShopTypeEnum(lua_State* L) { exportNames(L, "eShopType", "MaxShop", kShopTypes); }

void LuaExportItemCategoryEnum(lua_State* L) { exportNames(L, "eItemCategory", "MaxItem", kItemCategories); }
