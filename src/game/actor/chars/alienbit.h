#pragma once
// Alienbit: the behaviour of the three alien bits (AlienbitA, AlienbitB and
// AlienbitC). A strikes, B shoots a straight barrage, C strikes in silence
// and may arm a split; all of them split onto a free neighbour cell, and C
// blows itself up, hitting every actor in its reach. A C of the enemy side
// hit by an explosion answers with its own after the action, so a cluster
// goes off in a chain; each bit explodes at most once, however many
// explosions reach it. Main thread only.
#include <cstdint>

#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/attackmethod.h"

class Alienbit final : public IActorImpl {
 public:
  static constexpr int kTypeA = ActorTypeOf(eActorType::AlienbitA);
  static constexpr int kTypeB = ActorTypeOf(eActorType::AlienbitB);
  static constexpr int kTypeC = ActorTypeOf(eActorType::AlienbitC);
  // Method indices of an AlienbitC's list.
  static constexpr int kDivisionIndex = 2;
  static constexpr int kExplosionIndex = 3;
  // The chance (percent) that a split turns into an explosion beside a foe.
  static constexpr uint32_t kExplodeInsteadChance = 25;

  explicit Alienbit(CActor* actor) : IActorImpl(actor) {}
  // The walk frame counts and skill motions, then the type's methods.
  void Setup() override;
  // Attack now while a split is armed, else the base's answer.
  int DecideAttack() override;
  // An armed C (not Sealed) splits, or now and then explodes beside a foe.
  bool PerformAttack() override;
  // A living enemy C hit by an explosion queues its own.
  void OnDamaged(const DamageResult& result) override;
  // Explodes (the record's method) unless it has already.
  bool TryCounterAttack(const ReactionRecord& record) override;

  bool splitRequest_ = false;
  // Set when its explosion runs: it never explodes twice.
  bool exploded_ = false;
};

// Whether the actor is an AlienbitC.
bool IsAlienbitC(const IGameObj* obj);

// B's basic attack: a straight shot, critical at a floating target unless
// the user is Sealed.
class AlienbitBarrage final : public CharSkill {
 public:
  static constexpr float kSecondsPerUnit = 0.0005f;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;

 private:
  // Applied at the impact: the result, its line and the death check.
  void Land(IGameObj* target, DamageResult result);
};

// C's silent moves; the skill entry may arm a split.
class AlienbitCStrike final : public CAttackMethod {
 public:
  int16_t GetSkillId() const override { return 0; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return false; }
};

// A copy of the user on a free neighbouring cell.
class AlienbitDivision final : public CharSkill {
 public:
  static constexpr int kSplitMotion = AnimIndex::SkillAttack + 1;  // SkillAttack2
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
};

// C blows itself up.
class AlienbitExplosion final : public CharSkill {
 public:
  static constexpr int kRatioPercent = 10;
  static constexpr uint32_t kConditionChance = 25;
  using CharSkill::CharSkill;
  // Every living actor in reach but the user (an enemy-side user spares its
  // side's actors but the Cs); always true.
  bool CanExecute() override;
  void Execute() override;
  bool CanUse(IGameObj*) const override { return false; }
  // The user's end: HP 0 and off the floor, without a death record.
  static void Vanish(CActor* user);
};
