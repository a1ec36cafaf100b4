// The partner foods' effects and the foods with a throw of their own (foodkinds.h).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>

#include "game/command/cmdactor.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/characters.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/item/foodkinds.h"
#include "game/item/foodsteps.h"
#include "game/item/itemthrow.h"
#include "game/state/textformat.h"

namespace {

using T = eConditionType;

// Effect types of the partner foods' presentation.
constexpr int kMealGlowEffect = 42;    // fx042: a warm glow rising
constexpr int kMealFlameEffect = 83;   // fx083: a flicker of flame
constexpr int kMealBurstEffect = 89;   // fx089: a burst of strength
constexpr int kDumplingEffect = 122;   // fx122: a Havrel eating
constexpr int kMealSparkleEffect = 133;  // fx133: healing sparkles
constexpr int kMealSound = 36;
constexpr float kGlowOffsetY = 25.0f;
constexpr float kDumplingScale = 1.5f;

// Skill ids the kinds name themselves.
constexpr int16_t kBlackWhiteBunSkillId = 405;
constexpr int16_t kBombOhagiSkillId = 406;
constexpr int16_t kBakedLampreySkillId = 408;
constexpr int16_t kFieryWaffleSkillId = 409;
constexpr int16_t kKnifeChocolatSkillId = 416;
constexpr int16_t kFestrelMochiSkillId = 417;
constexpr int16_t kSweetHealSkillId = 418;  // Eclair and MaitakeCookie
constexpr int16_t kDumplingSkillId = 419;
constexpr int16_t kKappaZushiSkillId = 426;
// Feeds both gains in EatDumplings: five times 20 percent of the maximum HP, and five power.
constexpr int kDumplingCount = 5;


// An enemy or boss that eats the food thrown at it.
bool IsHostileEater(const CActor* actor, Trait eats) {
  // Null is allowed and gives false, so the result of AsActor can be passed in unchecked.
  return actor != nullptr && actor->IsHostileSide() && HasTrait(*actor, eats);
}

bool IsDumplingEater(const CActor* actor) { return IsHostileEater(actor, Trait::EatsDumplings); }
bool IsKappaZushiEater(const CActor* actor) { return IsHostileEater(actor, Trait::EatsKappaZushi); }

// False for null and for an actor with the InvalidDeath state. The bun's hit roll and its kill
// both ask this, so they agree on who can be killed.
bool CanDie(const CActor* actor) {
  return actor != nullptr && !actor->HasStable(static_cast<int>(eStableState::InvalidDeath));
}

void CureWeakness(CActor* actor) {
  for (T type : {T::Flaccid, T::Neurotoxin, T::Debility}) actor->conditions_.Remove(static_cast<int>(type));
}


}  // namespace

// ---- partner foods ----

void BombOhagi::ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* eater, float delay) {
  // The effect and the condition share one delay, and the user is passed along as the source of
  // the condition.
  food::PushEffect(sequence, eater, kMealBurstEffect, delay);
  food::PushCondition(sequence, user, eater, kBombOhagiSkillId, T::Hardening, -1, delay);
}

void HinomaruOhagi::ApplyPartnerEffect(CCommandController& sequence, CActor* /*user*/, CActor* eater, float delay) {
  food::PushEffect(sequence, eater, kMealGlowEffect, delay, 50.0f, kGlowOffsetY);
  food::PushSound(sequence, kMealSound, delay);
  food::PushPowerRefill(sequence, eater, 0, delay);
  // A deferred call, so the three conditions are removed when the step plays. One that the eater
  // gains earlier in the sequence is removed as well.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CureWeakness, eater), delay);
}

void BakedLamprey::ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* eater, float delay) {
  food::PushEffect(sequence, eater, kMealGlowEffect, delay, 50.0f, kGlowOffsetY);
  food::PushSound(sequence, kMealSound, delay);
  food::PushLine(sequence, "const_g_pszHealMessage_7", eater, delay);
  // The clearing is queued ahead of the Good condition, at the same delay. Keep this order, so
  // that the new condition comes after the clean-up.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(eater, &CActor::ClearBadConditions), delay);
  food::PushCondition(sequence, user, eater, kBakedLampreySkillId, T::Good, -1, delay);
}

void FieryWaffle::ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* eater, float delay) {
  food::PushEffect(sequence, eater, kMealFlameEffect, delay);
  food::PushCondition(sequence, user, eater, kFieryWaffleSkillId, T::Quick, -1, delay);
}

void KnifeChocolat::ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* eater, float delay) {
  food::PushEffect(sequence, eater, kMealBurstEffect, delay);
  food::PushCondition(sequence, user, eater, kKnifeChocolatSkillId, T::Strengthening, -1, delay);
}

void FestrelMochi::ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* eater, float delay) {
  food::PushEffect(sequence, eater, kMealBurstEffect, delay);
  // Two separate conditions under one skill id, both at the same delay.
  food::PushCondition(sequence, user, eater, kFestrelMochiSkillId, T::Strong, -1, delay);
  food::PushCondition(sequence, user, eater, kFestrelMochiSkillId, T::Float, -1, delay);
}

void Eclair::ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* eater, float delay) {
  food::PushEffect(sequence, eater, kMealSparkleEffect, delay);
  food::PushSound(sequence, kMealSound, delay);
  // A quarter of the maximum HP, rounded down: 250 gives 62. It is worked out when the food is
  // eaten, not when the step plays, and the eater must not be null.
  food::PushHeal(sequence, user, eater, kSweetHealSkillId, eater->maxHp_ / 4, delay);
}

void MaitakeCookie::ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* eater, float delay) {
  food::PushEffect(sequence, eater, kMealSparkleEffect, delay);
  food::PushSound(sequence, kMealSound, delay);
  // An eater of category Friend gets three times the share of any other: with 250 maximum HP, 112
  // instead of 37. The product is made in 64 bits because maximum HP times 45 could pass the
  // int32_t range.
  const int64_t percent = eater->category_ == eActorCategory::Friend ? 45 : 15;
  food::PushHeal(sequence, user, eater, kSweetHealSkillId, static_cast<int32_t>(int64_t{eater->maxHp_} * percent / 100),
                 delay);
}

// ---- thrown foods ----

bool BlackWhiteBun::CalcThrowDamage(ItemThrowHit& hit) {
  // The roll is replaced by a sure hit without damage, because the effect comes from OnThrowHit.
  // Any other target gets the IItemImpl roll, where the two foods below use the CFoodImpl one.
  if (CanDie(hit.target)) return ForceHitWithoutDamage(hit);
  return IItemImpl::CalcThrowDamage(hit);
}

void BlackWhiteBun::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t, float delay) {
  CActor* victim = AsActor(target);
  // Asked again because the target may be no actor at all, or one that cannot die; neither gets a
  // kill step.
  if (!CanDie(victim)) return;
  food::PushItemKill(sequence, thrower, victim, kBlackWhiteBunSkillId, delay);
}

bool EarthDumpling::CalcThrowDamage(ItemThrowHit& hit) {
  // An eater is hit for certain and takes no damage, so the dumplings reach OnThrowHit as food.
  // The same test there must stay in step with this one.
  if (IsDumplingEater(hit.target)) return ForceHitWithoutDamage(hit);
  return CFoodImpl::CalcThrowDamage(hit);
}

void EarthDumpling::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t, float delay) {
  CActor* havrel = AsActor(target);
  if (!IsDumplingEater(havrel)) return;
  // The healing and the power wait for the step, while the eater is chosen now, so both actors
  // must still exist when it plays.
  sequence.Emplace<CCmdCallFunction>(
      MakeDelegator(&EarthDumpling::EatDumplings, thrower, havrel, kDumplingSkillId, kDumplingCount), delay);
  food::PushEffect(sequence, havrel, kDumplingEffect, delay, 50.0f, -10.0f, kDumplingScale);
}

// Static, so the deferred call needs no dumpling item to still exist. A null eater or a count of
// zero or less does nothing; the thrower is only passed on to the heal.
void EarthDumpling::EatDumplings(CActor* thrower, CActor* eater, int16_t skillId, int count) {
  if (eater == nullptr || count <= 0) return;
  // Each dumpling is worth 20 percent of the maximum HP: with 350, five give 350 and two give 140.
  // The 64-bit product is held at INT32_MAX before the cast below.
  const int64_t heal = std::min<int64_t>(int64_t{eater->maxHp_} * count * 20 / 100, INT32_MAX);
  ApplyFixedHealNow(thrower, eater, eAttackType::Item, skillId, static_cast<int32_t>(heal), false);
  const int before = eater->power_;
  eater->SetPower(before + count);
  eater->RecalcPower();
  // Measured after RecalcPower, so the message gives the power that really stayed. If 8 became 10
  // instead of 13, it says 2, and with no gain there is no message.
  const int gained = eater->power_ - before;
  if (gained > 0) {
    MessageLog::getInstance().AddMessage(
        FormatConstText("const_g_pszHealMessage_4", {eater->GetLogName(), static_cast<int32_t>(gained)}));
  }
}

bool KappaZushi::CalcThrowDamage(ItemThrowHit& hit) {
  // As with the dumpling, an eater must be hit without damage, or the throw would hurt the actor
  // it is about to heal.
  if (IsKappaZushiEater(hit.target)) return ForceHitWithoutDamage(hit);
  return CFoodImpl::CalcThrowDamage(hit);
}

void KappaZushi::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t, float delay) {
  CActor* gandrel = AsActor(target);
  if (!IsKappaZushiEater(gandrel)) return;
  // Heals by the whole maximum HP, read when the food hits. The check above has already ruled out
  // a null eater.
  sequence.PushFixedHeal(thrower, gandrel, eAttackType::Item, kKappaZushiSkillId, gandrel->maxHp_, delay, false);
}
