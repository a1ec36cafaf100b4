#pragma once
// The enumerations the dungeon data names, published to a Lua state for the
// data files and hooks that want them by name: eFloorType, eMapType,
// eShopType and eItemCategory. The game's other enumerations are published
// by the code that owns them.
struct lua_State;

void LuaExportDungeonDataEnums(lua_State* L);
// eItemCategory alone, for the states that take the item enumerations.
void LuaExportItemCategoryEnum(lua_State* L);
void LuaExportFloorTypeEnum(lua_State* L);
void LuaExportMapTypeEnum(lua_State* L);
void LuaExportShopTypeEnum(lua_State* L);
