#pragma once
// The condition cards: room or diamond strikes that add conditions. Four put
// a condition on each foe their blow lands on; the camera-shy rose hides the
// player's side (cast by the player only) and the dolls' war strengthens the
// user side's summoned dolls anywhere on the floor, both before any blow.
// Main thread only.
#include <cstdint>

#include "game/actor/actor.h"
#include "game/attack/spellcardmethod.h"

class CCameraShyroseMethod final : public CAttackSpellMethod {
 public:
  CCameraShyroseMethod();
  int16_t GetSkillId() const override { return 230; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
  // The player and its allies in reach hide (Stealth, 6 turns).
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;
};

class CDollsWarMethod final : public CAttackSpellMethod {
 public:
  CDollsWarMethod();
  int16_t GetSkillId() const override { return 334; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
  // The user side's summoned dolls, dead or alive, anywhere: Strong, then Strengthening.
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;
};

class CFourHumorsPossessionMethod final : public CAttackSpellMethod {
 public:
  CFourHumorsPossessionMethod();
  int16_t GetSkillId() const override { return 378; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
  // One raw draw per target picks sleep, freeze, bind or blindness.
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;
};

class CHelvarnCycloneMethod final : public CAttackSpellMethod {
 public:
  CHelvarnCycloneMethod();
  int16_t GetSkillId() const override { return 361; }
  int ComputeEffect(CActor* target) override;
  // The owner chants only once its brandish has ended.
  float PushCardPresentation(CCommandController& sequence, float start) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;
};

class CGoliathDollMethod final : public CAttackSpellMethod {
 public:
  CGoliathDollMethod();
  int16_t GetSkillId() const override { return 335; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;
};

class CIceTornadoMethod final : public CAttackSpellMethod {
 public:
  CIceTornadoMethod();
  int16_t GetSkillId() const override { return 381; }
  // Power follows the user's form before the usual target selection.
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;
};
