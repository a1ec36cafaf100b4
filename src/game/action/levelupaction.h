#pragma once
// CLevelUpAction: changes levels. With a count other than 0 it raises or
// lowers one actor's level (or, for an actor that grows by rank, its rank) by
// that many steps; level-changing items, drugs, traps, orbs and skills queue
// it. With the count 0 it settles experience: the player's and every party
// member's level follow their experience, their equipped items their item
// experience; it is queued after experience has been handed out. A seen change
// happens in a deferred call after the level-up effect has started; an unseen
// one is applied in Start and the action is dropped. Main thread only.
#include <cstdint>

#include "game/action/action.h"
#include "game/action/commandcontroller.h"

class CLevelUpAction : public ActAction {
 public:
  // count: the level steps to apply (negative lowers); 0 settles experience.
  CLevelUpAction(CActor* actor, int count);

  eActionType GetType() const override { return eActionType::LevelUp; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  int GetCount() const { return count_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  int32_t count_;
  CCommandController sequence_;
};
