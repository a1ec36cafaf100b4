// Tirnessa's squeeze bombs: the boss's crush of a target's good conditions
// and the player's blast of a target and the enemies around it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tirnessa.h"
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Resolves two bomb skills, each ending in one of two ways: immediate application when the use is
// not shown or has no sequence, or commands queued at fixed times on the sequence. The crush works
// out its fixed damage once, before that split, and strips the same shuffled conditions on either
// path. The blast relies on CanExecute to settle target_ and fill targets_; Execute then walks
// that list and does not search again. Both skills share the effect helpers here, which put up
// with an effect that can't be made.
constexpr int kSqueezeMaxStripped = 3;
// Percent of maximum HP for each stripped condition. StrippedDamage multiplies before it divides,
// so 2 conditions on 333 HP give 2 * 333 * 15 / 100 = 99, the fraction being dropped.
constexpr int64_t kSqueezeStrippedPercent = 15;
constexpr int kSqueezeRatioPercent = 50;
constexpr float kSqueezeEffectsFrom = 0.02f;
constexpr float kSqueezeBlastAt = 0.267f;
constexpr float kSqueezeBlastIdle = 0.767f;
constexpr float kSqueezeCrushIdle = 0.5f;
// Below this pixel distance the user and the target count as being on one spot, and the beam gets
// no length or direction.
constexpr float kSqueezeBeamMinLength = 0.00001f;

// Returns null when there is no object manager or the effect can't be made, so callers test the
// result before they set its look. The effect takes the cell position of `on` at the time of the
// call.
CEffect* MakeSqueezeEffect(eEffectType type, const IGameObj& on) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (effect != nullptr) effect->SetPoints(on.GetPoints());
  return effect;
}

// The burst on the crushed target's cell from `start`.
void PushSqueezeBurst(CCommandController& seq, const IGameObj& target, float start) {
  CEffect* burst = MakeSqueezeEffect(eEffectType::Burn_at, target);
  if (burst == nullptr) return;
  burst->scaling_ = {3.0f, 3.0f};
  burst->centre_ = {0.5f, 0.777f};
  burst->pixelOffset_ = {50.0f, 30.0f};
  charsteps::PushEffectPlayedOnce(seq, burst, start);
}

// Brings the 64-bit sum into the range of fixedDamage_: a negative value becomes 0, and one above
// 2147483647 becomes 2147483647 instead of wrapping round.
int32_t SqueezeDamageOf(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// --- SqueezeBomb ---

int64_t SqueezeBomb::StrippedDamage(int count, int64_t maxHp) { return count * maxHp * kSqueezeStrippedPercent / 100; }

// One active condition that is neither bad nor floor-persistent is enough, so the scan stops at
// the first. Both objects must be actors; the user's own state plays no part.
bool SqueezeBomb::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  if (AsActor(user) == nullptr || t == nullptr) return false;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    if (t->conditions_.IsActive(type) && !Condition::IsBadType(type) && !Condition::IsFloorPersistent(type)) {
      return true;
    }
  }
  return false;
}

bool SqueezeBomb::IsVisible() const { return target_ != nullptr && (IsSeenCell(user_) || IsSeenCell(target_)); }

// Everything random is drawn before the shown and hidden paths part, so both deal the same
// fixedDamage_ and strip the same conditions in the same order.
void SqueezeBomb::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  std::vector<int> good = charsteps::RemovableGoodConditions(*target);
  std::vector<int32_t> order(good.begin(), good.end());
  // Shuffling the whole list and taking its first `count` entries picks distinct conditions
  // without repeated draws.
  ShuffleValues(order.data(), static_cast<int>(order.size()));
  // The draw of one to three is capped by what the target has: a draw of 3 against two conditions
  // strips 2. An empty list gives 0, which leaves only the ratio part of the damage and skips the
  // removal loops.
  const int count = std::min(GameRandom::Range(1, kSqueezeMaxStripped), static_cast<int32_t>(order.size()));
  const BattleAttack attack = GetBattleAttack();
  BattleContext context;
  context.Init(user, target, &attack);
  // Must be set before the damage is applied or queued, as both paths hand over `this`. With 2
  // conditions on a target of 200 maximum HP the stripped part is 60, and the ratio value is added
  // before the clamp.
  fixedDamage_ =
      SqueezeDamageOf(StrippedDamage(count, target->maxHp_) + context.CalcRatioDamageValue(kSqueezeRatioPercent));
  const bool adjacent = CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
  // Captures by reference, so it may only be called inside Execute. The queued messages get the
  // finished text, not the lambda.
  const auto line = [&](int type) {
    return FormatConstText(Tirnessa::kDispelLineKey,
                           {target->GetLogName(), std::string(Condition::GetCaptionText(type))});
  };
  if (!shown_ || sequence_ == nullptr) {
    if (adjacent) TurnToward(target, user);
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    // Removal comes after the damage, so the target still has these conditions while the blow is
    // worked out. It does not depend on the damage result, which is discarded.
    for (int i = 0; i < count; ++i) {
      target->conditions_.Remove(order[static_cast<size_t>(i)]);
      AddLogMessage(line(order[static_cast<size_t>(i)]), 0);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::SkillAttack), true);
  seq.Emplace<CCmdCallFunction>(
      MakeDelegator(&Tirnessa::PlayOwnVoice, user, static_cast<int>(voiceid::Dalla_Battle_033)), 0.0f);
  if (CEffect* grip = MakeSqueezeEffect(eEffectType::skill_obrek_b, *user)) {
    grip->scaling_ = {4.0f, 4.0f};
    grip->pixelOffset_ = {50.0f, -20.0f};
    charsteps::PushEffectPlayedOnce(seq, grip, kSqueezeEffectsFrom);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0325), 0.0f);
  if (adjacent) PushTurnToward(target, user, 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  (void)seq.PushMethodDamage(user, target, this, 0.0f, false, true);
  PushSqueezeBurst(seq, *target, 0.0f);
  seq.Emplace<CCmdDamageAnim>(target, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.0f);
  seq.Emplace<CCmdIdleAnim>(target, kSqueezeCrushIdle, true);
  for (int i = 0; i < count; ++i) {
    const int type = order[static_cast<size_t>(i)];
    // The queued call keeps the address of the target's own condition set, so the target has to
    // exist until the sequence has played. The conditions are therefore still active while the
    // rest of Execute runs.
    PushCall(MakeDelegator(&target->conditions_, &ConditionSet::Remove, type), 0.0f);
    PushLogMessage(line(type), 0, 0.0f);
  }
}

// --- SqueezeBombPlayer ---

bool SqueezeBombPlayer::CanExecute() {
  // Without a user nothing is prepared, yet the answer is still true; Execute makes its own check
  // and does nothing.
  CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  const uint32_t orb = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  // Computed from the base each time, so the orb's bonus doesn't pile up over repeated uses. The
  // cap keeps the sum within int8_t: an orb value of 2 gives 5, and 250 gives 3 + 100 = 103.
  range_ = static_cast<int8_t>(kBaseRange + std::min<uint32_t>(orb, 100));
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  // A target already chosen is kept as it is. Otherwise the nearest living hostile actor in reach
  // is taken, and on equal distance the one earlier in the actor list wins because the comparison
  // is strict.
  if (target_ == nullptr && objects != nullptr) {
    int best = std::numeric_limits<int>::max();
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || !other->IsAlive() || !other->IsHostileSide()) continue;
      if (!IsInReach(user, other)) continue;
      const int distance = CDungeonMap::GetDistance(user->GetPoints(), other->GetPoints());
      if (distance < best) {
        best = distance;
        target_ = other;
      }
    }
  }
  // Cleared before the early return, so a use without a target can't strike the list of an earlier
  // one. The centre goes in first and the neighbour loop visits only the cells around it, so it
  // isn't entered twice.
  targets_.clear();
  if (target_ == nullptr) return true;
  targets_.push_back(target_);
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  if (floor == nullptr) return true;
  const Orrin::Primitive::QzPoint at = target_->GetPoints();
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* cell = floor->GetCell(at.x + DirectionStepX[d], at.y + DirectionStepY[d]);
    CActor* other = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->IsAlive() && other != user && other->IsHostileSide()) targets_.push_back(other);
  }
  return true;
}

bool SqueezeBombPlayer::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// A use without a target is valid: the shown path still plays the motion, voice and beam, and then
// nothing is struck.
void SqueezeBombPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  IGameObj* target = target_;
  if (target != nullptr) TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  // Damage, death records and the average line all use this time, so they fall together with the
  // burst. The hidden path has no timeline and uses 0.
  const float at = shown ? kSqueezeBlastAt : 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdPlayAnim>(user, Tirnessa::kPlayerSkillAnim, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(Tirnessa::kPlayerSkillAnim), true);
    seq.Emplace<CCmdCallFunction>(
        MakeDelegator(&Tirnessa::PlayOwnVoice, user, static_cast<int>(voiceid::Dalla_Battle_034)), 0.0f);
    beamScale_ = 1.0f;
    beamRotation_ = 3.0f * std::numbers::pi_v<float> / 2.0f;
    if (target != nullptr) {
      // The scale is a hundredth of the pixel distance. An offset of (300, 400) has length 500,
      // giving scale 5.0 and a rotation of atan2(400, 300), about 0.93 radians. Without a target
      // the defaults set above stay: scale 1 and three quarters of a turn.
      FloatPoint v{target->pixelPos_.x - user->pixelPos_.x, target->pixelPos_.y - user->pixelPos_.y};
      const float length = std::hypot(v.x, v.y);
      beamScale_ = length < kSqueezeBeamMinLength ? 0.0f : length * 0.01f;
      beamRotation_ = length < kSqueezeBeamMinLength ? 0.0f : std::atan2(v.y, v.x);
    }
    // Glow and core share position, scale and rotation so that they line up; only the core is
    // blended additively.
    for (const eEffectType type : {eEffectType::ThunderEffect_Glow1, eEffectType::ThunderEffect_Core1}) {
      CEffect* beam = MakeSqueezeEffect(type, *user);
      if (beam == nullptr) continue;
      beam->drawLayer_ = 2;
      beam->centre_ = {0.087890625f, 0.5f};
      beam->scaling_ = {beamScale_, 2.5f};
      beam->rotation_ = beamRotation_;
      beam->pixelOffset_ = {35.0f, 30.0f};
      if (type == eEffectType::ThunderEffect_Core1) beam->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
      charsteps::PushEffectPlayedOnce(seq, beam, kSqueezeEffectsFrom);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0339), 0.0f);
    if (target == nullptr) return;
    PushSqueezeBurst(seq, *target, kSqueezeBlastAt);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0307), kSqueezeBlastAt);
  }
  if (target == nullptr) return;
  int64_t total = 0;
  const int kind = static_cast<int>(eAttackType::Barrage);
  for (IGameObj* obj : targets_) {
    CActor* actor = AsActor(obj);
    if (shown) PushNotifyPlayerStruck(actor, 0.0f);
    const int damage = shown ? sequence_->PushMethodDamage(user, actor, this, at, several, true)
                             : ApplyMethodDamageNow(user, actor, this, several, true);
    if (damage > 0) {
      total += damage;
      // The order of the tests matters: a random number is drawn only for a neighbour that took
      // damage, so moving the draw forward would shift later random results. Remainders 0 to 9 out
      // of 100 kill outright, and the centre target is exempt.
      if (obj != target && GameRandom::Instance().nextUInt32() % 100 < kOutrightPercent) {
        if (shown) {
          PushCall(MakeDelegator(&RegisterDeathRecord, actor, user, true, kind, GetSkillId(), true, 0.0f), at);
        } else {
          (void)RegisterDeathRecord(actor, user, false, kind, GetSkillId(), true, 0.0f);
        }
      }
    }
    if (shown) {
      sequence_->Emplace<CCmdDamageAnim>(actor, false, at);
      sequence_->Emplace<CCmdSystemVoice>(actor, eVoiceGroup::Damage, at);
      sequence_->Emplace<CCmdIdleAnim>(actor, kSqueezeBlastIdle, true);
    }
  }
  // The average counts the targets that took nothing: 30, 0 and 20 over three targets give 50 / 3
  // = 16. The sum is kept in 64 bits, so several large hits can't overflow it.
  if (targets_.size() >= 2) {
    const int average = static_cast<int>(total / static_cast<int64_t>(targets_.size()));
    PutLogMessage(FormatConstText(kBarrageAverageKey, {average}), 0, at);
  }
}
