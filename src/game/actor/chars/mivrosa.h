#pragma once
// Mivrosa: the snow girl, in every category. Her strike throws snow when
// she holds no weapon; ColdSpell chills her room: it slows whoever her side
// rules take (never the ice kinds), freezes them too from a player-side
// caster's third rank, and turns its water and air landforms to ice and
// cold air. At each turn a neighbour wearing SunBathing may melt her.
// Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttypes.h"

class CActor;

class Mivrosa final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Mivrosa);
  // Her cold spell's place in either list, and its weight on either side.
  static constexpr int kPlayerColdIndex = 4;
  static constexpr int kColdIndex = 1;
  static constexpr int8_t kPlayerSideWeight = 5;
  static constexpr int8_t kWeight = 10;

  explicit Mivrosa(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // The sun: each living neighbour wearing SunBathing rolls its rate, and
  // one success ends her. Nothing while restricted or under InvalidDeath.
  void OnTurnAI() override;
};

// The strike, with a snow hit when she holds no weapon.
class SnowAttack final : public CStrikeAttack {
 public:
  static constexpr eEffectType kBareHit = eEffectType::hit_yuki;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};

class ColdSpell final : public CharSkill {
 public:
  static constexpr int kFreezeRank = 3;
  static constexpr int16_t kPlayerSideSlowTurns = 4;
  static constexpr int16_t kFreezeTurns = 2;

  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  // Whether the spell chills the other actor at all: never an ice kind,
  // then by the user's side.
  static bool Chills(const CActor& user, const CActor& other);
  // The water and air landforms in reach turn to ice and cold air (a puddle
  // with somebody on it stays); a player-side caster puts out fires.
  void FreezeLandforms();
};
