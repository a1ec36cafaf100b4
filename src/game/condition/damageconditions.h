#pragma once
// The kinds that hurt, heal, kill or save their owner, or turn harm away from
// the player. Poisoning and Regenerate act each turn through a one-off
// action queued with the action manager, so their hits play in order with
// the other animations; Debility and Curse register deaths with the turn
// runner directly. CounterGrudge and CounterCurse each have one holder on
// the floor (ConditionHolders); ThreeStepKiller counts its owner's steps.
#include <cstdint>
#include <optional>

#include "game/condition/conditionkind.h"
#include "game/condition/conditionholders.h"

class CActor;

// (max HP + 9) / 10 damage on every tick, the last one included.
class PoisoningCondition final : public ConditionKind {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
  bool Tick() override;
};

// 1 HP a turn below 40 max HP, else max HP / 20; nothing at full HP.
class RegenerateCondition final : public ConditionKind {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
  bool Tick() override;
};

// 1 HP a turn (not on Stronghold floors); a death it causes is registered.
class DebilityCondition final : public ConditionKind {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
  bool Tick() override;
};

// Death when it runs out (the CounterCurse holder's instead, when there is
// one); ends with the actor that cast it.
class CurseCondition final : public ConditionKind {
 public:
  int GetType() const override;
  void Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot, std::optional<uint32_t> iconDraw) override;
  bool Apply(int duration) override;
  bool Tick() override;
  void DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) override;
  void SetSourceActor(CActor* source) override { source_ = source; }
  bool MatchesTargetList(const std::vector<CActor*>& actors) override;

 private:
  CActor* source_ = nullptr;
};

// A second life: the owner's death is cancelled once, and a revive action
// brings it back.
class RevivalCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // Endless, duration 1.
  bool Apply(int duration) override;
  // Marks the set revived (the death is cancelled), ends the others' turn
  // when the player revives, and queues the revival; Revival is used up.
  bool OnOwnerDeath(const DeadInfo& info) override;
};

// After three steps the next normal attack is certain to be critical.
class ThreeStepKillerCondition final : public ConditionKind {
 public:
  static constexpr int kSteps = 3;

  int GetType() const override;
  void Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot, std::optional<uint32_t> iconDraw) override;
  bool Apply(int duration) override;
  void DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) override;
  // The steps counted, at most three.
  void AddSteps(int steps);
  bool IsReady() const { return GetCounter() >= kSteps; }
};

// The one enemy that takes the player's harm: CounterGrudge a share of every
// hit, CounterCurse the diverted conditions, skills and the curse's death.
class CounterHolderCondition : public ConditionKind {
 public:
  // `holder` is the kind's field of ConditionHolders.
  explicit CounterHolderCondition(CActor* ConditionHolders::*holder) : seat_(holder) {}
  ~CounterHolderCondition() override;
  // Takes the kind from its former holder; endless (duration 1 by default).
  bool Apply(int duration) override;
  void OnRemove() override;

 private:
  HolderSeat seat_;
};

class CounterGrudgeCondition final : public CounterHolderCondition {
 public:
  CounterGrudgeCondition() : CounterHolderCondition(&ConditionHolders::counterGrudge) {}
  int GetType() const override;
};

class CounterCurseCondition final : public CounterHolderCondition {
 public:
  CounterCurseCondition() : CounterHolderCondition(&ConditionHolders::counterCurse) {}
  int GetType() const override;
};
