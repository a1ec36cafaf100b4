#pragma once
// Pemberlin: the mind reader, in every category alike. FlashAttack is her
// strike with its own flash, no lunge, and blows that pierce the defence up
// to her third rank; Psychography reads the player's pack, identifying one
// carried item or unmasking a disguised mimic (anyone else only hears of
// it). Main thread only.
#include <array>
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttypes.h"
#include "game/sound/setypes.h"

class CActor;

class Pemberlin final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Pemberlin);
  static constexpr int kPsychographyIndex = 1;
  // Psychography's weight by rank byte; a higher rank keeps the last.
  static constexpr std::array<int8_t, 3> kPsychographyWeights = {0, 20, 15};

  explicit Pemberlin(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

// The strike with the sound-wave flash, without the lunge; at rank 2 or
// below every blow pierces the defence.
class FlashAttack final : public CStrikeAttack {
 public:
  static constexpr eEffectType kHitEffect = eEffectType::onpa;
  static constexpr eSEType kHitSe = eSEType::SE0153;
  static constexpr int kPiercingRanks = 2;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};

class Psychography final : public CharSkill {
 public:
  static constexpr int kCutIn = 27;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The player only while it carries something; anyone else.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // The reading: one carried item of the player identified or unmasked, the
  // line of what it was and is; for anyone else the line alone.
  void Reveal(CActor* target);
};
