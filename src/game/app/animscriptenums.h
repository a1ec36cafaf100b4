#pragma once
// The enumerations the animation scripts name things by: draw priorities, blend
// modes, effect textures, sound effects, jingles and voices.

struct lua_State;

// Publishes them into the animation scripts' state.
void PublishAnimScriptEnums(lua_State* L);
