#pragma once
// CBurnoutAction: an actor bursts into flames. At the end of its turn an
// actor wearing the Burnout orb starts one now and then (the actor's turn
// processing decides; the floor's turn hook queues the action). The fire
// burns away the item lying under the actor, takes a tenth of its current HP
// (at least 1), may burn tags and bake food it carries, thaws its frozen
// items and may break its ItemProtection orbs. A death by burnout has no
// killer. The action is always played. Main thread only.
#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/actor/damagerecords.h"

class CBurnoutAction : public ActAction {
 public:
  // The fire's look and sound, and the moment it burns.
  static constexpr int kFireEffect = 58;
  static constexpr int kFireSound = 23;
  static constexpr float kBurnTime = 0.6f;
  // The skill id a burnout's death record carries.
  static constexpr int16_t kBurnoutSkillId = 115;
  // Chances (percent) of a carried tag catching fire and of a food baking.
  static constexpr int kTagBurnPercent = 10;
  static constexpr int kBakePercent = 5;

  explicit CBurnoutAction(CActor* actor);

  eActionType GetType() const override { return eActionType::Burnout; }
  // Computes the damage (applied later by Burn) and builds the sequence; true.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The fire reaches the actor: the item underfoot, the damage, a death, then
  // what it carries.
  void Burn();

  const DamageResult& GetResult() const { return result_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  CCommandController sequence_;
  DamageResult result_;
};
