/*
 * Runs a boss body made of screen animations: starting it, keeping it over the boss and stopping
 * it with the object. The body and followed sets share one offset, taken again on each update.
 */
#include "game/actor/chars/screenbody.h"

#include "game/command/commandcontroller.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/anim/animcontainer.h"

// 7 becomes 3 and 2 becomes 1, while 1 stays 1, so halving never turns a hit into nothing.
int32_t ScreenBodyDamage(eDamageFormula formula, int32_t damage) {
  return formula == eDamageFormula::Skill && damage > 1 ? damage / 2 : damage;
}

ScreenBodyBoss::~ScreenBodyBoss() {
  for (eAnim set : body_) StopScreenAnimation(static_cast<int>(set));
  for (eAnim set : followed_) StopScreenAnimation(static_cast<int>(set));
}

void ScreenBodyBoss::OnDetach() { GetActor()->SetVisibleShadow(false); }

void ScreenBodyBoss::OnUpdate(float dt) {
  (void)dt;
  const FloatPoint at = ScreenOffsetOf(*GetActor());
  CAnimContainer& anims = CAnimContainer::getInstance();
  for (eAnim set : body_) anims.SetPosition(static_cast<unsigned>(set), at.x, at.y);
  for (eAnim set : followed_) anims.SetPosition(static_cast<unsigned>(set), at.x, at.y);
}

void ScreenBodyBoss::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  // The base filter goes first, so the halving applies to the damage it leaves.
  IActorImpl::FilterIncomingDamage(result, request);
  result.damage = ScreenBodyDamage(result.request.formula, result.damage);
}

void ScreenBodyBoss::StartBody() const {
  const FloatPoint at = ScreenOffsetOf(*GetActor());
  for (eAnim set : body_) PlayScreenAnimationAt(static_cast<int>(set), at.x, at.y);
}

void PushBodySwap(CCommandController& sequence, const CActor& user, eAnim body, float stopAt, float restartAt) {
  const int set = static_cast<int>(body);
  PushStopScreenAnimation(sequence, set, stopAt);
  // Taken when the swap is queued, not at `restartAt`.
  const FloatPoint at = ScreenOffsetOf(user);
  PushPlayScreenAnimationAt(sequence, set, at.x, at.y, restartAt);
}
