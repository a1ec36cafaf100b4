#pragma once
// Suvanne: the room guard. She never steps out of a room (standing in a
// corridor she warps away instead of acting), blocks every skill hit unless
// her actions are restricted, and besides her strike has a sure critical.
// Main thread only.
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"

class Suvanne final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Suvanne);

  explicit Suvanne(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  bool MoveStep() override;
  bool PerformAttack() override;
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

 private:
  // Whether she stands in a room; in a corridor she queues her warp away.
  bool WarpedFromCorridor();
};

// A strike on the neighbour that always lands as a critical hit.
class CriticalStrikeSuvanne final : public CharSkill {
 public:
  explicit CriticalStrikeSuvanne(const SkillRow& row) : CharSkill(row) { criticalRate_ = 100; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};
