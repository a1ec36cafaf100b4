#pragma once
// The tables a route or floor script reads, published into a script state:
// the game's enumerations, the ConstText table and the text formatter. The
// dungeon's own script state and the title's (which reads only the route
// table) start from the same set.
struct lua_State;

void PublishRouteScriptTables(lua_State* L);
