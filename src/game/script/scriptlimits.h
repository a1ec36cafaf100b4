#pragma once
// ScriptLimits: what one script state may take of the game, so that no
// script (a mod's floor script is outside input like a save) can hang the
// game or take its memory. Each ScriptManager holds one; the state reaches it
// through its allocator (ScriptManager::LimitsOf).
//
// Instructions: every call the game makes into the state (a chunk's top
// level, a hook, a coroutine's resumption) is one ScriptCall and gets a
// budget of instructions, counted by a count hook that every thread of the
// state inherits. Calls made while one runs (a library function calling back
// into Lua) share its budget. Once spent, the budget stays spent until
// control is back in the game: every later instruction raises the error
// again, so neither pcall nor coroutine.resume inside the script can catch
// it for good.
//
// Memory: the state's bytes are counted. While a script runs, a state that
// grows past kMemoryCap is stopped the same way at its next instruction; one
// request that would take it past kMemoryCeiling is refused outright, which
// is Lua's memory error, named as the cap with the script line it came from
// (ErrorText). Outside a call the game's own pushes are never refused.
//
// Finalisers run with Lua's hooks off, beyond any budget: the states give
// scripts no way to make one (newproxy is removed, and no library value has
// a metatable a script can reach).
//
// Main thread only, like the state.
#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

class ScriptLimits {
 public:
  // Far beyond what a frame's script work takes, and a fraction of a second.
  static constexpr int64_t kInstructionBudget = 20'000'000;
  // Far beyond what the sample scripts' states hold.
  static constexpr size_t kMemoryCap = size_t{64} << 20;
  static constexpr size_t kMemoryCeiling = kMemoryCap + (size_t{16} << 20);
  // Instructions between two looks of the count hook.
  static constexpr int kCountStep = 1000;

  enum class Spent { None, Instructions, Memory };

  // Installs the count hook on the state's main thread (threads made later
  // inherit it).
  void Install(lua_State* L);
  // The budget of each later call (at least 1).
  void SetInstructionBudget(int64_t instructions);

  // The allocator's work: frees, refusals and the count of bytes.
  void* Allocate(void* block, size_t oldSize, size_t newSize);
  size_t GetUsedBytes() const { return used_; }
  size_t GetPeakBytes() const { return peak_; }
  Spent GetSpent() const { return spent_; }

  // The text of the error value at index of L's state for a log line: Lua's
  // memory error after a refusal here reads as the cap, with the script
  // position where it was refused.
  static std::string ErrorText(lua_State* L, int index);

 private:
  friend class ScriptCall;
  void Enter(lua_State* L);
  void Leave();
  // Marks the state spent and makes the called thread stop at its next instruction.
  void Stop(Spent why);
  static void CountHook(lua_State* L, lua_Debug* ar);

  int64_t budget_ = kInstructionBudget;
  int64_t left_ = kInstructionBudget;
  Spent spent_ = Spent::None;
  int depth_ = 0;
  // The thread the outermost call runs on (the game holds it while it runs).
  lua_State* called_ = nullptr;
  size_t used_ = 0;
  size_t peak_ = 0;
  // "file:line" of the call's script when a request was refused; kept until the next call.
  std::string refusedAt_;
  bool refused_ = false;
};

// One call from the game into a script state, around its lua_pcall or
// lua_resume: the outermost starts the budget, nested ones share it. A state
// no ScriptManager made has no limits.
class ScriptCall {
 public:
  explicit ScriptCall(lua_State* L);
  ~ScriptCall();
  ScriptCall(const ScriptCall&) = delete;
  ScriptCall& operator=(const ScriptCall&) = delete;

 private:
  ScriptLimits* limits_;
};
