/*
 * Publishes name lists to Lua as global enumeration tables. Dense lists go through Counted, where
 * a name's place in its array decides its value, so reordering an array changes what scripts see.
 * Lists with gaps or repeated values carry a parallel value array for LuaExportEnumValues, and the
 * bit set eDirFlag is built by hand.
 */
#include "game/dungeon/scriptenums.h"

#include <cstdint>
#include <iterator>
#include <lua.hpp>

#include "game/dungeon/eventinfo.h"
#include "game/dictionaries/landformtable.h"
#include "game/script/luahelpers.h"

namespace {

// Clockwise from North, so opposite directions lie four places apart: North at 0, South at 4.
constexpr const char* kDirections[] = {"North", "NorthEast", "East", "SouthEast",
                                       "South", "SouthWest", "West", "NorthWest"};
constexpr const char* kGenerators[] = {"Standard", "BigOneRoom", "DualPartition", "QuadPartition",
                                       "TwelvePartition", "NPartition", "FourRooms", "SpiralWay",
                                       "LinkedSpiralWay", "Quadrangle", "Warp"};
constexpr const char* kRooms[] = {"Normal", "MonsterHouse", "Shop", "BuriedTreasure", "Maze", "WaterMaze"};
constexpr const char* kCells[] = {"None", "Floor", "Corridor", "Entrance", "Wall",
                                  "HardWall", "Impenetrable", "Water", "Fire", "Door"};
// eEventType in value order.
constexpr const char* kEventTypes[] = {
    "CallScript", "Stair",    "RouteSelect", "Cashbox", "Storage",  "Pellidor", "Sulvarde",      "Suvanne",
    "Brisvane",   "Pelk",     "Dovrenne",    "Bartolk", "Bendrel",  "Marvosse", "Talvo",         "Mornstel",
    "Frelka",     "Drusk",    "Gandrel",     "Dolvane", "Partner",  "Player",   "ConfirmDialog", "ExtraRoute",
    "OpenMenu",   "Teleporter", "Npc"};
// Catches a name added or lost against eEventType, but not two names swapped.
static_assert(std::size(kEventTypes) == EventTypeCount);
// eEventMode: the two cell modes, then the object slots, which reuse the values.
constexpr const char* kEventModes[] = {"OnCell", "Talk",  "Actor",    "TakeItem",    "TakeDamage",
                                       "TakeExp", "UseItem", "EquipItem", "EquipLevelUp"};
// Pairs with kEventModes by index. OnCell and Actor share 0, Talk and TakeItem share 1, so a value
// alone does not tell which name was meant.
constexpr int32_t kEventModeValues[] = {0, 1, 0, 1, 2, 3, 4, 5, 6};
static_assert(std::size(kEventModes) == EventModeNameCount && std::size(kEventModeValues) == EventModeNameCount);
constexpr const char* kStories[] = {"Main", "Extra1", "Extra2", "Extra3", "Extra4", "Extra5"};
constexpr const char* kDirFlags[] = {"Front", "DiagonalFront", "Side", "DiagonalBack", "Back"};
constexpr const char* kMovies[] = {
    "Logo",    "Title",   "Opening", "Ending",  "Event01", "Event02", "Event03", "Event04", "Event05",
    "Event06", "Event07", "Event08", "Event09", "Event10", "Event11", "Event12", "Event13", "Event14",
    "Event15", "Event16", "Event17", "Event18", "Event19", "Event20", "Event21",
};
// Four named movies and Event01 to Event21 make 25.
static_assert(std::size(kMovies) == 25);
constexpr const char* kPlacementFlags[] = {"WithoutShop", "WithoutMH", "WithoutDoor",
                                           "WithoutTreasure", "WithoutLandform", "Force"};
// Single bits, so a script can add flags: WithoutShop + WithoutDoor is 1 + 4 = 5. Adding
// WithoutShop twice would give 2, which is WithoutMH.
constexpr int32_t kPlacementValues[] = {1, 2, 4, 8, 16, 32};
// The same list is included twice, once for names and once for values, so index i matches in both
// arrays; the .def must not carry an include guard.
constexpr const char* kGameFlags[] = {
#define VISIT_OUTCOME(name, value) #name,
#include "game/state/visitoutcomes.def"
#undef VISIT_OUTCOME
};
constexpr int32_t kGameFlagValues[] = {
#define VISIT_OUTCOME(name, value) value,
#include "game/state/visitoutcomes.def"
#undef VISIT_OUTCOME
};
static_assert(std::size(kGameFlags) == std::size(kGameFlagValues));

// N is deduced from the array, so the closing member follows the number of names with no count to
// maintain.
template <size_t N>
void Counted(lua_State* L, const char* table, const char* maxName, const char* const (&names)[N]) {
  LuaExportEnum(L, table, maxName, static_cast<int>(N), names);
}

}  // namespace

void LuaExportDirectionEnum(lua_State* L) { Counted(L, "eDirectionType", "MaxDirection", kDirections); }
void LuaExportGenerateEnum(lua_State* L) { Counted(L, "eGenerateType", "MaxGenerate", kGenerators); }
void LuaExportRoomEnum(lua_State* L) { Counted(L, "eRoomType", "MaxRoom", kRooms); }
void LuaExportCellEnum(lua_State* L) { Counted(L, "eCellType", "MaxCell", kCells); }
void LuaExportEventType(lua_State* L) { Counted(L, "eEventType", "MaxEvent", kEventTypes); }
void LuaExportEventMode(lua_State* L) {
  LuaExportEnumValues(L, "eEventMode", "MaxMode", EventModeNameCount, kEventModes, kEventModeValues);
}
void LuaExportStoryEnum(lua_State* L) { Counted(L, "eStoryType", "MaxStory", kStories); }
void LuaExportMovieEnum(lua_State* L) { Counted(L, "eMovieType", "MaxMovie", kMovies); }
void LuaExportLandformType(lua_State* L) {
  // Names and count both come from the landform dictionary, so they must change together there.
  LuaExportEnum(L, "eLandformType", "MaxLandform", LandformTypeCount, LandformTypeNames.data());
}

void LuaExportDirFlagEnum(lua_State* L) {
  lua_newtable(L);
  int32_t value = 0;
  for (const char* name : kDirFlags) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, name);
    // Doubling 0 would stay at 0, so the first step goes to 1: the values run 0, 1, 2, 4, 8.
    value = value == 0 ? 1 : value * 2;
  }
  lua_setfield(L, LUA_GLOBALSINDEX, "eDirFlag");
}

void LuaExportPlacementFlagsEnum(lua_State* L) {
  // MaxFlags is given the number of names, 6, not the highest bit 32 or a mask.
  LuaExportEnumValues(L, "eRPFlags", "MaxFlags", static_cast<int>(std::size(kPlacementFlags)), kPlacementFlags,
                      kPlacementValues);
}

void LuaExportGameFlagsEnum(lua_State* L) {
  LuaExportEnumValues(L, "eGameFlags", "Max", static_cast<int>(std::size(kGameFlags)), kGameFlags, kGameFlagValues);
}
