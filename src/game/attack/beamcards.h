#pragma once
// The beam cards: strikes along the user's facing instead of a room. The
// dark spark turns the user to its target and sends five lanes to the map's
// edge through walls; the dragon's growl sends three five-cell lanes the
// way the user faces; the lunalight cannon sends three lanes the way the
// user faces to the map's edge through walls. All take only the user's foes,
// passing over its own side and bystanders. Main thread only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CDarkSparkMethod final : public CAttackSpellMethod {
 public:
  CDarkSparkMethod();
  int16_t GetSkillId() const override { return 332; }
  // Turns the user toward its target, then collects the lanes; true also
  // with none (a user without a cell collects nothing).
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  // The set of the user's facing after the turn.
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CDragonsGrowlMethod final : public CAttackSpellMethod {
 public:
  CDragonsGrowlMethod();
  int16_t GetSkillId() const override { return 252; }
  // The user does not turn; the lanes run `range` cells along its facing.
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CLunalightCannonMethod final : public CAttackSpellMethod {
 public:
  CLunalightCannonMethod();
  int16_t GetSkillId() const override { return 247; }
  // The user does not turn; the lanes run to the map's edge.
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};
