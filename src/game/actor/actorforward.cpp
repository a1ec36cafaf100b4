// What the actor hands to its controller and its behaviour.
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorfactory.h"
#include "game/actor/actorimpl.h"

// The controller decides and is handed the behaviour, which may be null. Without a controller the
// answer is 0, and the forwards below likewise fall back to 0 or false.
int CActor::DecideAttack() { return controller_ ? controller_->DecideAttack(behaviour_.get()) : 0; }

bool CActor::Move() { return controller_ && controller_->Move(behaviour_.get()); }

bool CActor::Attack() { return controller_ && controller_->Attack(behaviour_.get()); }

bool CActor::UpdateInput(float dt) { return controller_ && controller_->UpdateInput(behaviour_.get(), dt); }

void CActor::SetLevel(int level) {
  if (controller_) controller_->SetLevel(level);
}

int CActor::GetInputState() const { return controller_ ? controller_->GetInputState() : 0; }

bool CActor::IsAutoPickup() const { return controller_ && controller_->IsAutoPickup(); }

bool CActor::IsExcludedAsTarget() const { return behaviour_ && behaviour_->IsTargetExcluded(); }

int CActor::QueryBehaviourFlag(int a, int b, int c) { return behaviour_ ? behaviour_->ForwardedQuery(a, b, c) : 0; }

std::string CActor::GetBarrageName(int index) const {
  // A behaviour's override takes precedence over the base's name.
  if (behaviour_) return behaviour_->GetBarrageName(index);
  // The base's name for this actor's type.
  StandInBehaviour base(const_cast<CActor*>(this), "");
  // The temporary never runs Setup, so it owns no attack methods, and the base's name lookup just
  // reads the actor's type; that is why casting away const above changes nothing.
  return base.GetBarrageName(index);
}

void CActor::OnBeforeDestroy() {
  if (behaviour_) behaviour_->OnInventoryHook();
}
