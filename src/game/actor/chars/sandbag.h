#pragma once
// The training dummy: it takes every blow and shows it, but has no attack
// method, never steps and never dies of damage (its HP is full again after
// every applied result). The player side never picks it as a target.
// Main thread only.
#include <optional>

#include "game/actor/actorimpl.h"

class Sandbag final : public IActorImpl {
 public:
  explicit Sandbag(CActor* actor) : IActorImpl(actor) {}
  // Empties the list and adds nothing.
  void Setup() override;
  bool MoveStep() override { return false; }
  // Where it stands: the controllers' own steps toward a destination find
  // none either.
  std::optional<Orrin::Primitive::QzPoint> GetMoveDestination() override;
  // HP back at the maximum (0 for a maximum of 0 or less).
  void OnDamaged(const DamageResult& result) override;
};
