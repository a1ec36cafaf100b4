#pragma once
// The cards that replace or wrap the shared spell-card flow with their own
// strike sequence: the divine spirit orbs (ten hits on every target, a total
// line per target), the inferno reformation (one blow with its own casting
// rules and none of the card hooks) and the four fairies (four fairies
// rolled on each use, the shared flow, then landforms over the floor). Made
// by the spell-card table and by characters' skill lists. Main thread only.
#include <array>
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CLandform;

class CDivineSpiritOrbsMethod final : public CAttackSpellMethod {
 public:
  CDivineSpiritOrbsMethod();
  int16_t GetSkillId() const override { return 313; }
  void ExecuteFrom(float time) override;
  int ComputeEffect(CActor* target) override;
  float PushCastMotion(CCommandController& sequence, float time) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;

  static constexpr int kHits = 10;
};

class CInfernoReformationMethod final : public CAttackSpellMethod {
 public:
  CInfernoReformationMethod();
  int16_t GetSkillId() const override { return 210; }
  void ExecuteFrom(float time) override;
  int ComputeEffect(CActor* target) override;
  // Its own flow never asks for it.
  float PushCardPresentation(CCommandController& /*sequence*/, float time) override { return time; }

 private:
  // The user's cast; answers the start of the set (later by an enemy's flare).
  float PushCast(CCommandController& sequence, float time);
};

class CFourFairiesMethod final : public CAttackSpellMethod {
 public:
  enum Fairy { Sleeper, Doubler, Gardener, Sloth, kFairyCount };

  CFourFairiesMethod();
  int16_t GetSkillId() const override { return 386; }
  void ExecuteFrom(float time) override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated, bool several) override;

  // The fairies of the last use: each comes on 25 in 100, and when none came
  // one is picked by the two lowest bits of one more draw.
  void RollFairies();
  bool Came(Fairy fairy) const { return fairies_[static_cast<size_t>(fairy)] != 0; }
  // The gardener's landforms: five mushrooms, five bamboo shoots, five fires.
  void ScatterLandforms();
  // One fire on a random free room cell that no ally of the user holds (ten
  // tries); it acts on the cell's item (not a trap or the stairs), then on
  // its actor. A fire that found no cell is released again.
  void PlaceFire();

 private:
  std::array<uint8_t, kFairyCount> fairies_{};
};
