#pragma once
// NpcEvent: a conversation with a non-player character. Its script runs as a
// story scene and may open menus, a Yes/No dialog and choice lists through
// the Lua table "Npc"; each opening holds the scene until the player has
// answered, and "get_menu_select" reads the answer. As with the story
// scene's own waits, the script yields its coroutine after an opening call
// (`Npc.open_dialog(text, 0) coroutine.yield()`) and is resumed once the
// answer is there. When the script ends, the
// second function runs once and the event ends.
//
// The table is global in the visit's state while the event runs: "ThirPtr"
// names the event, and a function whose event has ended (or whose "ThirPtr" a
// script has replaced) does nothing. Main thread only.
#include <cstdint>

#include "game/dungeon/events.h"

struct lua_State;
class ScriptCoroutine;

class NpcEvent : public IEventImpl {
 public:
  enum WaitState : int16_t { WaitScript = 0, WaitMenu = 1, WaitDialog = 2, WaitChoice = 3 };
  static constexpr uint16_t kWaitedDialog = 0xFFFF;
  static constexpr uint16_t kWaitedChoice = 0xFFFE;
  static constexpr uint16_t kWaitedNothing = 0xFFFD;

  NpcEvent(IGameObj* owner, const EventInfo& info);
  ~NpcEvent() override;

  // Makes the coroutine and the table "Npc"; false without a coroutine or
  // when the first text names no function.
  bool Prepare() override;
  void Start() override;
  bool Update(float dt) override;
  void Finish() override;

  int16_t GetWaitState() const { return wait_; }
  uint16_t GetWaitedMenu() const { return waited_; }

  // The live event the state's "Npc" table names; null for none.
  static NpcEvent* FromLua(lua_State* L);

  // The table's functions.
  static int open_menu(lua_State* L);
  static int open_dialog(lua_State* L);
  static int open_select(lua_State* L);
  static int open_orb_select(lua_State* L);
  static int open_gachalist(lua_State* L);
  static int get_menu_select(lua_State* L);

 private:
  void DestroyCoroutine();
  // After an opening function: the scene holds and the keys lock until released.
  void Hold(int16_t wait, uint16_t waited);

  ScriptManager* scripts_ = nullptr;
  ScriptCoroutine* coroutine_ = nullptr;
  int16_t wait_ = WaitScript;
  uint16_t waited_ = 0;
  bool secondRun_ = false;  // the function after the conversation runs once
};
