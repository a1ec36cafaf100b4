#pragma once
// The cards of fixed afflictions: the thunder of Pelsworth (freeze, slow and
// bind under repeated thunder shakes), the severe earthquake in its two
// forms (bind; the player characters' form also cuts short a float) and the
// silver bound (freeze or slow by caster; the player's side hastened). Each
// runs the shared spell-card flow and gives its conditions to the targets it
// damaged. Made by the spell-card table and by characters' skill lists.
// Main thread only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CThunderOfPelsworthMethod final : public CAttackSpellMethod {
 public:
  CThunderOfPelsworthMethod();
  int16_t GetSkillId() const override { return 265; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;
};

class CSevereEarthQuakeMethod final : public CAttackSpellMethod {
 public:
  CSevereEarthQuakeMethod();
  int16_t GetSkillId() const override { return 119; }
  int ComputeEffect(CActor* target) override;
  // A boss's cut-in, now and then.
  void PushIntro(CCommandController& sequence, float time) override;
  float PushCastMotion(CCommandController& sequence, float time) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void MakePresentationDraws(bool castMotion) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;

  static constexpr int kCutIn = 78;

 private:
  // A boss's cut-in decision (a draw once the record has seen it).
  bool PlaysCutIn() const;
};

class CSevereEarthQuakePlayerMethod final : public CAttackSpellMethod {
 public:
  CSevereEarthQuakePlayerMethod();
  int16_t GetSkillId() const override { return 119; }
  int ComputeEffect(CActor* target) override;
  float PushCastMotion(CCommandController& sequence, float time) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void MakePresentationDraws(bool castMotion) override;
  // Bind; a target that floats comes down after one more turn.
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;
};

class CSilverBoundMethod final : public CAttackSpellMethod {
 public:
  CSilverBoundMethod();
  int16_t GetSkillId() const override { return 348; }
  int ComputeEffect(CActor* target) override;
  // A partner's cut-in (once); a partner's or a boss's line.
  void PushIntro(CCommandController& sequence, float time) override;
  float PushCastMotion(CCommandController& sequence, float time) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void MakePresentationDraws(bool castMotion) override;
  // The player's cast hastens it and its allies in reach for a turn.
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;

  static constexpr int kCutIn = 88;

 private:
  // A partner's cut-in decision (a draw once the record has seen it).
  bool PlaysCutIn() const;
};

// The earthquake scene both earthquake cards play from `time`; answers its end.
float PushEarthquakeScene(CCommandController& sequence, IGameObj* user, float time);
