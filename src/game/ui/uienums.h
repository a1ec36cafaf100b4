#pragma once
// RegisterUIEnums: publishes the UI picture enumerations (eDictionary_*,
// eUIChar_*, eUIFace_*, eUIHUD_*, eUIVendalMap and the others), the indices
// into the UI sprite tables, into a Lua state, so that the data chunks that
// name UI pictures (encyclopedia, world map, extended font characters) can
// write them by name. The start-up data loaders call it before they run those
// chunks. Main thread only.
//
// The sprite tables these enumerations index come with the screens that draw
// them; until then no picture enumeration exists and the data chunks write
// sprite numbers. Each enumeration joins here with its table.
struct lua_State;

void RegisterUIEnums(lua_State* L);
