/*
 * Purifies and gifts a group, wounds a target by the health it already lacks, or strips good
 * conditions and strikes for them. Setup gives these three skills to non-players; a player gets
 * the general list instead. The Execute methods work out their effects first, then either apply
 * them at once or queue them on a command sequence at increasing times. The two damaging skills
 * pass their amount through fixedDamage_, which has to be set before the method is handed to the
 * damage call.
 */
#include "game/actor/chars/sorquell.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/attackmethod.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kPalmLine = "const_g_pszPalmPureLight";
constexpr const char* kOverflowLine = "const_g_pszOverflowingImpurity";
constexpr const char* kCleansingLine = "const_g_pszCleansingEarthenImpurity";
constexpr const char* kNoEffectLine = "const_g_pszNoEffectMessage_0";
constexpr const char* kStrippedLine = "const_g_szInactivateConditionMessage_0";
// The Adjudgment count a purification adds to the target's amulet, and its threshold.
constexpr uint32_t kAdjudgmentStep = 10;

using C = eConditionType;
// The gifts any Sorquell may lend, then those from kRareGiftRank.
constexpr C kGifts[] = {C::Quick,        C::Strong,   C::Armor,      C::Unhinged,   C::StandLongUse,
                        C::Speedrun,     C::Strengthening, C::Hardening, C::Float,  C::Activity,
                        C::HardDrinker,  C::BloodFeeding,  C::ThreeStepKiller, C::Giant, C::Regenerate};
// GiftCandidates adds these after kGifts once the user's rank reaches kRareGiftRank; from then on
// they are shuffled together with the others and have the same chance.
constexpr C kRareGifts[] = {C::Invincible, C::Revival, C::Superhard, C::Quick2};

// Setup finds OverflowingImpurity through kOverflowIndex, so moving a row means changing that
// constant too.
constexpr SkillRow kSorquellMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<PalmPureLight>(eSkillId::PalmPureLight, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::Diamond, 3, 10),
    // The range is her rank + 1 (set in Setup).
    SkillRowOf<OverflowingImpurity>(eSkillId::OverflowingImpurity, eAttackType::Skill, eDamageFormula::Fixed,
                                    eReachShape::Diamond, 1, 10),
    SkillRowOf<CleansingEarthenImpurity>(eSkillId::CleansingEarthenImpurity, eAttackType::Skill,
                                         eDamageFormula::Fixed, eReachShape::Square, 1, 50),
};

AnimDef PurifyPose() {
  return charsteps::SheetAnim(1, 30, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                              {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
}

HitFlashLook Look(eEffectType type, float scale, FloatPoint offset) {
  return HitFlashLook{.effectId = EffectTypeOf(type), .offset = offset, .scale = scale, .speed = 1.0f};
}
const HitFlashLook kPurifyLook = Look(eEffectType::KegarePurification, 1.5f, {50.0f, 30.0f});
// Shown when a gift does not take, and when OverflowingImpurity has no effect.
const HitFlashLook kMissLook = Look(eEffectType::AbnormalState_Addition_Miss, 1.5f, {50.0f, 30.0f});

// The user's motion, its purifying light and sound from `at`.
void PushPurifyMotion(CharSkill& skill, CCommandController& seq, CActor& user, float at) {
  // The pose index is read once, so that the return to idle falls exactly at the end of the motion
  // that was started.
  const int pose = PosedSkillMotion(user);
  seq.Emplace<CCmdPlayAnim>(&user, pose, false, at);
  seq.Emplace<CCmdIdleAnim>(&user, at + user.GetAnimDuration(pose), true);
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, at);
  skill.PushHitFlash(&user, kPurifyLook, at);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0655), at);
}

}  // namespace

void Sorquell::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Sorquell", kActorType);
  ClearAttackMethods();
  // The player's pose goes into a different animation slot, and the early return keeps
  // kSorquellMethods and the range change below away from the player.
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    owner->SetAnimation(kPlayerSkillPose, PurifyPose());
    AddSkills(*this, kGeneralPlayerMethods);
    return;
  }
  owner->SetAnimation(AnimIndex::SkillAttack, PurifyPose());
  AddSkills(*this, kSorquellMethods);
  if (CAttackMethod* overflow = GetAttackMethod(kOverflowIndex)) {
    // Rank 0 reaches 1 and rank 3 reaches 4. The cap at INT8_MAX keeps a huge rank from wrapping
    // to a negative range. The value follows the rank at the time of Setup.
    overflow->range_ = static_cast<int8_t>(std::min<int>(owner->rank_ + 1, INT8_MAX));
  }
}

// --- PalmPureLight ---

bool PalmPureLight::CanUse(IGameObj* obj) const {
  // Unhinged is also one of kGifts, so an actor who has received it cannot use this skill while it
  // lasts.
  const CActor* user = AsActor(obj);
  return user != nullptr && !user->HasCondition(eConditionType::Unhinged);
}

bool PalmPureLight::CanExecute() {
  // The result of the search does not decide the answer: with nobody in reach the skill still goes
  // off, and Execute plays the user's part alone.
  charsteps::CollectLiveInReach(*this, false);
  return true;
}

// Lists the gifts the target can take now. The order is fixed, so the same target and generator
// state lead to the same shuffle in Execute.
std::vector<int> PalmPureLight::GiftCandidates(const CActor& target, int userRank) {
  std::vector<int> out;
  const auto consider = [&](eConditionType gift) {
    int type = static_cast<int>(gift);
    int turns = kGoodTurns;
    // The type is compared again after the check because a gift that came back as another
    // condition must not be offered. Changes to the local turns are dropped; Execute gives
    // kGoodTurns.
    if (target.conditions_.CheckImmunity(type, turns) && type == static_cast<int>(gift)) out.push_back(type);
  };
  for (eConditionType gift : kGifts) consider(gift);
  if (userRank >= kRareGiftRank) {
    for (eConditionType gift : kRareGifts) consider(gift);
  }
  return out;
}

void PalmPureLight::AfterPurify(CActor* target) {
  if (target == nullptr) return;
  // A target without an amulet skips this step but still has its curse ended below.
  if (IItemImpl* amulet = target->GetEquipment(eEquipSlot::Amulet)) {
    (void)AddCountOrb(OrbId(eOrbType::Adjudgment), target, amulet, kAdjudgmentStep, kAdjudgmentStep);
  }
  if (Condition* curse = target->conditions_.Find(static_cast<int>(eConditionType::Curse))) {
    // The curse is not removed here. Its elapsed time is set to its full duration, so it counts as
    // run out.
    curse->SetElapsed(static_cast<float>(curse->GetDuration()));
  }
}

void PalmPureLight::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kPalmLine, {user->GetLogName()});
  // With two or more targets this flag goes along with each purification, and one area line
  // follows at the end.
  const bool several = targets_.size() >= 2;
  const bool shown = shown_ && sequence_ != nullptr;
  const int16_t skill = GetSkillId();
  const int purify = static_cast<int>(eConditionType::Purify);
  // The cut-in's draw is made unseen too, so that both forms go on from one generator state.
  const bool cutIn = user->actorType_ == Sorquell::kActorType && ShouldPlayCutIn(kCutIn);
  float t = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
    seq.Emplace<CCmdLogMessage>(text, 0.0f);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    if (IsSeenCell(user)) {
      if (user->category_ == eActorCategory::Enemy) {
        PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoB), 0.0f);
        // An enemy in a seen cell begins its motion after the opening effect; other users begin at
        // 0. The 0.2 added below then delays the targets, so an unseen user's targets are reached
        // at 0.2.
        t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoB));
      }
      PushPurifyMotion(*this, seq, *user, t);
    }
    t += 0.2f;
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  // Starts at t, so the closing line has a valid time even without targets.
  float latest = t;
  for (IGameObj* obj : targets_) {
    CActor* v = AsActor(obj);
    if (v == nullptr) continue;
    // Each target has its own clock from t, so the targets are treated side by side and not one
    // after another.
    float s = t;
    if (shown) {
      PushNotifyPlayerStruck(v, 0.0f);
      sequence_->PushApplyCondition(user, v, eAttackType::Skill, skill, purify, -1, t, false, several, false, false);
      if (IsSeenCell(v)) {
        sequence_->Emplace<CCmdDamageAnim>(v, false, t);
        sequence_->Emplace<CCmdSystemVoice>(v, eVoiceGroup::Damage, t);
      }
    } else {
      ApplyConditionNow(user, v, eAttackType::Skill, skill, purify, -1, false, several, false, false);
    }
    std::vector<int> gifts = GiftCandidates(*v, user->rank_);
    // Nothing to give means no shuffle and no draw, but the target still gets AfterPurify.
    if (!gifts.empty()) {
      ShuffleArray(gifts.data(), static_cast<int>(gifts.size()));
      size_t k = 1;
      // The remainder plus 1 gives 1 up to the rank: at rank 3 a draw of 7 gives 7 % 3 + 1 = 2
      // gifts. Rank 1 or lower gives one gift without a draw.
      if (user->rank_ > 1) k = GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(user->rank_) + 1;
      // A high rank may ask for more gifts than the target can take; the cap keeps the loop inside
      // the list.
      k = std::min(k, gifts.size());
      for (size_t i = 0; i < k; ++i) {
        if (!shown) {
          ApplyConditionNow(user, v, eAttackType::Skill, skill, gifts[i], kGoodTurns, false, false, false, false);
          continue;
        }
        // The result chooses between the good and the miss look. A refused gift still uses up its
        // place and its 0.1, and no other gift replaces it.
        if (sequence_->PushApplyCondition(user, v, eAttackType::Skill, skill, gifts[i], kGoodTurns, s, false, false,
                                          false, false)) {
          HitFlashLook good = Look(eEffectType::AbnormalState_Addition_Good, 1.5f, {50.0f, 10.0f});
          good.blend = 3;
          PushHitFlash(v, good, s);
          sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0506), s);
        } else {
          PushHitFlash(v, kMissLook, s);
          sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), s);
        }
        s += 0.1f;
      }
    }
    if (shown) {
      sequence_->Emplace<CCmdIdleAnim>(v, s, true);
      // Comes after the last gift: three gifts from t put it at t + 0.3. The unseen form keeps the
      // same order, gifts first and AfterPurify last.
      PushCall(MakeDelegator(&PalmPureLight::AfterPurify, v), s);
    } else {
      AfterPurify(v);
    }
    // Targets with more gifts finish later, so the area line waits for the longest of them.
    latest = std::max(latest, s);
  }
  const std::string area = charsteps::ConditionAreaLine(eConditionType::Purify);
  if (several && !area.empty()) PutLogMessage(area, 0, latest);
}

// --- OverflowingImpurity ---

int32_t OverflowingImpurity::DamageFor(const CActor& target, int userRank) {
  // A result of 0 tells Execute that the skill has no effect. Leaving at 2 hp or less also keeps
  // the clamp's bounds in order, since its upper end is hp - 1.
  if (target.hp_ <= 2 || target.hp_ >= target.maxHp_) return 0;
  const int64_t missing = static_cast<int64_t>(target.maxHp_) - target.hp_;
  // With 40 of 100 hp, 60 are missing: rank 1, if below kWholeRank, gives 3 * 60 / 10 = 18. From
  // kWholeRank the full 60 are taken, which the clamp lowers to 39, so the amount stays below the
  // current hp. A quotient rounded down to 0 becomes 1.
  const int64_t damage = userRank >= kWholeRank ? missing : (userRank + 2) * missing / 10;
  return static_cast<int32_t>(std::clamp<int64_t>(damage, 1, static_cast<int64_t>(target.hp_) - 1));
}

void OverflowingImpurity::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  const std::string text = FormatConstText(kOverflowLine, {user->GetLogName()});
  // Set before the forms part, because both pass this method to a damage call.
  fixedDamage_ = DamageFor(*target, user->rank_);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    // Without effect the target neither turns nor is struck; the two log lines are the whole
    // result.
    if (fixedDamage_ == 0) {
      MessageLog::getInstance().AddMessage(FormatConstText(kNoEffectLine, {}));
      return;
    }
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  CCommandController& seq = *sequence_;
  const float t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  // e is the end of the user's motion. The no-effect line and the target's return to idle wait for
  // it.
  const float e = t + user->GetAnimDuration(PosedSkillMotion(*user));
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  PushPurifyMotion(*this, seq, *user, t);
  const auto miss = [&] {
    PushHitFlash(target, kMissLook, t);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), t);
  };
  // The user's motion is already queued here, so a failed attempt is still seen being made.
  if (fixedDamage_ == 0) {
    seq.Emplace<CCmdLogMessage>(FormatConstText(kNoEffectLine, {}), e);
    miss();
    return;
  }
  PushTurnToward(target, user, t);
  // A negative result means that no damage was queued. It gets the miss look, and leaving here
  // keeps the hurt reaction from playing.
  if (seq.PushMethodDamage(user, target, this, t, false, true) < 0) {
    miss();
    return;
  }
  PushHurtReaction(target, t);
  seq.Emplace<CCmdIdleAnim>(target, e, true);
  PushHitFlash(target, Look(eEffectType::HeartRateDamageEffect, 1.0f, {50.0f, -55.0f}), t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0140), t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0156), t);
}

// --- CleansingEarthenImpurity ---

bool CleansingEarthenImpurity::CanTarget(IGameObj* user, IGameObj* target) const {
  // A target with nothing to strip is refused, even though the strike itself would not need a
  // condition.
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && !charsteps::RemovableGoodConditions(*t, true).empty();
}

// Chooses what is stripped, in stripping order, and stores the matching damage in fixedDamage_ as
// a side effect. It draws from the generator, so Execute calls it once and uses the list in both
// forms.
std::vector<int> CleansingEarthenImpurity::PlanStrip(const CActor& user, const CActor& target) {
  const int invincible = static_cast<int>(eConditionType::Invincible);
  const int revival = static_cast<int>(eConditionType::Revival);
  std::vector<int> list;
  for (int type : charsteps::RemovableGoodConditions(target, true)) {
    // These two are held back because their treatment depends on whether the target is invincible.
    if (type != invincible && type != revival) list.push_back(type);
  }
  const bool isInvincible = target.conditions_.IsActive(invincible);
  const bool hasRevival = target.conditions_.IsActive(revival);
  // Without Invincible, Revival is shuffled in as an ordinary entry and may escape the limit by
  // rank.
  if (hasRevival && !isInvincible) list.push_back(revival);
  ShuffleArray(list.data(), static_cast<int>(list.size()));
  size_t m = list.size();
  // Below kAllRank at most rank + 1 of the shuffled entries go: rank 1 with five entries strips 2.
  // A shorter list is stripped whole.
  if (user.rank_ < kAllRank && static_cast<size_t>(user.rank_) + 1 < list.size()) m = user.rank_ + 1u;
  int64_t damage = 0;
  if (isInvincible) {
    // An invincible target takes a multiple of its maximum hp, whatever the number of stripped
    // conditions.
    damage = static_cast<int64_t>(target.maxHp_) * kInvincibleTimes;
    if (hasRevival) {
      list.push_back(revival);
      ++m;
    }
    // Invincible and Revival are added behind the shuffled entries, and m grows with them, so they
    // go in addition to the limit by rank.
    list.push_back(invincible);
    ++m;
  } else {
    // A tenth of the current hp for each stripped condition: 2 of them at 80 hp give 16. With
    // nothing to strip the damage is 0.
    damage = static_cast<int64_t>(m) * target.hp_ / 10;
  }
  // The product is formed in 64 bits and clamped, so a large maximum hp cannot overflow the 32-bit
  // field.
  fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(damage, 0, INT32_MAX));
  // Read from the back, so the last additions come first: a, b, c, Revival, Invincible with m = 3
  // returns Invincible, Revival, c.
  return {list.rbegin(), list.rbegin() + static_cast<std::ptrdiff_t>(m)};
}

// Called directly in the unseen form and as a queued call in the shown one, where the condition
// goes when its own flash appears.
void CleansingEarthenImpurity::Strip(CActor* target, int condition) {
  if (target == nullptr) return;
  target->conditions_.Remove(condition);
  MessageLog::getInstance().AddMessage(FormatConstText(
      kStrippedLine, {target->GetLogName(), std::string(Condition::GetCaptionText(condition))}));
}

void CleansingEarthenImpurity::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  const std::string text = FormatConstText(kCleansingLine, {user->GetLogName()});
  // Planned before the forms part, so both make the same draws and store the same damage.
  const std::vector<int> stripped = PlanStrip(*user, *target);
  // Both forms strip and strike alike, whatever the damage: the fixed
  // formula gives a small value its own floor.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    // The stripping must come before the strike, so that the blow meets a target already without
    // the conditions chosen for removal.
    for (int condition : stripped) Strip(target, condition);
    ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  CCommandController& seq = *sequence_;
  const float t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  PushPurifyMotion(*this, seq, *user, t);
  PushTurnToward(target, user, t);
  PushHurtReaction(target, t);
  // Each condition takes 0.1: three of them go at t, t + 0.1 and t + 0.2, the strike lands at t +
  // 0.3 and the target returns to idle at t + 0.6.
  float s = t;
  for (int condition : stripped) {
    PushCall(MakeDelegator(&CleansingEarthenImpurity::Strip, target, condition), s);
    PushHitFlash(target, Look(eEffectType::AbnormalState_Release_Good, 2.5f, {50.0f, 30.0f}), s);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0138), s);
    s += 0.1f;
  }
  // Queued as a call so that the damage is applied after the strips have run. It is bound to this
  // method, which must stay alive until then with user_ and fixedDamage_ unchanged.
  PushCall(MakeDelegator(this, &CleansingEarthenImpurity::StrikeNow, target), s);
  PushHitFlash(target, Look(eEffectType::Critical, 2.5f, {50.0f, 30.0f}), s);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), s);
  seq.Emplace<CCmdIdleAnim>(target, s + 0.3f, true);
}

// Takes the user from user_ when the call runs, not when it was queued; without a user or target
// no blow falls.
void CleansingEarthenImpurity::StrikeNow(CActor* target) {
  CActor* user = AsActor(user_);
  if (user != nullptr && target != nullptr) ApplyMethodDamageNow(user, target, this, false, true);
}
