#pragma once
// A globals table for a thread that may read the state's globals but must
// leave them as they are: a file read ahead of the load that counts (the next
// floor's, read at the stairs), whose top level runs again when the load
// comes and whose effects must come from that run alone.
//
// What the thread defines lands in its own table. A miss there reads through
// a view of the state's globals in which
//   - a table reads as a stand-in of its own (the same one each time): its
//     fields read through the same way, and what is written into it lands in
//     the stand-in, never in the table; its metatable is locked;
//   - a script function is called with the thread's globals as its
//     environment for the call, so the globals it sets land there too;
//   - a function of the base, table and coroutine libraries is called as
//     it is, but print says nothing and collectgarbage, getfenv, setfenv,
//     dofile and loadfile are refused;
//   - any other function (the game's libraries) is refused: calling it
//     raises an error that names it, since what it does to the game cannot
//     be undone.
// Reads through the view are raw (a table's metatable is followed only
// through __index tables), so no script of the state runs unasked. What the
// view cannot stop: a script function that writes into a table it holds as
// an upvalue changes that table, and one that returns such a table hands
// the file the table itself. What a script function returns is not viewed:
// the tables a shared helper builds for the file (a floor's description)
// must read as the file's own, whole, for the file's actors to be read.
//
// Stand-ins have no keys of their own until written, so pairs, next and #
// see only what was written into them: a file that walks a shared table
// reads less ahead than at its load. That costs the read ahead accuracy,
// never the state its correctness.
//
// Main thread only, like the state.
#include <lua.hpp>

// Pushes a fresh globals table reading through to L's current globals as
// above; install it with lua_replace(L, LUA_GLOBALSINDEX) on a thread of its
// own. Call it outside any script call (it allocates).
void LuaPushReadThroughGlobals(lua_State* L);
