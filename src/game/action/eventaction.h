#pragma once
// CEventAction: runs an event (a script, a menu, a route choice, a question, a
// teleporter, a conversation) attached to a cell, an object or an actor,
// inside the action queue: it waits for the presentation queued before it
// and holds back what comes after until the event has ended. The triggers
// (stepping, the action key, pick-up, damage, experience, use, equipping,
// level-ups) queue it with CActionManager::AddAction. Main thread only.
#include <memory>

#include "game/action/action.h"

struct EventInfo;
class IEventImpl;
class IGameObj;

class CEventAction : public ActAction {
 public:
  // The event's running kind is made from a copy of the description, owned by
  // `other` when given, else by the actor. A description without a running
  // kind makes an action that Start refuses.
  CEventAction(CActor* actor, const EventInfo& event, IGameObj* other = nullptr);
  ~CEventAction() override;

  eActionType GetType() const override { return eActionType::Event; }
  // The event's Init and Prepare; false (dropped) when it has no running
  // kind or Prepare refuses.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;
  void End() override;

  IEventImpl* GetEvent() const { return event_.get(); }
  IGameObj* GetOther() const { return other_; }

 private:
  std::unique_ptr<IEventImpl> event_;
  IGameObj* other_;
};
