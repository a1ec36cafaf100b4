#pragma once
// ForbiddenFruits: a fruit of the tree boss (DevilTreant). It never moves and
// never strikes; placed on a floor it tells the tree of itself, whose field
// stays up while it lives. Its one deed is the flowering: one or two flowers
// on room cells, each calling a monster of the floor's enemy table, and from
// its 101st flowering on a single flower calling a nearly unbeatable Palvorth.
// Its count is not saved with a suspended floor. Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"

class CActor;
class CCell;

class ForbiddenFruits final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::ForbiddenFruits);
  static constexpr int kFloweringIndex = 1;

  explicit ForbiddenFruits(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // No shadow; the floor's first tree holds it as one of its fruits.
  void OnDetach() override;
  bool MoveStep() override { return false; }
  // The tree draws its fruits on its boughs.
  bool HasSprite() const override { return false; }
  // Only the flowering is carried out; a chosen strike does nothing.
  bool PerformAttack() override;

  int32_t floweringCount_ = 0;
};

// Flowers on one or two room cells, each calling a monster of the floor.
class FruitsFlowering final : public CharSkill {
 public:
  // Counted actors on the floor beyond which no flower opens.
  static constexpr int kMostCounted = 20;
  // Flowerings of a fruit before the special one.
  static constexpr int32_t kPlainFlowerings = 100;
  using CharSkill::CharSkill;
  // While the floor holds at most kMostCounted actors of either side.
  bool CanUse(IGameObj* user) const override;
  // False when no room cell was found.
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
  const std::vector<CCell*>& Cells() const { return cells_; }
  // The actors of either side alive on the floor, as the flowering counts them.
  static int CountedActors();

 private:
  std::vector<CCell*> cells_;
};
