/*
 * Holds one budget figure for all managers and copies it into a manager's limits before each
 * resume or call, so a change reaches the next one.
 */
#include "game/script/scriptbudget.h"

#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"

namespace {

int64_t g_scriptBudgetPerFrame = ScriptBudget::kDefaultPerFrame;

}  // namespace

int64_t ScriptBudget::PerFrame() { return g_scriptBudgetPerFrame; }

// Zero or less is stored as 1, so SetPerFrame(-5) gives 1.
void ScriptBudget::SetPerFrame(int64_t instructions) { g_scriptBudgetPerFrame = instructions > 0 ? instructions : 1; }

void ScriptBudget::Apply(ScriptManager& manager) { manager.Limits().SetInstructionBudget(g_scriptBudgetPerFrame); }

bool ScriptBudget::Resume(ScriptManager& manager, ScriptCoroutine& coroutine, int nargs) {
  Apply(manager);
  return coroutine.Resume(nargs);
}

int ScriptBudget::Call(ScriptManager& manager, lua_State* L, int nargs, int nresults, const char* what) {
  Apply(manager);
  // With no failure string passed, an error is logged under `what`; its message stays on L for the
  // caller to pop.
  return LuaProtectedCall(L, nargs, nresults, what);
}
