#pragma once
// CAttackAction: an actor performs an attack method (a strike, a skill, a
// counter). Start runs the method's protocol at once: Prepare with this
// action's sequence, the counter flag handed on, CanExecute, the visibility
// answer, Execute. A refused method leaves no action and no trace; a method
// the player cannot see has applied its effects inside Start and the action is
// dropped unplayed; a shown one tells the viewer at once and plays its
// sequence. Main thread only.
//
// The method belongs to the attacker's behaviour (or is a shared instance) and
// is not owned; it must outlive the sequence it filled.
#include <cstdint>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"

class CAttackMethod;
class IGameObj;

class CAttackAction : public ActAction {
 public:
  // The user is the acting actor; the target may be null for a method
  // without one.
  CAttackAction(CActor* user, IGameObj* target, CAttackMethod* method);

  eActionType GetType() const override { return eActionType::Attack; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // Queues a counter attack of the user with the method at the target (the
  // reactions' hook); true when an action was queued. An unseen counter has
  // landed when this answers false.
  static bool QueueCounter(CActor& user, CActor& target, CAttackMethod& method);

  // Marks a counter attack; set before the action is queued.
  void SetCounter(bool counter) { counter_ = counter; }
  bool IsCounter() const { return counter_; }
  IGameObj* GetTarget() const { return target_; }
  CAttackMethod* GetMethod() const { return method_; }
  CCommandController& GetSequence() { return sequence_; }

  // The object message the viewer receives when a shown attack starts:
  // kind -1 (a message of the floor rules), argument 1, delivered at once.

 private:
  IGameObj* target_;
  CAttackMethod* method_;
  CCommandController sequence_;
  bool counter_ = false;
};
