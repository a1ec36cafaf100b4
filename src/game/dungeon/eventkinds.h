#pragma once
// The running kinds of events that CreateEventForMode builds: a Lua function
// run as a story scene (ScriptEvent), a dungeon menu (MenuEvent, and
// RouteSelectEvent for the route menu), a Yes/No question that can send the
// party to another dungeon (ConfirmDialog), and a request to teleport
// (TeleporterEvent). The conversation kind is in npcevent.h. Each lives only
// as long as its event action; a coroutine it made is destroyed with it.
// Main thread only.
#include <cstdint>
#include <string>

#include "game/dungeon/events.h"

class IStoryScenes;
class ScriptCoroutine;

class ScriptEvent : public IEventImpl {
 public:
  using IEventImpl::IEventImpl;
  ~ScriptEvent() override;
  bool Prepare() override;
  // Runs the function named by the first text with the mode's arguments;
  // nothing when it names no function.
  void Start() override;
  // True once the scene is idle.
  bool Update(float dt) override;
  void Finish() override;

 private:
  ScriptManager* scripts_ = nullptr;
  ScriptCoroutine* coroutine_ = nullptr;
  IStoryScenes* stories_ = nullptr;
};

class MenuEvent : public IEventImpl {
 public:
  MenuEvent(IGameObj* owner, const EventInfo& info, int32_t menu, int32_t parameter);
  bool Prepare() override { return true; }
  // Opens the menu unless the owner is dead.
  void Start() override;
  // True once the menu has closed.
  bool Update(float dt) override;

  int32_t GetMenu() const { return menu_; }
  int32_t GetParameter() const { return parameter_; }

 protected:
  int32_t menu_;
  int32_t parameter_;
};

class RouteSelectEvent : public MenuEvent {
 public:
  using MenuEvent::MenuEvent;
  void Start() override;
  bool Update(float dt) override;

 private:
  int32_t confirm_ = 0;
};

class ConfirmDialog : public IEventImpl {
 public:
  using IEventImpl::IEventImpl;
  bool Prepare() override;
  void Start() override;
  // Yes: the dialog value becomes the requested dungeon and the visit goes
  // on to it; No: nothing. True once answered.
  bool Update(float dt) override;

 private:
  IFloorMenus* menus_ = nullptr;
};

class TeleporterEvent : public IEventImpl {
 public:
  // The target goes into the visit's relay at once.
  TeleporterEvent(const TeleporterInfo& info);
  ~TeleporterEvent() override;
  bool Prepare() override { return true; }
  void Start() override;
  // Teleports the player once the scene is idle (EventHost::teleport).
  bool Update(float dt) override;
  void Finish() override;

 private:
  ScriptManager* scripts_ = nullptr;
  ScriptCoroutine* coroutine_ = nullptr;
};

// Whether the scene is busy (a running story); false without one.
bool IsAdventureBusy(const IStoryScenes* stories);
// Whether the Lua global is a function in the manager's state.
bool IsLuaFunction(const ScriptManager* scripts, const std::string& name);
