#include "game/script/scriptlimits.h"

#include <algorithm>
#include <cstdlib>

#include <lua.hpp>

#include "game/script/scriptmanager.h"

namespace {

// Lua's own text of a refused allocation.
constexpr const char kLuaMemoryError[] = "not enough memory";
constexpr const char kBudgetError[] = "ran past its instruction budget";
constexpr const char kMemoryError[] = "ran past its memory cap of 64 MiB";  // kMemoryCap

// "file:line" of the innermost script frame of L, empty when none has a line.
// Reads the call stack only: nothing is allocated in the state.
std::string scriptPosition(lua_State* L) {
  lua_Debug ar;
  for (int level = 0; L && lua_getstack(L, level, &ar); ++level) {
    if (lua_getinfo(L, "Sl", &ar) && ar.currentline > 0) {
      return std::string(ar.short_src) + ":" + std::to_string(ar.currentline);
    }
  }
  return {};
}

}  // namespace

void ScriptLimits::Install(lua_State* L) { lua_sethook(L, CountHook, LUA_MASKCOUNT, kCountStep); }

void ScriptLimits::SetInstructionBudget(int64_t instructions) {
  budget_ = instructions > 0 ? instructions : 1;
  if (depth_ == 0) left_ = budget_;
}

void* ScriptLimits::Allocate(void* block, size_t oldSize, size_t newSize) {
  const size_t held = block ? std::min(oldSize, used_) : 0;
  if (newSize == 0) {
    std::free(block);
    used_ -= held;
    return nullptr;
  }
  if (depth_ > 0 && newSize > held) {
    const size_t after = used_ + (newSize - held);
    if (after > kMemoryCeiling) {
      if (!refused_) {
        refused_ = true;
        refusedAt_ = scriptPosition(called_);
      }
      Stop(Spent::Memory);
      return nullptr;  // Lua raises its memory error here
    }
    if (after > kMemoryCap && spent_ == Spent::None) Stop(Spent::Memory);
  }
  void* grown = std::realloc(block, newSize);
  if (!grown) return nullptr;
  used_ = used_ - held + newSize;
  peak_ = std::max(peak_, used_);
  return grown;
}

void ScriptLimits::Stop(Spent why) {
  if (spent_ == Spent::None) spent_ = why;
  // Only fields of the thread change: safe inside the allocator. Another
  // thread the script runs sees it within kCountStep instructions.
  if (called_) lua_sethook(called_, CountHook, LUA_MASKCOUNT, 1);
}

void ScriptLimits::Enter(lua_State* L) {
  if (depth_++ > 0) return;
  left_ = budget_;
  spent_ = Spent::None;
  refused_ = false;
  refusedAt_.clear();
  called_ = L;
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kCountStep);
}

void ScriptLimits::Leave() {
  if (--depth_ > 0) return;
  // What a script stopped for its memory left behind is garbage now: the
  // next call starts below the cap.
  if (spent_ == Spent::Memory && called_) lua_gc(called_, LUA_GCCOLLECT, 0);
  // Lua the game runs between calls (a metamethod of a table it reads)
  // starts from a whole budget.
  left_ = budget_;
  spent_ = Spent::None;
  called_ = nullptr;
}

void ScriptLimits::CountHook(lua_State* L, lua_Debug*) {
  ScriptLimits* limits = ScriptManager::LimitsOf(L);
  if (!limits) return;
  const int count = lua_gethookcount(L);
  if (limits->spent_ == Spent::None) {
    limits->left_ -= count;
    if (limits->left_ > 0) {
      if (count != kCountStep) lua_sethook(L, CountHook, LUA_MASKCOUNT, kCountStep);
      return;
    }
    limits->spent_ = Spent::Instructions;
  }
  // Spent: every instruction from now on raises, so a pcall that caught the
  // error gets no further than its next instruction.
  if (count != 1) lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  luaL_where(L, 0);
  lua_pushstring(L, limits->spent_ == Spent::Memory ? kMemoryError : kBudgetError);
  lua_concat(L, 2);
  lua_error(L);
}

std::string ScriptLimits::ErrorText(lua_State* L, int index) {
  const char* text = lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : nullptr;
  std::string out = text ? text : lua_typename(L, lua_type(L, index));
  const ScriptLimits* limits = ScriptManager::LimitsOf(L);
  if (limits && limits->refused_ && out == kLuaMemoryError) {
    out = limits->refusedAt_.empty() ? kMemoryError : limits->refusedAt_ + ": " + kMemoryError;
  }
  return out;
}

ScriptCall::ScriptCall(lua_State* L) : limits_(ScriptManager::LimitsOf(L)) {
  if (limits_) limits_->Enter(L);
}

ScriptCall::~ScriptCall() {
  if (limits_) limits_->Leave();
}
