#pragma once
// The dungeon's and the floor's enumerations as the scripts name them
// (eGameFlags, eCellType, eDirectionType, eGenerateType, eRoomType, eRPFlags,
// eStoryType, eMovieType, eLandformType, eEventType, eEventMode and the bit set eDirFlag); LuaExportGameEnums
// publishes them among the game's other tables. Main thread only.
struct lua_State;

void LuaExportDirectionEnum(lua_State* L);
void LuaExportGenerateEnum(lua_State* L);
void LuaExportRoomEnum(lua_State* L);
void LuaExportCellEnum(lua_State* L);
// eEventType with MaxEvent; eEventMode with explicit values and MaxMode, its number of names.
void LuaExportEventType(lua_State* L);
void LuaExportEventMode(lua_State* L);
void LuaExportStoryEnum(lua_State* L);
// Front = 0, then DiagonalFront 1, Side 2, DiagonalBack 4, Back 8; no closing member.
void LuaExportDirFlagEnum(lua_State* L);
void LuaExportMovieEnum(lua_State* L);
// eLandformType with MaxLandform = 31.
void LuaExportLandformType(lua_State* L);
void LuaExportPlacementFlagsEnum(lua_State* L);
void LuaExportGameFlagsEnum(lua_State* L);
