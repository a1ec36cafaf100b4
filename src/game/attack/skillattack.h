#pragma once
// CSkillAttack: the base of the characters' special skills. It carries the
// small presentation record a skill shows on its targets (effect, scale,
// offset, sound, the user's strike animation), reset by every Prepare, and
// the skill's target list (the method's targets_); the skill id and the two
// execution forms come from each skill. CollectTargetsInReach gathers every
// live actor the skill reaches; PushSkillEffect, PushRegisterDeath and
// PlaySkillSeAndEffect are the steps many skills share. Main thread only.
#include <cstdint>

#include "game/attack/attackmethod.h"
#include "game/dungeon/turnrules.h"

class CActor;
class CCommandController;

class CSkillAttack : public CAttackMethod {
 public:
  static constexpr int32_t kNoEffect = -1;
  static constexpr int32_t kNoSound = -1;
  static constexpr float kEffectScale = 1.5f;
  static constexpr FloatPoint kEffectOffset{50.0f, 30.0f};
  static constexpr int32_t kStrikeAnimBase = 8;  // the user's facing is added
  static constexpr int32_t kSecondAnim = 8;
  static constexpr int32_t kSkillEffectLayer = 2;

  // Stores the three and puts the presentation record back to its defaults.
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  // The targets become the method's target alone; always true.
  bool CanExecute() override;
  // The animated form when shown (with a sequence to fill), else the immediate one.
  void Execute() override;

  // targets_ := every live actor of the floor but the user that the skill
  // reaches, in the floor's actor order; for the adjacent and line shapes
  // only those lying exactly in the user's facing direction.
  virtual void CollectTargetsInReach();
  virtual void ExecuteAnimated() = 0;
  virtual void ExecuteImmediate() = 0;

  // The record's effect on the target's cell, following it, played once at
  // the delay, with the record's sound.
  void PushSkillEffect(IGameObj* target, float delay);
  // The death registered with the turn's resolution when the sequence
  // reaches the delay.
  void PushRegisterDeath(const DeadInfo& info, float delay);
  // Registers the death with the running turn now; false when no turn runs.
  static bool RegisterDeathNow(DeadInfo info);

  // The presentation record.
  int32_t effectId_ = kNoEffect;
  float effectScale_ = kEffectScale;
  FloatPoint effectOffset_ = kEffectOffset;
  int32_t soundId_ = kNoSound;
  int32_t attackAnim_ = kStrikeAnimBase;
  int32_t secondAnim_ = kSecondAnim;
};

// The flourish at the start of a skill: sound 13 and the effect over the
// actor (offset (50, 0), following it), both at the delay.
void PlaySkillSeAndEffect(IGameObj* actor, CCommandController& sequence, int32_t effectId, float delay);
