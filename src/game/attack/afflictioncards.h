#pragma once
// The cards of random afflictions: the mishaguchi (damage, then a partner's
// weakening condition or, rarely, a kill; its player's scene of serpents and
// red eyes) and the terrible souvenir (no damage; two conditions among five
// that the target lacks). Both run the shared spell-card flow. Made by the
// spell-card table and by characters' skill lists. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/actor/actor.h"

#include "game/attack/spellcardmethod.h"

class CMishaguchiMethod final : public CAttackSpellMethod {
 public:
  CMishaguchiMethod();
  int16_t GetSkillId() const override { return 1; }
  int ComputeEffect(CActor* target) override;
  // A partner's cut-in (once) and its line.
  void PushIntro(CCommandController& sequence, float time) override;
  float PushCastMotion(CCommandController& sequence, float time) override;
  // Its set, or the player's own scene.
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void MakePresentationDraws(bool castMotion) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;

  static constexpr int kCutIn = 69;
  static constexpr float kPlayerSceneLength = 4.3333335f;

 private:
  // A partner's cut-in decision (a draw once the record has seen it).
  bool PlaysCutIn() const;
  // Whether the cast motion speaks its owner's own line instead of the
  // shout: Pellidor's, half the time (a draw); never for an enemy.
  bool SpeaksOwnLine() const;
  // Whether the player's scene is placed: there are floor objects and a user.
  bool PlacesPlayerScene() const;
  void PushPlayerScene(CCommandController& sequence, float time);
  void Kill(CCommandController& sequence, CActor* target, float time, bool animated);
};

class CTerribleSouvenirMethod final : public CAttackSpellMethod {
 public:
  CTerribleSouvenirMethod();
  int16_t GetSkillId() const override { return 231; }
  // No damage: every target reaches ApplyToTarget.
  int ComputeEffect(CActor* /*target*/) override { return 0; }
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;

  struct Pick {
    eConditionType condition;
    int16_t turns;
  };
  // The conditions given to a target that has those `has` answers true for:
  // two of the five it lacks, shuffled with the game generator (the only one
  // when one is missing); Blind when it has all five.
  static std::vector<Pick> PickSouvenirs(const std::function<bool(eConditionType)>& has);
};
