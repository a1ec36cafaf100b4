// Condition icons and the starvation icon over an actor.
#include <cmath>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditiontypes.h"

void CActor::UpdateConditionView(float dt) {
  const auto& stopped = ActorServices::getInstance().timeStopped;
  // While time is stopped, the condition icons of everyone but the player get a step of 0 and hold
  // their picture.
  const bool frozen = category_ != eActorCategory::Player && stopped && stopped();
  conditions_.UpdateIcons(frozen ? 0.0f : dt);
  if (satiety_ != 0) return;
  const float period = GetConditionIconPeriod(kStarvationIcon);
  // The time wraps within one period, so it stays small however long the hunger lasts. The test
  // for a positive period keeps fmod from dividing by zero.
  starvationTime_ = period > 0.0f ? std::fmod(starvationTime_ + dt, period) : 0.0f;
}

void CActor::DrawConditionView(Orrin::Graphics::IOrrinSpriteDraw* renderer, const FloatPoint& position) {
  if (renderer == nullptr) return;
  conditions_.DrawIcons(renderer, position.x, position.y);
  if (satiety_ != 0) return;
  // The sheet is fetched on the first draw at satiety 0 and reused afterwards.
  if (!starvationSheet_) AcquireConditionIconSheet(starvationSheet_, kStarvationIcon);
  DrawConditionIcon(renderer, starvationSheet_.resolve(), position.x, position.y, kStarvationIcon, starvationTime_,
                    this, 1.0f, 0.0f);
}
