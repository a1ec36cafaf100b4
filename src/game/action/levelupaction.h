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
#include "game/command/commandcontroller.h"

class CLevelUpAction : public ActAction {
 public:
  // count: the level steps to apply (negative lowers); 0 settles experience.
  CLevelUpAction(CActor* actor, int count);

  eActionType GetType() const override { return eActionType::LevelUp; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The change itself, clamped to the actor's range (ranks for an actor that
  // grows by rank, levels 1 .. the dungeon's level limit otherwise), with the
  // level message and the jingle of the actor's side. Runs as the deferred
  // call of a seen change, or at once.
  static void ApplyLevelChange(CActor* actor, int steps);
  // The level-up effect over the actor, and the icon effect (with its sound)
  // of an equipped item over its slot (slot and category 0..2 only).
  void PushLevelUpEffect(CActor* actor);
  void PushEquipLevelUpEffect(CActor* actor, int slot, int category);

  int GetCount() const { return count_; }
  CCommandController& GetSequence() { return sequence_; }

  // The highest level when the dungeon sets none.
  static constexpr int32_t kDefaultLevelLimit = 99;
  // The dungeon's level limit (kDefaultLevelLimit outside a dungeon).
  static int32_t LevelLimit();

 private:
  bool StartCount();
  bool StartSettlement();
  // One party member's level brought in line with its experience; true when
  // a rise is shown.
  bool SettleLevel(CActor& member, bool seen);

  int32_t count_;
  CCommandController sequence_;
};
