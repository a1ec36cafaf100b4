// The strike played out (sequence) or applied at once, its log lines, and
// what acts on the strike as a whole: the attacker's heal, the front cell and
// the after-attack orbs.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/attack/strikeattack.h"
#include "game/attack/strikeorbs.h"
#include "game/battle/battlerandom.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landform.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/textformat.h"

namespace {

// Turns the records made by CanExecute into game changes, either spread over a sequence or all at
// once. Both ways go through the same ApplyFrontCellEffects, ApplyHitResult and ApplyAfterAttack,
// queued with a time in one and called directly in the other, so a change to these affects both.
// The front cell comes first, then the blows, then the summary lines, and the after-attack step
// last, because it depends on who survived the blows. ApplyAfterAttack reads targetRecords_ when
// it runs, so the records must stay unchanged until then.
constexpr const char kHitMessage[] = "const_g_pszAttackActionMessage_0";
constexpr const char kMultiHitMessage[] = "const_g_pszAttackActionMessage_1";
constexpr const char kAverageMessage[] = "const_g_pszAttackActionMessage_2";
constexpr const char kFatalMessage[] = "const_g_pszAttackActionMessage_3";
constexpr const char kHealMessage[] = "const_g_pszHealMessage_0";
constexpr float kAfterAttackDelay = 0.05f;
constexpr double kFlameHealShare = 0.05;
// The skill id of the attacker's own heal.
constexpr int16_t kNoSkill = -1;

}  // namespace

void CStrikeAttack::Execute() {
  // A shown strike without a sequence has nowhere to queue its steps, so it is applied at once.
  if (shown_ && sequence_ != nullptr) {
    ExecuteAnimated();
  } else {
    ExecuteImmediate();
  }
}

// An instant defeat is tested first, so its line appears whatever the damage is. Damage goes
// before healing, and a result with neither, or on another stat than Hp, gives an empty text,
// which PutHitMessage does not log.
std::string CStrikeAttack::HitMessageText(IGameObj* attacker, IGameObj* target, const DamageResult& result) {
  if (result.request.formula == eDamageFormula::InstantDefeat) {
    return FormatConstText(kFatalMessage, {LogNameOf(attacker), LogNameOf(target)});
  }
  if (result.request.stat != eDamageStat::Hp) return {};
  if (result.damage > 0) return FormatConstText(kHitMessage, {LogNameOf(attacker), LogNameOf(target), result.damage});
  if (result.heal > 0) return FormatConstText(kHealMessage, {LogNameOf(target), result.heal});
  return {};
}

void CStrikeAttack::PutHitMessage(IGameObj* attacker, IGameObj* target, const DamageResult& result, bool backlogOnly,
                                  float time) {
  const std::string text = HitMessageText(attacker, target, result);
  if (!text.empty()) PutLogMessage(text, backlogOnly ? 1 : 0, time);
}

void CStrikeAttack::PushHitEffect(IGameObj* target, bool critical, float time, int blend) {
  if (sequence_ == nullptr) return;
  const HitEffectRecord& r = hitEffects_[critical ? 1 : 0];
  // A copy, so that the blend of this one flash does not stay in hitEffects_.
  HitFlashLook look = r.look;
  look.blend = blend;
  PushHitFlash(target, look, time);
  if (r.seId >= 0) sequence_->Emplace<CCmdPlaySE>(r.seId, time);
}

// The heal has to come before the damage, because ApplyAttackerHeal limits its share by the hp the
// target has before the blow. Landforms return early, having been struck during resolution.
void CStrikeAttack::ApplyHitResult(IGameObj* target, DamageResult result) {
  if (AsActor(target) == nullptr) return;
  if (result.hit != 0) ApplyAttackerHeal(target, result);
  // The result may name another object to take the damage; the heal above is still worked out on
  // the original target.
  IGameObj* struck = result.target != nullptr ? result.target : target;
  struck->ApplyDamage(result);
}

void CStrikeAttack::PushApplyHitResult(IGameObj* target, const DamageResult& result, float time) {
  PushCall(MakeDelegator(this, &CStrikeAttack::ApplyHitResult, target, result), time);
}

// Callers ask for this when the strike hit more than once in total, which may also mean one blow
// on several targets; such targets get no line here. A target hit for 12 and 9 gets one line with
// 21.
void CStrikeAttack::PutMultiHitMessages(float time) {
  if (swingCount_ <= 1 && hitsPerSwing_ <= 1) return;
  for (const StrikeTargetRecord& record : targetRecords_) {
    if (!record.results.empty() && record.hitCount > 1 && AsActor(record.target) != nullptr) {
      PutLogMessage(FormatConstText(kMultiHitMessage, {LogNameOf(user_), LogNameOf(record.target), record.totalDamage}),
                    0, time);
    }
  }
}

namespace {

// The average line needs two targets, one of them an actor.
bool HasAverageLine(const std::vector<CStrikeAttack::StrikeTargetRecord>& records, int targetCount) {
  if (targetCount < 2) return false;
  return std::any_of(records.begin(), records.end(),
                     [](const CStrikeAttack::StrikeTargetRecord& r) { return AsActor(r.target) != nullptr; });
}

}  // namespace

void CStrikeAttack::PutAverageDamageMessage(float time) {
  if (!HasAverageLine(targetRecords_, targetCount_)) return;
  // Divides by all targets, including missed ones and landforms: 50 damage over 3 targets gives
  // 16. HasAverageLine demands at least two, so the divisor is never 0.
  PutLogMessage(FormatConstText(kAverageMessage, {strikeTotalDamage_ / targetCount_}), 0, time);
}

void CStrikeAttack::PushAfterAttack(float time) {
  PushCall(MakeDelegator(this, &CStrikeAttack::ApplyAfterAttack), time);
}

void CStrikeAttack::PushFrontCellEffects(float time) {
  PushCall(MakeDelegator(this, &CStrikeAttack::ApplyFrontCellEffects), time);
}

void CStrikeAttack::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  PushTurnToward(user_, target_, 0.0f);
  if (targetCount_ == 0) {
    // With no target there is no swing result to go by, so the motion gets fixed flags and starts
    // at 0. The front cell is still worked on, but no after-attack step is queued.
    PushAttackMotion(user, false, attackAnim_, swingSe_, true, 0.0f);
    PushFrontCellEffects(kFirstBlow);
    return;
  }
  PushFrontCellEffects(kFirstBlow);
  const int n = GetTotalHitCount();
  for (const StrikeTargetRecord& record : targetRecords_) {
    // Also guarantees that results.front() below exists.
    if (record.results.empty()) continue;
    IGameObj* target = record.target;
    CActor* actor = AsActor(target);
    // A target that was never hit has no hit time, so it turns at its first blow's delay, near or
    // far; a target that was hit turns only when adjacent.
    if (record.firstHitTime < 0.0f) {
      PushNotifyPlayerStruck(target, 0.0f);
      PushTurnToward(target, user_, record.results.front().delay);
    } else {
      PushNotifyPlayerStruck(target, record.firstHitTime);
      if (CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints())) {
        PushTurnToward(target, user_, record.firstHitTime);
      }
      // Queued once per target at its first hit, however many blows follow.
      if (actor != nullptr && record.visible && record.totalDamage > 0) PushHurtReaction(actor, record.firstHitTime);
    }
    for (size_t i = 0; i < record.results.size(); ++i) {
      const DamageResult& result = record.results[i];
      const uint8_t shakes = record.criticalShakes[i];
      // Visibility governs only flashes, shakes and sounds; the damage further down is queued for
      // unseen targets as well.
      if (record.visible) {
        if (result.hit != 0) {
          if (shakes != 0) PushCriticalShake(shakes, result.delay);
          PushHitEffect(target, shakes != 0, result.delay, HitFlashLook{}.blend);
        } else {
          PushMissSound(result.delay);
        }
      }
      if (actor != nullptr) {
        PushApplyHitResult(target, result, result.delay);
        // Once the strike has more than one hit in total, the single lines go to the backlog only
        // and the summary lines below take their place.
        if (result.hit != 0) PutHitMessage(user_, target, result, n > 1, result.delay);
      }
    }
  }
  // Queued after the blows although they begin earlier; startTime puts each motion in its place.
  for (const SwingRecord& swing : swings_) {
    PushAttackMotion(user, !noRush_, attackAnim_, swingSe_, swing.anyHit, swing.startTime);
  }
  const float end = swings_.empty() ? kFirstBlow : swings_.back().endTime;
  if (n > 1) {
    PutMultiHitMessages(end);
    PutAverageDamageMessage(end);
  }
  // The delay lets the last blows be applied first, since ApplyAfterAttack tests who is alive. One
  // swing with one hitting pass ends at 0.16 + 0.05 = 0.21, so this runs at 0.26.
  PushAfterAttack(end + kAfterAttackDelay);
}

// Keeps the order of the animated form but without times, finishing all blows on one target before
// going to the next. Landforms are only notified and turned, and with no target everything after
// the front cell is skipped.
void CStrikeAttack::ExecuteImmediate() {
  TurnToward(user_, target_);
  ApplyFrontCellEffects();
  if (targetCount_ == 0) return;
  const int n = GetTotalHitCount();
  for (const StrikeTargetRecord& record : targetRecords_) {
    if (record.results.empty()) continue;
    IGameObj* target = record.target;
    NotifyPlayerStruck(target);
    if (CDungeonMap::IsAdjacent(target->GetPoints(), user_->GetPoints())) TurnToward(target, user_);
    if (AsActor(target) == nullptr) continue;
    for (const DamageResult& result : record.results) {
      ApplyHitResult(target, result);
      if (result.hit != 0) PutHitMessage(user_, target, result, n > 1, 0.0f);
    }
  }
  if (n > 1) {
    PutMultiHitMessages(0.0f);
    PutAverageDamageMessage(0.0f);
  }
  ApplyAfterAttack();
}

// Adds up the healing from several sources and gives it as one heal. The sum is kept in 64 bits
// and limited to kDamageCap before it is narrowed to int32_t.
void CStrikeAttack::ApplyAttackerHeal(IGameObj* target, const DamageResult& result) {
  CActor* user = AsActor(user_);
  CActor* struck = AsActor(target);
  if (user == nullptr || struck == nullptr) return;
  int64_t heal = GetEquippedOrbValue(OrbType(eOrbType::Heal), user);
  const int64_t rate = GetEquippedOrbRate(OrbType(eOrbType::Healing), user);
  // Only damage the target could still lose counts: 30 damage on 12 hp at rate 50 heals 50 * 12 /
  // 100 = 6.
  if (rate > 0) heal += rate * std::min<int64_t>(result.damage, struck->hp_) / 100;
  // Unlike the rate above, this takes the full damage without the hp limit, and nothing from the
  // Spirit race.
  if (user->HasCondition(eConditionType::BloodFeeding) &&
      ((struck->raceBits_ >> static_cast<int>(eActorRace::Spirit)) & 1u) == 0) {
    heal += result.damage;
  }
  if (user->FindEquipOrb(OrbType(eOrbType::FlameAbsorption))) {
    const int count = AbsorbFlamesFrom(map_, *user, *struck);
    // Each absorbed flame gives a twentieth of the user's maximum hp: 3 flames at 80 hp heal 12.
    heal += std::llround(static_cast<double>(count) * kFlameHealShare * static_cast<double>(user->maxHp_));
  }
  if (heal < 1) return;
  ApplyFixedHealNow(user, user, eAttackType::EquipOrb, kNoSkill,
                    static_cast<int32_t>(std::min<int64_t>(heal, BattleContext::kDamageCap)), true);
}

// Position and facing are read when the call runs, so a turn made before it counts. The neighbour
// passed on may be null when the user has no cell or nothing lies ahead.
void CStrikeAttack::ApplyFrontCellEffects() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  CCell* own = map_->GetCellAt(user->GetPoints());
  const int facing = user->facing_ & 7;
  FrontCellBlow blow;
  blow.destruction = user->FindEquipOrb(OrbType(eOrbType::Destruction));
  blow.diggingOrb = user->FindEquipOrb(OrbType(eOrbType::Digging));
  blow.sound = true;
  blow.wearSlots = {static_cast<int>(eEquipSlot::Weapon), static_cast<int>(eEquipSlot::Shield)};
  BreakInFront(*map_, *user, own != nullptr ? own->GetNeighbour(facing) : nullptr, facing, blow);
  // Spent here even if the strike found no target. It must not be removed before CanExecute, whose
  // target selection depends on the charge.
  if (IsThreeStepCharged(*user)) user->conditions_.Remove(static_cast<int>(eConditionType::ThreeStepKiller));
}

void CStrikeAttack::ApplyConditionOrbs(const StrikeTargetRecord& record) {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(record.target);
  if (user == nullptr || target == nullptr) return;
  const auto attackType = static_cast<eAttackType>(attackKind_);
  for (int c = 0; c < ConditionTypeCount; ++c) {
    // Reset for each condition type, so that values from one orb do not carry over to the next.
    int32_t rate = 0;
    int32_t turns = -1;
    // The draw is made only when the weapon slot has an orb for this condition; rate and turns are
    // filled in by that lookup.
    if (GetSlotConditionOrb(OrbType(eOrbType::CondAdd), user, static_cast<int>(eEquipSlot::Weapon), c, rate, turns) &&
        GameBattleRandom().Roll(rate)) {
      ApplyConditionNow(user, target, attackType, GetSkillId(), c, static_cast<int16_t>(turns), false, false, false,
                        false);
    }
    // Tried for each type whether or not the weapon's condition was given, with the target passed
    // first.
    ApplyRetributionOrb(*target, *user, c, attackType, GetSkillId());
  }
}

// Handles each struck actor in turn: a survivor may get conditions, be knocked back or lose an
// item, while one that is dead or instantly defeated is registered as a death. Landforms are
// skipped.
void CStrikeAttack::ApplyAfterAttack() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const uint32_t lost = GetEquippedOrbRate(OrbType(eOrbType::Lost), user);
  const uint32_t blow = GetEquippedOrbRate(OrbType(eOrbType::BlowOut), user);
  const uint32_t fatalRate = GetEquippedOrbRate(OrbType(eOrbType::Fatal), user);
  std::vector<IGameObj*> knocked;
  for (const StrikeTargetRecord& record : targetRecords_) {
    CActor* target = AsActor(record.target);
    if (target == nullptr) continue;
    ApplyEquippedOrbs(OrbType(eOrbType::Weather), user, *target);
    ApplyEquippedOrbs(OrbType(eOrbType::GetTolerance), target, *user);
    if (target->IsAlive()) {
      // The fatal roll is made only for a target that was hit and is not protected by
      // InvalidDeath; reordering these tests would change how many random numbers are drawn.
      const bool fatal = record.hitCount >= 1 && !target->HasStable(static_cast<int>(eStableState::InvalidDeath)) &&
                         GameBattleRandom().Roll(fatalRate);
      if (!fatal) {
        if (record.hitCount > 0) {
          ApplyConditionOrbs(record);
          SpreadAttackerConditions(*user, *target, static_cast<eAttackType>(attackKind_), GetSkillId());
        }
        // Depends on recorded blows and not on hits, so a missed target is tested for knock-back
        // too.
        if (!record.results.empty() && RollKnockBack(*target, blow)) {
          knocked.push_back(target);
        } else {
          target->PlayStandAnim(target->facing_);
        }
        // The state test keeps a target that already dropped its item from dropping another, and
        // comes before the roll so that no draw is made for it.
        if (record.hitCount > 0 && !target->HasState(ActorState::DroppedItem) && GameBattleRandom().Roll(lost)) {
          DropItemFrom(*target, target->RollDropItem());
        }
        // Survivors leave here; only dead or instantly defeated targets reach the death record
        // below.
        continue;
      }
      AddLogMessage(FormatConstText(kFatalMessage, {LogNameOf(user), LogNameOf(target)}), 0);
    }
    RegisterDeathRecord(target, user, record.visible, attackKind_, GetSkillId());
  }
  // Queued together after the loop, once every target has had its other effects.
  QueueKnockBack(user, knocked);
}
