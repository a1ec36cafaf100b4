/*
 * Tests the actor's states in falling priority and returns at the first match, so low health hides
 * berserk, hunger, bad conditions and plain damage.
 */
#include "game/ui/faceexpression.h"

#include "game/actor/actor.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"

eFaceExpression GetActorFaceExpression(const CActor& actor) {
  // The maxHp_ test avoids a zero divisor; the casts keep integer division from making every
  // wounded actor's ratio 0.
  if (actor.maxHp_ > 0 && static_cast<float>(actor.hp_) / static_cast<float>(actor.maxHp_) <= kLowHealthRatio) {
    return eFaceExpression::LowHealth;
  }
  if (actor.HasCondition(eConditionType::Berserk)) return eFaceExpression::Berserk;
  if (actor.category_ == eActorCategory::Player && actor.satiety_ == 0) return eFaceExpression::Hungry;
  if (actor.conditions_.GetLiveCount() > 0) {
    for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
      if (actor.conditions_.IsActive(type) && Condition::IsBadType(type)) return eFaceExpression::BadCondition;
    }
  }
  if (actor.hp_ < actor.maxHp_) return eFaceExpression::Hurt;
  return eFaceExpression::Healthy;
}
