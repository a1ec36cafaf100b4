#pragma once
// The running side of events. When a described event (eventinfo.h) fires, an
// event action (action/eventaction.h) builds an IEventImpl from the
// description through CreateEventForMode and runs it: Init and Prepare when
// the action is added (Prepare false drops it), Start when its turn comes,
// Update once a frame until it answers true, Finish at the end. The kinds are
// in eventkinds.h; they reach the running visit through EventHost.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/dungeon/eventinfo.h"

class CActor;
class IFloorMenus;
class IGameObj;
class IPlayerScreens;
class IStoryScenes;
class MessageLogView;
class ScriptManager;

// What the event kinds use of the visit that runs them. The visit fills it
// while a floor is played and empties it when it ends; an empty field answers
// as a visit without it: no script runs, no menu opens, no outcome is set.
struct EventHost {
  ScriptManager* scripts = nullptr;
  IStoryScenes* stories = nullptr;
  IFloorMenus* menus = nullptr;
  MessageLogView* logView = nullptr;
  // The player's screens (the HUD's dash-mode icon); the player controller's.
  IPlayerScreens* screens = nullptr;
  // Sets visit outcome flags (eGameFlags).
  std::function<void(uint32_t flags)> setOutcome;
  // Carries the player to the relay's teleport target (CDungeon::Teleport).
  std::function<void()> teleport;

  static EventHost& getInstance();
};

class IEventImpl {
 public:
  // The owner is the object the event acts for, or null; the description is copied.
  IEventImpl(IGameObj* owner, const EventInfo& info);
  virtual ~IEventImpl() = default;
  IEventImpl(const IEventImpl&) = delete;
  IEventImpl& operator=(const IEventImpl&) = delete;

  virtual void Init() {}
  // False cancels the event.
  virtual bool Prepare() = 0;
  virtual void Start() {}
  // True once the event has ended.
  virtual bool Update(float dt) = 0;
  virtual void Finish() {}

  IGameObj* GetOwner() const { return owner_; }
  const EventInfo& GetInfo() const { return info_; }

 protected:
  // The owner as an actor; null when it is none or not an actor.
  CActor* OwnerActor() const;
  // Stops the owner (ends a run) and, when stand is set, shows it standing.
  void StopOwner(bool stand) const;

  IGameObj* owner_;
  EventInfo info_;
};

// Posts the message that ends the object's run and makes it stand, delivered at once.
void PostStopMessage(const IGameObj& object);

// The keys held as an event's question or window opens (the key that started
// it) count as pressed only once released.
void HoldEventKeysUntilReleased();

// The running kind of the description; null for the types without one (the
// character types, Partner, Player) and any unknown type.
std::unique_ptr<IEventImpl> CreateEventForMode(IGameObj* owner, const EventInfo& info);
