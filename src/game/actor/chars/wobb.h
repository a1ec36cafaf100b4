#pragma once
// Wobb: the blade-handed fighter. She slashes (SlashAttack), strikes with
// lightning (Thunderbolt: small fixed damage and one condition, on one
// target or on the whole ring of cells around her, allies too) and parries
// normal attacks by a roll of her rank (30 % as the player) unless Sealed.
// Outside the player's list each of the three lightning variants is chosen
// at one rank only. No state of her own. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/attack/skillattack.h"
#include "game/dictionaries/actortypes.h"

class CActor;

class Wobb final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Wobb);
  static constexpr int kCutIn = 10;
  static constexpr const char* kParryMessage = "const_g_pszParryMessage_0";
  // Parry chance in percent by rank byte; the player parries on a roll of 70 or more.
  static constexpr std::array<uint8_t, 6> kParryChance = {0, 50, 65, 75, 90, 90};
  static constexpr uint32_t kPlayerParryFrom = 70;
  // The three lightning variants' weights by rank byte outside the player's list.
  static constexpr std::array<std::array<int8_t, 6>, 3> kThunderboltWeights = {
      {{0, 0, 30, 0, 0, 0}, {0, 0, 0, 15, 0, 0}, {0, 0, 0, 0, 15, 0}}};
  static constexpr int kFirstThunderbolt = 1;  // outside the player's list; the player's starts at 2
  static constexpr int kPlayerFirstThunderbolt = 2;
  // The skill motion's row: 50 for the player, SkillAttack1 for the others.
  static constexpr int kPlayerSkillRow = 50;

  explicit Wobb(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // A normal attack that landed may be parried: no damage, a miss, a line.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  // Her lightning pose: cells 0 to 3 of page 4, at 30 frames a second.
  static AnimDef SkillMotion();
};

// Fixed damage and a condition by lightning, on the chosen target or on every
// actor of the eight cells around the user. The player adds her level / 2 to
// the damage.
class Thunderbolt : public CSkillAttack {
 public:
  Thunderbolt(int32_t damage, eConditionType condition, bool ring);
  int16_t GetSkillId() const override;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  // Works every target's damage and condition out in advance; always true.
  bool CanExecute() override;
  void Execute() override;
  void ExecuteAnimated() override;
  void ExecuteImmediate() override;
  // The target alone, or the occupants of the user's eight neighbour cells.
  void SelectTargets();

  eConditionType GetCondition() const { return condition_; }
  bool IsRing() const { return ring_; }
  const std::vector<DamageResult>& DamageResults() const { return damageResults_; }
  const std::vector<DamageResult>& ConditionResults() const { return conditionResults_; }
  int64_t TotalDamage() const { return totalDamage_; }

 private:
  // The result lines at `delay` (shown) or now.
  void LogResults(float delay);
  // The death of each target its damage fells, at `delay` (shown) or now.
  void RegisterDeaths(bool shown, float delay);

  eConditionType condition_;
  bool ring_;
  int64_t totalDamage_ = 0;
  std::vector<DamageResult> damageResults_;
  std::vector<DamageResult> conditionResults_;
};

// The three variants: 20 and Slow on the ring, 30 and Confusion, 50 and Freeze.
class SlowingThunderbolt final : public Thunderbolt {
 public:
  SlowingThunderbolt() : Thunderbolt(20, eConditionType::Slow, true) {}
};
class ConfusingThunderbolt final : public Thunderbolt {
 public:
  ConfusingThunderbolt() : Thunderbolt(30, eConditionType::Confusion, false) {}
};
class FreezingThunderbolt final : public Thunderbolt {
 public:
  FreezingThunderbolt() : Thunderbolt(50, eConditionType::Freeze, false) {}
};
