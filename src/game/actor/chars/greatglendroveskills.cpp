// The great angel's chosen skills: the pillar slam that knocks the struck
// south, the sword whose strikes grow as it weakens, and the star rain that
// strips good conditions.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorvoice.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/greatglendrove.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using namespace glendrove;

// These four keys are passed to FormatConstText along with names and numbers, so the order of the
// arguments at each call must suit the text behind the key.
constexpr const char* kSwordKey = "const_g_pszEmpyrathSword";
constexpr const char* kStarsKey = "const_g_pszOverlyBrightGuestStars";
constexpr const char* kTotalKey = "const_g_pszAttackActionMessage_1";
constexpr const char* kPurgedKey = "const_g_szInactivateConditionMessage_0";
constexpr int kStarsCutIn = 80;

int Set(eAnim set) { return static_cast<int>(set); }

bool Takes(const CActor& a, eConditionType type) { return a.conditions_.IsActive(static_cast<int>(type)); }

// A struck foe's look at h: its damage motion, hurt voice, the spark and
// the sound; its standing pose again at `idleAt` while it lives.
void PushStruck(CAttackMethod& method, CActor& target, float h, float idleAt, const HitFlashLook& look, eSEType se) {
  // sequence_ is dereferenced without a test, so a caller must have dealt with a null sequence
  // first, as the three Execute methods do before they reach this.
  CCommandController& seq = *method.sequence_;
  seq.Emplace<CCmdDamageAnim>(&target, false, h);
  seq.Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, h);
  seq.Emplace<CCmdIdleAnim>(&target, idleAt, true);
  method.PushHitFlash(&target, look, h);
  seq.Emplace<CCmdPlaySE>(SETypeOf(se), h);
}

}  // namespace

// Shared by the pillar's and the star rain's CanExecute. The list is cleared before any early
// return, so a null user or object manager leaves it empty and never holding targets from an
// earlier use.
void GatherGlendroveFoes(CAttackMethod& method) {
  method.targets_.clear();
  const CActor* user = AsActor(method.user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || !method.IsInReach(user, other)) continue;
    // An actor with Scapegoat or Berserk is taken even when AreFoes says no, so one of the angel's
    // own side can be struck. It must still be alive, in reach and not the angel.
    const bool provoked = Takes(*other, eConditionType::Scapegoat) || Takes(*other, eConditionType::Berserk);
    if (provoked || charsteps::AreFoes(*user, *other)) method.targets_.push_back(other);
  }
}

// ---- GreatGlendroveOnbashira ----

bool GreatGlendroveOnbashira::CanExecute() {
  // The answer is true even when nobody was gathered, so the skill can run on an empty list. In
  // Execute the damage loops then do nothing and KnockBack returns on an empty struck list.
  GatherGlendroveFoes(*this);
  return true;
}

// Works in two forms. Without a shown sequence the damage lands at once; otherwise motions, damage
// and log line are queued at their times. Both forms fill struck and total the same way and end in
// KnockBack.
void GreatGlendroveOnbashira::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr) return;
  const bool many = targets_.size() > 1;
  std::vector<IGameObj*> struck;
  // Summed in 64 bits because many int damages added together could pass the range of int.
  int64_t total = 0;
  // Captures by reference, so it must be called after the damage loop; called earlier it would see
  // an empty struck list and a zero total.
  const auto average = [&] { return charsteps::AverageLine(total, static_cast<int>(struck.size()), targets_.size(), 2); };
  if (!shown_ || sequence_ == nullptr) {
    for (IGameObj* obj : targets_) {
      const int d = ApplyMethodDamageNow(angel, obj, this, many, true);
      // A target that took no damage is left out of the average's count and is not knocked back
      // either.
      if (d <= 0) continue;
      struck.push_back(obj);
      total += d;
    }
    if (const std::string line = average(); !line.empty()) MessageLog::getInstance().AddMessage(line);
    KnockBack(struck);
    return;
  }
  CCommandController& seq = *sequence_;
  const int pillar = Set(eAnim::GreatGlendroveAngel_Attack_Onbashira);
  const float t = PlayTime(eAnim::GreatGlendroveAngel_Attack_Onbashira);
  const FloatPoint at = ScreenOffsetOf(*angel);
  // The idle screen animation stops at the moment the pillar's starts, and idle is queued again
  // kSetLag before the pillar's play time ends, so the two overlap a little and leave no gap.
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), 0.0f);
  PushPlayScreenAnimationAt(seq, pillar, at.x, at.y, 0.0f);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), t - kSetLag, angel);
  // Everything that belongs to the blow shares this time: the fixed camera, the voice, the damage,
  // the flashes and the log line. Move it here and they stay together. The camera returns to the
  // viewer at kCalm.
  constexpr float kBlow = 0.08f;
  constexpr float kCalm = 0.16f;
  charsteps::PushFixCamera(seq, map_, angel->pixelPos_, kBlow);
  seq.Emplace<CCmdAnimationShakeCamera>(angel->pixelPos_, kShake, kPeriods, kBlow, kCalm, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(pillar), at, kShake, kPeriods, kBlow, kCalm, true, true, 0.0f);
  charsteps::PushFollowViewer(seq, map_, kCalm);
  seq.Emplace<CCmdSystemVoice>(angel, eVoiceGroup::Attack, kBlow);
  const HitFlashLook look{.effectId = EffectTypeOf(eEffectType::Critical), .offset = {50.0f, 30.0f}, .scale = 2.5f,
                          .speed = 1.5f};
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    // The damage figure comes back while the sequence is still being built, which is why the hurt
    // motions, the total and the struck list can depend on it here.
    const int d = seq.PushMethodDamage(angel, target, this, kBlow, many, true);
    if (d <= 0) continue;
    PushTurnToward(target, angel, kBlow);
    PushStruck(*this, *target, kBlow, t, look, eSEType::SE0195);
    struck.push_back(obj);
    total += d;
  }
  if (const std::string line = average(); !line.empty()) PushLogMessage(line, 0, kBlow);
  KnockBack(struck);
}

void GreatGlendroveOnbashira::KnockBack(const std::vector<IGameObj*>& struck) {
  CActor* angel = AsActor(user_);
  CActionManager* actions = CActionManager::GetInstance();
  if (angel == nullptr || actions == nullptr || struck.empty()) return;
  // The direction is always South, wherever the angel stands relative to the struck. The action is
  // fully set up before the move into the manager, since blow is empty afterwards.
  auto blow = std::make_unique<CBlowOutAction>(angel, struck, static_cast<int>(eDirectionType::South), false);
  blow->attackKind_ = attackKind_;
  blow->skillId_ = GetSkillId();
  blow->maxDistance_ = kKnockDistance;
  blow->wallDamage_ = true;
  actions->Add(std::move(blow));
}

// ---- EmpyrathSword ----

int EmpyrathSword::StrikesAt(int32_t hp, int32_t maxHp) {
  // Catches zero before it is used as a divisor, and gives the most strikes for it.
  if (hp <= 0) return kMostStrikes;
  // Integer division, so the count climbs in steps. With 1000 max hp: 1000 hp gives 1 + 2 = 3
  // strikes, 400 gives 2 + 2 = 4, and 250 gives 4 + 2 = 6, each then limited to kMostStrikes.
  return static_cast<int>(std::min<int64_t>(int64_t{maxHp} / hp + 2, kMostStrikes));
}

int EmpyrathSword::DrawRace(uint32_t raceBits) {
  std::vector<int> races;
  for (int race = 0; race < ActorRaceCount; ++race) {
    // The shift binds tighter than the mask, so this tests the bit numbered race. Bits from
    // ActorRaceCount upward are ignored.
    if ((raceBits >> race & 1u) != 0) races.push_back(race);
  }
  // Must come before the draw, as a remainder by zero would be undefined. Execute reads -1 as no
  // race. With bits 0b1010 the list is {1, 3}, and a random 7 gives 7 % 2 = 1, so race 3.
  if (races.empty()) return -1;
  return races[GameRandom::Instance().nextUInt32() % races.size()];
}

void EmpyrathSword::Execute() {
  CActor* angel = AsActor(user_);
  CActor* target = AsActor(target_);
  if (angel == nullptr || target == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PushLogMessage(FormatConstText(kSwordKey, {angel->GetLogName()}), 0, 0.0f);
  charsteps::PushFixCamera(seq, map_, target->pixelPos_, 0.0f);
  const float t = PlayTime(eAnim::GreatGlendroveAngel_Attack_EmpyrathnoTurugi_Body);
  // The camera is fixed on the target, so the angel's body has to be drawn at her distance from
  // it. With the angel at (300, 200) and the target at (300, 350) the offset is (0, -150).
  const FloatPoint lift{angel->pixelPos_.x - target->pixelPos_.x, angel->pixelPos_.y - target->pixelPos_.y};
  const int body = Set(eAnim::GreatGlendroveAngel_Attack_EmpyrathnoTurugi_Body);
  const int blade = Set(eAnim::GreatGlendroveAngel_Attack_EmpyrathnoTurugi_Ken);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), 0.0f);
  PushPlayScreenAnimationAt(seq, body, lift.x, lift.y, 0.0f);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), t - kSetLag, angel);
  PushPlayAnimation(seq, blade, 0.0f, nullptr);
  constexpr float kFirst = 0.06f;
  seq.Emplace<CCmdAnimationShakeCamera>(target->pixelPos_, kShake, kPeriods, kFirst, 0.26f, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(body), lift, kShake, kPeriods, kFirst, 0.26f, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(blade), FloatPoint{}, kShake, kPeriods, kFirst, 0.26f, true,
                                  true, 0.0f);
  seq.Emplace<CCmdSystemVoice>(angel, eVoiceGroup::Spell, kFirst);
  PushNotifyPlayerStruck(target, 0.0f);
  // Takes effect at once, while the sequence is being built, unlike the queued commands around it.
  target->PlayStandAnim(target->facing_);
  const int n = StrikesAt(angel->hp_, angel->maxHp_);
  // Each strike gets an equal share plus 0.1, so the total power is 1 + 0.1n: 3 strikes of about
  // 0.43 make 1.3, and 5 of 0.3 make 1.5. It is set before the loop because the damage calls are
  // given this method.
  power_ = 1.0f / static_cast<float>(n) + 0.1f;
  const HitFlashLook look{.effectId = EffectTypeOf(eEffectType::hit_strike), .offset = {50.0f, 30.0f}, .scale = 1.5f,
                          .speed = 1.5f};
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) {
    // Strikes fall 0.1 apart: 0.06, 0.16, 0.26 and so on. Each one's return to idle is set 0.3
    // after it, later than the next strike.
    const float at = kFirst + 0.1f * static_cast<float>(i);
    const int d = seq.PushMethodDamage(angel, target, this, at, true, true);
    if (d <= 0) continue;
    PushStruck(*this, *target, at, at + 0.3f, look, eSEType::SE0100);
    sum += d;
  }
  if (sum > 0) {
    // The text takes an int, so the 64-bit sum is held at INT32_MAX before it is narrowed.
    const int shown = static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
    PushLogMessage(FormatConstText(kTotalKey, {angel->GetLogName(), target->GetLogName(), shown}), 0, t);
  }
  // Drawn whether or not a strike did damage. A target with no race bit in range yields -1, and
  // then the killer race kept before stays and no condition is queued.
  const int race = DrawRace(target->raceBits_);
  if (race >= 0) {
    // Kept at once, so the bonus aims at it even when the condition is resisted.
    angel->raceKillerRace_ = static_cast<int8_t>(race);
    // The angel is both giver and receiver here: the bonus condition goes on herself, while the
    // race it aims at was taken from the target.
    seq.PushApplyCondition(angel, angel, static_cast<eAttackType>(attackKind_), GetSkillId(),
                           static_cast<int>(eConditionType::RaceKiller), -1, t, false, false, false, false);
  }
  charsteps::PushFollowViewer(seq, map_, t);
}

// ---- OverlyBrightGuestStars ----

bool OverlyBrightGuestStars::CanExecute() {
  GatherGlendroveFoes(*this);
  return true;
}

void OverlyBrightGuestStars::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  if (ShouldPlayCutIn(kStarsCutIn)) seq.Emplace<CCmdPlayCutIn>(kStarsCutIn, 0.0f, true);
  PushLogMessage(FormatConstText(kStarsKey, {angel->GetLogName()}), 0, 0.0f);
  const float t = PlayTime(eAnim::GreatGlendroveAngel_Daikiseki_ScreenEffect);
  const FloatPoint at = ScreenOffsetOf(*angel);
  const int face = Set(eAnim::GreatGlendroveAngel_Attack_Face);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), 0.0f);
  PushPlayScreenAnimationAt(seq, face, at.x, at.y, 0.0f);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_Daikiseki_ScreenEffect), 0.0f, nullptr);
  PushStopScreenAnimation(seq, face, t);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), t - kSetLag, angel);
  charsteps::PushFixCamera(seq, map_, angel->pixelPos_, 0.0f);
  seq.Emplace<CCmdAnimationShakeCamera>(angel->pixelPos_, kShake, kPeriods, 0.0f, t, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(face), at, kShake, kPeriods, 0.0f, t, true, true, 0.0f);
  // Queued ahead of the return for an empty target list, so the camera goes back to the viewer
  // even when the stars have nobody to fall on.
  charsteps::PushFollowViewer(seq, map_, t);
  PushCall(MakeDelegator(&angel->voice_, &CActorVoice::PlayVoice, voiceid::Esker_voice_Starvation_002), 0.0f);
  // No target gathered: nothing to pick the strikes among.
  if (targets_.empty()) return;
  std::vector<IGameObj*> picks;
  // All strikes are assigned before any damage is worked out, and a target stays in the draw after
  // being picked. One foe may take several strikes and another none. With 3 targets a random 7
  // picks index 1.
  for (int k = 0; k < kStrikes; ++k) {
    picks.push_back(targets_[GameRandom::Instance().nextUInt32() % targets_.size()]);
  }
  const HitFlashLook look{.effectId = EffectTypeOf(eEffectType::speca_Hit), .offset = {50.0f, 30.0f}, .scale = 1.8f,
                          .speed = 1.0f};
  // Gathers the damage of repeated strikes so that each target gets one total line at the end
  // instead of one per strike.
  std::map<IGameObj*, int64_t> sums;
  for (int k = 0; k < kStrikes; ++k) {
    CActor* target = AsActor(picks[static_cast<size_t>(k)]);
    // The first star lands at 1.0 and the others follow 0.13 apart, at 1.13, 1.26 and so on. The
    // struck all return to idle together at t.
    const float h = 1.0f + 0.13f * static_cast<float>(k);
    PushNotifyPlayerStruck(target, 0.0f);
    target->PlayStandAnim(target->facing_);
    const int d = seq.PushMethodDamage(angel, target, this, h, true, true);
    if (d <= 0) continue;
    sums[target] += d;
    PushStruck(*this, *target, h, t, look, eSEType::SE0610);
  }
  // Walks targets_ and not the map, whose order follows pointer values, so the lines appear in the
  // order of gathering.
  for (IGameObj* obj : targets_) {
    const auto it = sums.find(obj);
    if (it != sums.end() && it->second > 0) {
      const int shown = static_cast<int>(std::min<int64_t>(it->second, INT32_MAX));
      PushLogMessage(FormatConstText(kTotalKey, {angel->GetLogName(), obj->GetLogName(), shown}), 0, t);
    }
    // Queued for each gathered target, including those no star hit. Since Purge runs at t, it
    // looks at the conditions held then, not at those held now.
    PushCall(MakeDelegator(this, &OverlyBrightGuestStars::Purge, AsActor(obj)), t);
  }
}

// Lists the removable conditions, shuffles the list and removes from its front, which gives a
// random choice without repeats. It logs directly because it already runs at its place in the
// sequence.
void OverlyBrightGuestStars::Purge(CActor* target) {
  if (target == nullptr) return;
  std::vector<int32_t> good;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    // Whatever is not bad counts as good here. Inactive slots and innate conditions are passed
    // over below, so an innate one can't be stripped.
    if (Condition::IsBadType(type)) continue;
    const ConditionSlot* slot = target->conditions_.GetSlot(type);
    if (slot != nullptr && slot->IsActive() && (slot->flags & ConditionSlotFlag::Innate) == 0) good.push_back(type);
  }
  ShuffleValues(good.data(), static_cast<int>(good.size()));
  // With fewer good conditions than kPurged all of them go; with none the loop does nothing and no
  // line is logged.
  const size_t purged = std::min<size_t>(good.size(), kPurged);
  for (size_t i = 0; i < purged; ++i) {
    const int type = good[i];
    target->conditions_.Remove(type);
    MessageLog::getInstance().AddMessage(
        FormatConstText(kPurgedKey, {target->GetLogName(), std::string(Condition::GetCaptionText(type))}));
  }
}
