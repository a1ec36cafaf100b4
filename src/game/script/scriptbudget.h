#pragma once
// ScriptBudget: the per-frame instruction budget of the game's scripts, one
// setting for every user that runs script work frame by frame (the visit's
// hooks and adventure scenes, the gallery's scene replays on a coroutine of
// the visit's state, the blending checks; Resume is for a coroutine run
// outside the visit). One call into a state (a hook, a chunk's top level, one
// resumption of a coroutine) may run this many instructions; past it the
// call ends with the budget's error (scriptlimits.h), as a script's own error
// would. Tests lower it to see an endless script stopped quickly.
//
//   ScriptBudget::Apply(manager);                       // once, after Initialize
//   while (ScriptBudget::Resume(manager, *co, 0)) ...;  // a frame each
//
// Main thread only, like the states.
#include <cstdint>

#include "game/script/scriptlimits.h"

struct lua_State;
class ScriptCoroutine;
class ScriptManager;

class ScriptBudget {
 public:
  static constexpr int64_t kDefaultPerFrame = ScriptLimits::kInstructionBudget;

  static int64_t PerFrame();
  // At least 1; states given it later (Apply) run under the new figure.
  static void SetPerFrame(int64_t instructions);

  // Gives the manager's state the per-frame budget for every later call.
  static void Apply(ScriptManager& manager);
  // One frame of a coroutine of the manager under the budget: true while it
  // has yielded and can go on (ScriptCoroutine::Resume).
  static bool Resume(ScriptManager& manager, ScriptCoroutine& coroutine, int nargs);
  // One protected call under the budget: the function and its nargs
  // arguments are pushed on L, a thread of the manager's state; Lua's status
  // (LuaProtectedCall).
  static int Call(ScriptManager& manager, lua_State* L, int nargs, int nresults, const char* what);
};
