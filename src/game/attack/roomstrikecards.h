#pragma once
// The room-wide strike cards: one blow on every foe within the card's reach
// through the shared spell-card flow. They differ in their damage roll and
// their presentation (screen set, the owner's own pose, shakes, effects).
// Made by the spell-card table and by characters' skill lists. Main thread
// only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CAbyssNovaMethod final : public CAttackSpellMethod {
 public:
  CAbyssNovaMethod();
  int16_t GetSkillId() const override { return 256; }
  // Power follows the user's form before the usual target selection.
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CAllWeatherFairyMethod final : public CAttackSpellMethod {
 public:
  CAllWeatherFairyMethod();
  int16_t GetSkillId() const override { return 387; }
  int ComputeEffect(CActor* target) override;
  // Lasts at least as long as its shakes, whatever its set's play time.
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CChewingSatisfactionMethod final : public CAttackSpellMethod {
 public:
  CChewingSatisfactionMethod();
  int16_t GetSkillId() const override { return 277; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CDesignatedAllMethod final : public CAttackSpellMethod {
 public:
  CDesignatedAllMethod();
  int16_t GetSkillId() const override { return 1; }
  int ComputeEffect(CActor* target) override;
  // Ends 0.2 s after its set, when the darkening has faded out.
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CEssentialStonesMethod final : public CAttackSpellMethod {
 public:
  CEssentialStonesMethod();
  int16_t GetSkillId() const override { return 380; }
  // The skill damage and the normal-attack damage on top of the roll.
  int ComputeEffect(CActor* target) override;
  // Its blows land 2.7 s into the presentation from the first use on.
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CExpelleesCanaanMethod final : public CAttackSpellMethod {
 public:
  CExpelleesCanaanMethod();
  int16_t GetSkillId() const override { return 280; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CFafrotskiesMethod final : public CAttackSpellMethod {
 public:
  CFafrotskiesMethod();
  int16_t GetSkillId() const override { return 294; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

class CForbiddenGamesMethod final : public CAttackSpellMethod {
 public:
  CForbiddenGamesMethod();
  int16_t GetSkillId() const override { return 336; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;
};

// Drawn with effects in a frame tied to the view: a warm tint, five water
// streams falling into the view and their splashes. No set, pose or voice.
class CGreatWaterfallMethod final : public CAttackSpellMethod {
 public:
  CGreatWaterfallMethod();
  int16_t GetSkillId() const override { return 1; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float start) override;

 private:
  void PushWaterColumn(CCommandController& sequence, FloatPoint top, float fall, float at);
  void PushTrailDot(CCommandController& sequence, FloatPoint from, FloatPoint to, int alpha, float at);
  void PushSplash(CCommandController& sequence, FloatPoint point, float drift, float at);
};
