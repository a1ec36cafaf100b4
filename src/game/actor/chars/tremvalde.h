#pragma once
// Tremvalde: the one who comes and goes unseen. A partner, enemy or boss of
// rank 1 or more enters each floor in Stealth, shows herself after 5 x rank
// turns and hides again after max(25 - 5 x rank, 10) turns (half as long at a
// quarter of her HP or less); an action-restricted one loses Stealth every
// turn. In rooms she wanders and now and then holds back her strike
// (CovertAttack), which never misses from Stealth and may halve the target's
// defence weight. The player hides herself with AutomaticBehavior.
//
// Suspend record: the base AI record, then the turns of the present phase
// (u16; a short record reads 0). Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"

class CActor;

class Tremvalde final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Tremvalde);
  static constexpr int kHiddenTurnsPerRank = 5;
  static constexpr int kShortestPause = 10;
  // One turn in five (or less) in a room she holds back her strike; half of
  // her steps there are random.
  static constexpr uint32_t kHoldBackChance = 20;
  static constexpr uint32_t kWanderChance = 50;
  static constexpr size_t kTremvaldeRecordSize = 2;

  explicit Tremvalde(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // Placed on a floor: the cycle starts hidden (or visible for the player,
  // a non-player, rank 0 or while restricted).
  void OnDetach() override;
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  // The hidden cycle, once per turn end.
  void OnTurnAI() override;
  int DecideAttack() override;
  bool MoveStep() override;

  // The visible pause of the cycle for her rank and HP.
  int VisiblePause() const;
  uint16_t GetStealthTurns() const { return stealthTurns_; }

 private:
  // Whether the hidden cycle concerns her category (partner, enemy, boss).
  bool HasCycle() const;

  uint16_t stealthTurns_ = 0;
};

// Her strike: from Stealth a sure skill-kind hit whose defence weight is
// halved at 25 % per rank; otherwise the plain strike.
class CovertAttack final : public CStrikeAttack {
 public:
  static constexpr uint32_t kHalvingPerRank = 25;
  static constexpr float kHalvedDefence = 0.5f;
  bool CanExecute() override;
};

// The player's Tremvalde hides herself for 4 turns.
class AutomaticBehavior final : public CharSkill {
 public:
  static constexpr int16_t kHiddenTurns = 4;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};
