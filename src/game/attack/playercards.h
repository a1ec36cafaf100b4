#pragma once
// The player characters' own cards, which those characters also use as
// partners and bosses: the dragon killer and the fantastic sealing (Talvo's)
// and the guest star of midday (Lormi's). For such users they announce
// themselves, play their own cast motion and grow with a partner's level;
// a partner keeps the sealing for three foes or more. Made by the spell-card
// table and by the characters' skill lists. Main thread only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CDragonKillerMethod final : public CAttackSpellMethod {
 public:
  CDragonKillerMethod();
  int16_t GetSkillId() const override { return 95; }
  int ComputeEffect(CActor* target) override;
  // A partner's or a boss's announcement.
  void PushIntro(CCommandController& sequence, float start) override;
  float PushCastMotion(CCommandController& sequence, float start) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CFantasticSealingMethod final : public CAttackSpellMethod {
 public:
  CFantasticSealingMethod();
  int16_t GetSkillId() const override { return 95; }
  // A partner uses it only with three foes or more in reach.
  bool CanUse(IGameObj* user) const override;
  int ComputeEffect(CActor* target) override;
  void PushIntro(CCommandController& sequence, float start) override;
  float PushCastMotion(CCommandController& sequence, float start) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CGuestStarOfMiddayMethod final : public CAttackSpellMethod {
 public:
  // The table's card.
  CGuestStarOfMiddayMethod();
  // A skill list's card: stronger and chosen less often for a partner owner.
  explicit CGuestStarOfMiddayMethod(const CActor* owner);
  int16_t GetSkillId() const override { return 293; }
  int ComputeEffect(CActor* target) override;
  // A partner's cut-in, while the floor and the record allow it.
  void PushIntro(CCommandController& sequence, float start) override;
  // Eighteen strikes of light on fixed boxes around the user.
  float PushCardPresentation(CCommandController& sequence, float start) override;
  void MakePresentationDraws(bool castMotion) override;

 private:
  // The partner's cut-in decision (a draw when the record has seen it).
  bool PlaysCutIn() const;
};

// A partner's level bonus of the level-based cards: level x 10 / 25.
int PartnerLevelBonus(int level);
