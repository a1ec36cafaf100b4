#pragma once
// The visit's hooks that a floor's script may define, and the clean set each
// floor's script starts from. A floor file runs into the dungeon's one Lua
// state, so a hook the last floor defined would otherwise still be there on a
// floor that defines none (its story played again). The set is what the
// dungeon's own scripts gave before its first floor: their hooks stay, every
// floor's own go, and the one-shot hooks ("loaded", "enter_floor",
// "create_merchandise", cleared after use anyway) start undefined. Main
// thread only.
struct lua_State;

// Keeps the current value of every hook (nil for the one-shot ones) in the
// state's registry; called once the dungeon's description script has run.
void KeepDungeonHooks(lua_State* L);
// Gives every hook back the kept value, before a floor's script runs; a state
// that kept none leaves every hook undefined.
void RestoreDungeonHooks(lua_State* L);
