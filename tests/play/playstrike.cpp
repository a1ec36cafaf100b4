/*
 * Defines a plain melee swing and reports what became of it. Execute relies on the checks of
 * CanExecute: it casts the user and uses the target without testing them again. A negative damage
 * means a miss throughout, so a blow of 0 still counts as a hit.
 */
#include "play/playstrike.h"

#include <string>

#include "game/action/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/battle/battlecontext.h"
#include "play/playvisit.h"

namespace {

constexpr int kSwingMotion = 8;  // the attack motion rows, by facing

}  // namespace

HarnessStrikeMethod::HarnessStrikeMethod() {
  attackKind_ = static_cast<int8_t>(eAttackType::Melee);
  damageFormula_ = static_cast<int8_t>(eDamageFormula::Normal);
  reachShape_ = eReachShape::Adjacent;
  range_ = 1;
}

bool HarnessStrikeMethod::CanExecute() {
  // The object type is checked before the cast, since a target need not be an actor.
  const auto* target = target_ != nullptr && target_->GetGameObjType() == eGameObjType::Actor
                           ? static_cast<const CActor*>(target_)
                           : nullptr;
  return user_ != nullptr && target != nullptr && target->IsAlive() && IsInReach(user_, target_);
}

void HarnessStrikeMethod::Execute() {
  auto* user = static_cast<CActor*>(user_);
  TurnToward(user_, target_);
  TurnToward(target_, user_);
  int damage = -1;
  if (shown_) {
    // A shown strike resolves its damage first because the motion and the choice between hurt
    // reaction and miss sound depend on it; an unseen one applies the damage at once and pushes
    // neither.
    damage = sequence_->PushMethodDamage(user, target_, this, 0.0f, false, true);
    PushAttackMotion(user, false, kSwingMotion, -1, damage >= 0, 0.0f);
    if (damage >= 0) {
      PushHurtReaction(static_cast<CActor*>(target_), 0.0f);
    } else {
      PushMissSound(0.0f);
    }
  } else {
    damage = ApplyMethodDamageNow(user, target_, this, false, true);
  }
  const auto at = target_->GetPoints();
  PlayOut("strike " + std::to_string(++strikes_) + ": " + target_->GetLogName() + " at " + std::to_string(at.x) + "," +
      std::to_string(at.y) + (damage >= 0 ? " hit " + std::to_string(damage) : std::string(" miss")));
}
