#pragma once
// An action that is over as soon as it is updated, and a controller that acts
// through such actions: the turn benches' stand-ins for what an actor
// decides, so a turn measures the turn cycle alone.
#include <memory>

#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"

namespace orrin::bench {

template <class Base>
class InstantAction final : public Base {
 public:
  explicit InstantAction(CActor* actor) : Base(actor) {}
  bool Start() override { return true; }
  bool Update(float) override { return true; }
};

// Moves (decision 0) or attacks (decision 1) in place every time it is asked;
// a player attacks at his input.
class InstantController final : public IActorController {
 public:
  InstantController(CActor* actor, int decision) : IActorController(actor), decision_(decision) {}
  eActorCategory GetCategory() const override { return actor_->category_; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl*) override { return decision_; }
  bool Move(IActorImpl*) override {
    return CActionManager::GetInstance()->AddAction(std::make_unique<InstantAction<MoveAction>>(actor_));
  }
  bool Attack(IActorImpl*) override {
    return CActionManager::GetInstance()->AddAction(std::make_unique<InstantAction<ActAction>>(actor_));
  }
  bool UpdateInput(IActorImpl* behaviour, float) override { return Attack(behaviour); }

 private:
  int decision_;
};

}  // namespace orrin::bench
