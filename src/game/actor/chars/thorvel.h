#pragma once
// Thorvel: the judge. On the hostile side (and as a bystander) her strike
// Judgement and her skill LastJudgement deal fixed damage worked out from
// the run's kills (the player's and the partners') and her rank byte; as a
// partner the strike's damage is the weapon's plus a bonus that grows with
// the partners who have fallen. LastJudgement is aimed at the player alone,
// only while the party has power, and drains that power too. As the player
// she has the strike, the three barrages and LastJudgement. Felled by the
// Fatal orb she leaves a black-and-white bun in her bag. No state of her
// own. Main thread only.
#include <array>
#include <cstdint>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"

class CActor;

class Thorvel final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Thorvel);
  static constexpr int kPlayerLastJudgementIndex = 4;
  static constexpr int kLastJudgementIndex = 1;

  explicit Thorvel(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // A death by the Fatal orb puts a black-and-white bun in her bag; the death goes on.
  bool ConfirmDeath(const DeadInfo& info) override;

  // Her judgement pose: 16 frames at 30 a second.
  static const AnimDef& JudgementPose();
  // The run's kills, the player's and the partners' together; 0 without a game.
  static uint32_t RunKills();
  // The judgement's value for a hostile or bystander user: the kills / 16
  // above rank byte 2, else / 32, plus 5 x a draw in [1, rank byte].
  static int32_t KillCountValue(const CActor& user);
  // The fallen partners' bonus: rank x (partners - alive) x 5 / alive, 0 with
  // nobody alive.
  static int32_t FallenBonus(int rank, int partners, int alive);
  // The power LastJudgement drains: min(power, kills mod 100 / 3 + 1).
  static uint32_t PowerDrain(uint32_t power, uint32_t kills);
  // LastJudgement's choice weight by rank byte.
  static constexpr std::array<int8_t, 6> kLastJudgementWeight = {0, 0, 20, 20, 20, 0};
};

// The non-player's strike: fixed damage from the judgement's value, or the
// weapon's formula while she is not her own master.
class Judgement final : public CStrikeAttack {
 public:
  bool CanExecute() override;
  // A result of the instant-defeat formula reads as the judgement.
  void PutHitMessage(IGameObj* attacker, IGameObj* target, const DamageResult& result, bool backlogOnly,
                     float time) override;
};

class LastJudgement final : public CSkillAttack {
 public:
  static constexpr int kCutIn = 14;

  int16_t GetSkillId() const override;
  // An actor user while the party has power.
  bool CanUse(IGameObj* user) const override;
  // The player alone.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // Works out the target's result in advance; always true.
  bool CanExecute() override;
  void ExecuteAnimated() override;
  void ExecuteImmediate() override;

  const DamageResult& StoredResult() const { return result_; }

 private:
  // The party's power less the drain, set now.
  static void DrainPartyPower(uint32_t drain);
  DamageResult result_;
};
