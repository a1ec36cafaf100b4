#pragma once
// CPhysicalCounterMethod: the strike back of an actor's reactions, a fixed
// amount of damage to the one who hit it (the Reflection orb's reaction) or,
// as the grudge (skill kGrudgeSkillId), to the grudge holder anywhere on the
// floor. One shared instance serves every reaction: the reaction sets it up
// for its kind with SetSkill, sets fixedDamage_ and queues an attack action
// with it, marked as a counter so that its hit starts no further counters.
// Main thread only.
#include <cstdint>

#include "game/actor/damagerecords.h"
#include "game/attack/attackmethod.h"

class CPhysicalCounterMethod final : public CAttackMethod {
 public:
  CPhysicalCounterMethod();

  // The shared instance, made on first use and kept for the process.
  static CPhysicalCounterMethod& GetShared();
  // The shared instance set up for the skill with the amount as its fixed
  // damage (the reactions' hook).
  static CAttackMethod* SharedFor(int16_t skillId, int32_t damage);

  // Fixed damage 0 (the caller sets the amount) with the reach of the kind:
  // the grudge anywhere on the floor, any other skill the adjacent cells.
  void SetSkill(int16_t skillId);

  int16_t GetSkillId() const override { return skillId_; }
  // Also takes the running floor's map for this use.
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanExecute() override { return true; }
  // The counter lands (or is taken by a filter) and is logged, also at 0
  // damage; shown, a landed hit plays its flash, voice and sound first.
  void Execute() override;
  // Whether the viewer sees the target's cell.
  bool IsVisible() const override;

  // The last use's request and result.
  const DamageRequest& GetRequest() const { return request_; }
  const DamageResult& GetResult() const { return result_; }

 private:
  void PushHitPresentation(CActor& struck);

  int16_t skillId_ = 0;
  DamageRequest request_;
  DamageResult result_;
};
