#pragma once
// The room-wide damage cards that differ from each other only in their roll
// and presentation: the macro burst (its owner flies above the floor as the
// player), the meteoric onbashira (three pillars around the caster and a
// red flash), the melancholy mask, the satellite illusion and the tenson
// korin (a screen set each, with the owner's raise as the player). Damage
// and lines follow the shared spell-card flow. Made by the spell-card table
// and by characters' skill lists. Main thread only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CMacroBurstMethod final : public CAttackSpellMethod {
 public:
  CMacroBurstMethod();
  int16_t GetSkillId() const override { return 273; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;

  static constexpr float kFlightEnd = 4.2f;
};

class CMeteoricOnbashiraMethod final : public CAttackSpellMethod {
 public:
  CMeteoricOnbashiraMethod();
  int16_t GetSkillId() const override { return 1; }
  int ComputeEffect(CActor* target) override;
  // Always 1.4 s, whoever casts it.
  float PushCardPresentation(CCommandController& sequence, float time) override;

  static constexpr float kLength = 1.4f;

 private:
  void PushPillar(CCommandController& sequence, float at, FloatPoint offset);
};

// The three cards of a screen set and their owner's raise.
class CMelancholyMaskMethod final : public CAttackSpellMethod {
 public:
  CMelancholyMaskMethod();
  int16_t GetSkillId() const override { return 240; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
};

class CSatelliteIllusionMethod final : public CAttackSpellMethod {
 public:
  CSatelliteIllusionMethod();
  int16_t GetSkillId() const override { return 331; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
};

class CTensonKorinMethod final : public CAttackSpellMethod {
 public:
  CTensonKorinMethod();
  int16_t GetSkillId() const override { return 272; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
};
