// The perfect freeze's hits, burst of ice and floor clean-up, and the taiyi
// true fire's announcement, cast and blows.
#include "game/attack/ownflowcards.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/characters.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kFreezeTotalKey = "const_g_pszAttackActionMessage_1";
constexpr const char* kTaiyiKey = "const_g_pszTaiyiTrueFireMessage_0";

// The first hit, the clean-up and the average line are timed from the end of the presentation, the
// total line and the return to idle from the first hit. If the presentation ends at 3.0, the hits
// start at 3.05 and follow every 0.1 s, the total line and the clean-up come at 3.45, and the
// target stands again at 3.85.
constexpr float kFreezeFirstHit = 0.05f;
constexpr float kFreezeHitStep = 0.1f;
constexpr float kFreezeLine = 0.4f;
constexpr float kFreezeStand = 0.8f;
constexpr float kFreezeCleanUp = 0.45f;
constexpr float kFreezeBurstDelay = 0.45f;
constexpr float kFreezeLift = 75.0f;
constexpr FloatPoint kFreezeBurstScale{8.0f, 8.0f};
constexpr int kFreezeLayer = 3;
constexpr int kFreezeCoreBlend = 3;
constexpr int kPerfectFreezeSe = 184;  // SE0341
constexpr float kShardFrame = 0.75f / 30.0f;
constexpr float kShardGrow = 0.05f;
constexpr float kShardLife = 0.1f;
constexpr float kDegree = 0.017453294f;
constexpr float kAuraPower = 0.27f;
constexpr float kPlainPower = 0.18f;

// One ice shard: when it shows (1/40 s after the burst, played at 3/4
// speed), where from the caster's pixel position, how large and turned.
struct IceShard {
  // The offsets are pixels, negative meaning left or up. `scale` is a percentage and `angle` is in
  // degrees; both must fit in 0 to 255. The first row shows 47 / 40 = 1.175 s after the burst, 342
  // pixels left of the caster and 183 above, at 1.22 times its size.
  int16_t frame, dx, dy;
  uint8_t scale, angle;
};
constexpr std::array<IceShard, 17> kIceShards = {{
    {47, -342, -183, 122, 0}, {49, 200, 11, 122, 15},    {50, -328, 109, 122, 20},  {51, 252, -225, 122, 30},
    {70, -342, -183, 50, 0},  {79, 200, 11, 50, 15},     {83, -328, 109, 200, 20},  {87, 252, -225, 50, 30},
    {90, -302, -149, 100, 24}, {93, 254, -41, 50, 47},   {95, -498, -23, 50, 47},   {98, -370, -11, 50, 72},
    {100, -310, -157, 50, 72}, {102, 442, -45, 200, 95}, {103, 262, 37, 50, 96},    {106, -174, -39, 50, 132},
    {111, 294, -195, 50, 97},
}};

constexpr int kTaiyiSet = spellcard::SpellSet(eAnim::Taiitsushinka);
constexpr int kTaiyiOwnerVoice = voiceid::Talvo_Chapter_01_073;  // KelvanePlayer_voice_Warning_002
constexpr int kTaiyiOwnerPose = 51;  // the owner's own pose as the player, and the next
constexpr float kTaiyiSetAfterCast = 0.38f;
constexpr float kTaiyiLift = 0.4f;
constexpr float kTaiyiStand = 0.4f;
constexpr FloatPoint kTaiyiLiftedCentre{0.5f, 1.3f};
constexpr FloatPoint kTaiyiStandingCentre{0.5f, 1.0f};
constexpr int kTaiyiHitSe = 236;  // SE0610
constexpr float kTaiyiFlashScale = 1.8f;
constexpr FloatPoint kTaiyiFlashOffset{50.0f, 15.0f};

// The value raised by the user's Bagua orb rate, as the freeze and the fire
// take it (every value, unlike the shared flow's positive ones only).
int WithBagua(int value, const IGameObj* user) {
  const uint32_t rate = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), AsActor(user));
  if (rate == 0) return value;
  return static_cast<int>(static_cast<int64_t>(value) * (static_cast<int64_t>(rate) + 100) / 100);
}

void SetObjCentre(IGameObj* obj, float x, float y) {
  if (obj != nullptr) obj->centre_ = {x, y};
}

// Whether the freeze's owner is in its aura form: the form flag its behaviour answers.
bool InAuraForm(CActor& owner) { return owner.QueryBehaviourFlag(0, 0, 0) != 0; }

}  // namespace

// ---- Perfect freeze ----

CPerfectFreezeMethod::CPerfectFreezeMethod() { ApplySpellCardRow(*this, 39); }

bool CPerfectFreezeMethod::CanExecute() {
  // For a user with this trait the reach and power are set again on every call, before the base
  // check runs, so a change of form since the last call is taken up. Other users keep the values
  // they already have.
  if (CActor* user = AsActor(user_); user != nullptr && HasTrait(*user, Trait::IceCardsFollowForm)) {
    const bool aura = InAuraForm(*user);
    reachShape_ = aura ? eReachShape::Anywhere : eReachShape::SameRoom;
    power_ = aura ? kAuraPower : kPlainPower;
  }
  return CAttackSpellMethod::CanExecute();
}

// Returns the sum of the hits that did damage, or 0 if none did; a miss does not stop the later
// hits. ExecuteFrom must have set fixedDamage_ first, and sequence_ must not be null when
// `animated` is true. damageFormula_ is left at the value of the last hit.
int64_t CPerfectFreezeMethod::StrikeTarget(CActor* target, bool animated, float at) {
  CActor* user = AsActor(user_);
  int64_t total = 0;
  for (int hit = 0; hit < kHits; ++hit) {
    // Two fixed hits, then two skill hits that roll to hit.
    damageFormula_ = hit < 2 ? 2 : 1;
    const float time = at + kFreezeHitStep * static_cast<float>(hit);
    const int dealt = animated ? sequence_->PushMethodDamage(user, target, this, time, true, true)
                               : ApplyMethodDamageNow(user, target, this, true, true);
    if (dealt <= 0) continue;
    if (animated) PushSpellHitFlash(*sequence_, target, time);
    total += dealt;
  }
  return total;
}

void CPerfectFreezeMethod::ExecuteFrom(float time) {
  CActor* user = AsActor(user_);
  // One value serves every target, so it is set once, before any StrikeTarget call.
  fixedDamage_ = WithBagua(kFixedHit, user_);
  // Counts the entries of the target list, not the targets that end up being struck.
  const bool several = targets_.size() >= 2;
  const std::string userName = LogNameOf(user_);
  const auto kind = static_cast<eAttackType>(attackKind_);
  const int freeze = static_cast<int>(eConditionType::Freeze);
  int64_t grandTotal = 0;
  int hit = 0;

  if (!shown_ || sequence_ == nullptr) {
    // OnCast takes a controller even when nothing is shown, so it gets a local one that ends with
    // this block.
    CCommandController scratch;
    OnCast(scratch, time, false, several);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      const int64_t total = StrikeTarget(target, false, time);
      // A target that took no damage gets no total line, is not frozen and does not count in the
      // average.
      if (total < 1) continue;
      AddLogMessage(FormatConstText(kFreezeTotalKey, {userName, target->GetLogName(), total}), several ? 1 : 0);
      ApplyConditionNow(user, target, kind, GetSkillId(), freeze, kFreezeTurns, false, several, false, false);
      grandTotal += total;
      ++hit;
    }
    // The test on `hit` also keeps AverageLine from being called with a count of zero.
    if (several && hit > 0) AddLogMessage(spellcard::AverageLine(grandTotal, hit), 0);
    FreezeFloor();
    return;
  }

  CCommandController& sequence = *sequence_;
  PushIntro(sequence, time);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user_), true),
                                     time);
  float start = time;
  // Only a user other than the player, and only with a target, makes the cast motion first; the
  // presentation is then put back by its length.
  if (user != nullptr && user->category_ != eActorCategory::Player && target_ != nullptr) {
    start += PushCastMotion(sequence, time);
  }
  const float end = PushPresentationFrom(sequence, start);
  PushIdle(sequence, end);
  const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), end);
  const float first = end + kFreezeFirstHit;
  OnCast(sequence, first, true, several);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    sequence.Emplace<CCmdDamageAnim>(target, false, start);
    sequence.Emplace<CCmdSystemVoice>(target, static_cast<int>(eVoiceGroup::Damage), first);
    sequence.Emplace<CCmdIdleAnim>(target, first + kFreezeStand, true);
    // The damage is already worked out while the hits are being queued, so the total line can be
    // written now and placed 0.4 s after the first hit.
    const int64_t total = StrikeTarget(target, true, first);
    if (total < 1) continue;
    const float line = first + kFreezeLine;
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kFreezeTotalKey, {userName, target->GetLogName(), total}), line,
                                     several ? 1 : 0);
    sequence.PushApplyCondition(user, target, kind, GetSkillId(), freeze, kFreezeTurns, line, false, several, false,
                                false);
    grandTotal += total;
    ++hit;
  }
  const float cleanUp = end + kFreezeCleanUp;
  if (several && hit > 0) sequence.Emplace<CCmdLogMessage>(spellcard::AverageLine(grandTotal, hit), cleanUp, 0);
  // FreezeFloor runs when the sequence gets here, so it sees the floor and the actors as they are
  // then. The call is bound to this method, which must still exist at that moment.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPerfectFreezeMethod::FreezeFloor), cleanUp);
}

float CPerfectFreezeMethod::PushCardPresentation(CCommandController& sequence, float time) {
  // Only this one character brandishes and chants; the shout is queued for every user. The burst
  // alone follows `time`.
  if (spellcard::IsOwnerPlayer(user_, eActorType::PlayerFrelka)) spellcard::PushBrandishAndChant(sequence, user_, 0.0f);
  spellcard::PushShout(sequence, user_, 0.0f);
  return PushPerfectFreezeBurst(sequence, user_, time);
}

// Queues the burst and returns the later of two ends: the first ring's and the last shard's. With
// `time` 1.0 the burst comes at 1.45, and the last shard is gone at 1.45 + 111 / 40 + 0.1 = 4.325.
// Without an object manager or a user nothing is queued and only the ring's length counts.
float PushPerfectFreezeBurst(CCommandController& sequence, const IGameObj* user, float time) {
  const float burst = time + kFreezeBurstDelay;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const float ring = CEffect::GetDuration(static_cast<int>(eEffectType::Perfect_freeze1));
  float end = burst + ring;
  if (objects == nullptr || user == nullptr) return end;
  const FloatPoint home = user->pixelPos_;
  // Makes one effect at an absolute pixel position, or returns null, which every caller checks. A
  // hidden one stays unseen until its CCmdSetVisibility runs.
  const auto make = [&](eEffectType type, FloatPoint at, FloatPoint scale, bool hidden) {
    CEffect* effect = objects->CreateEffect(static_cast<int>(type));
    if (effect == nullptr) return effect;
    effect->pixelOffset_ = {0.0f, 0.0f};
    effect->pixelPos_ = at;
    effect->scaling_ = scale;
    effect->drawLayer_ = kFreezeLayer;
    if (hidden) effect->visible_ = 0;
    return effect;
  };
  // The rings and the core sit 75 pixels above the caster's position; the shards below are placed
  // from the position itself.
  const FloatPoint lifted{home.x, home.y - kFreezeLift};
  CEffect* ring1 = make(eEffectType::Perfect_freeze1, lifted, kFreezeBurstScale, false);
  CEffect* ring2 = make(eEffectType::Perfect_freeze2, lifted, kFreezeBurstScale, true);
  CEffect* core = make(eEffectType::Perfect_freeze0, lifted, kFreezeBurstScale, false);
  if (core != nullptr) core->blendMode_ = kFreezeCoreBlend;
  sequence.Emplace<CCmdPlaySE>(kPerfectFreezeSe, burst);
  if (ring1 != nullptr) sequence.Emplace<CCmdPlayOneShotEffect>(ring1, burst);
  if (core != nullptr) sequence.Emplace<CCmdPlayOneShotEffect>(core, burst);
  // The second ring takes over when the first has run its length, and is hidden until then.
  if (ring2 != nullptr) {
    sequence.Emplace<CCmdSetVisibility>(ring2, true, burst + ring);
    sequence.Emplace<CCmdPlayOneShotEffect>(ring2, burst + ring);
  }
  for (const IceShard& row : kIceShards) {
    CEffect* shard = make(eEffectType::Perfect_freeze3, {home.x + row.dx, home.y + row.dy}, {0.0f, 0.0f}, true);
    const float show = burst + static_cast<float>(row.frame) * kShardFrame;
    const float gone = show + kShardLife;
    // The end is updated before the null check, so the timing stays the same even if a shard could
    // not be made.
    end = std::max(end, gone);
    if (shard == nullptr) continue;
    shard->rotation_ = static_cast<float>(row.angle) * kDegree;
    const float size = static_cast<float>(row.scale) / 100.0f;
    sequence.Emplace<CCmdSetVisibility>(shard, true, show);
    sequence.Emplace<CCmdPlayEffect>(shard, false, show, gone);
    // A shard grows from nothing for 0.05 s and shrinks back for the other 0.05 s. With a scale of
    // 200 it reaches twice its size halfway through its life.
    sequence.Emplace<CCmdScaling>(shard, FloatPoint{0.0f, 0.0f}, FloatPoint{size, size}, show, show + kShardGrow, 0);
    sequence.Emplace<CCmdScaling>(shard, FloatPoint{size, size}, FloatPoint{0.0f, 0.0f}, show + kShardGrow, gone, 0);
  }
  return end;
}

// Called directly when nothing is shown and as a deferred call otherwise; without a map it does
// nothing.
void CPerfectFreezeMethod::FreezeFloor() {
  if (map_ != nullptr) FreezePuddlesAndFires(*map_);
}

// Removes every fire, even one under an actor, and turns puddles into icicles. A puddle with an
// actor on it, or one whose cell the map does not have, stays as it is.
void FreezePuddlesAndFires(CDungeonMap& map) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  // Taken first: removing a landform changes the list.
  std::vector<CLandform*> landforms;
  for (IGameObj* obj : objects->GetList(eGameObjType::Landform)) {
    if (!obj->IsReleased()) landforms.push_back(static_cast<CLandform*>(obj));
  }
  for (CLandform* landform : landforms) {
    const auto type = static_cast<eLandformType>(landform->GetLandformType());
    if (type == eLandformType::Fire) {
      map.RemoveLandform(landform);
      continue;
    }
    if (type != eLandformType::Puddle) continue;
    // The cell is copied before the puddle is removed, because the icicle needs it afterwards and
    // the landform must not be read by then.
    const Orrin::Primitive::QzPoint cell = landform->GetPoints();
    const CCell* at = map.GetCellAt(cell);
    if (at == nullptr || at->GetObj(eGameObjType::Actor) != nullptr) continue;
    map.RemoveLandform(landform);
    map.CreateLandform(static_cast<int>(eLandformType::Icicle), cell, 0);
  }
}

// ---- Taiyi true fire ----

CTaiyiTrueFireMethod::CTaiyiTrueFireMethod() { ApplySpellCardRow(*this, 8); }

int CTaiyiTrueFireMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 20, 40); }

// Queues the caster's motion and returns the time from which the screen set is counted. Kelvane,
// unless an enemy, plays two poses in a row, and the time is returned unchanged, so the set does
// not wait for them. Another player, or no user, gets no motion. Everyone else shows the cast
// flare first, and the returned time is later by its length.
float CTaiyiTrueFireMethod::PushCast(CCommandController& sequence, float time) {
  if (spellcard::IsType(user_, eActorType::Kelvane) && !spellcard::IsCategory(user_, eActorCategory::Enemy)) {
    // The first of two consecutive motions: 51 and 52 for the player, SkillAttack and the next for
    // a boss, SkillAttack + 2 and + 3 for any other category.
    const int first = spellcard::IsCategory(user_, eActorCategory::Player) ? kTaiyiOwnerPose
                      : spellcard::IsCategory(user_, eActorCategory::Boss) ? AnimIndex::SkillAttack
                                                                : AnimIndex::SkillAttack + 2;
    spellcard::PushAnim(sequence, user_, first, time);
    spellcard::PushAnim(sequence, user_, first + 1, time + spellcard::AnimLength(user_, first));
    // This moves the drawing centre for the lifted pose. ExecuteFrom puts it back at the hit, so
    // the two calls belong together.
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(&SetObjCentre, user_, kTaiyiLiftedCentre.x, kTaiyiLiftedCentre.y), time + kTaiyiLift);
    return time;
  }
  if (spellcard::IsCategory(user_, eActorCategory::Player) || user_ == nullptr) return time;
  PlaySkillSeAndEffect(user_, sequence, spellcard::kCastFlare, 0.0f);
  time += CEffect::GetDuration(spellcard::kCastFlare);
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack, time);
  return time;
}

void CTaiyiTrueFireMethod::ExecuteFrom(float time) {
  CActor* user = AsActor(user_);
  const bool player = spellcard::IsCategory(user_, eActorCategory::Player);
  const bool several = targets_.size() >= 2;
  const bool shown = shown_ && sequence_ != nullptr;
  // Queued before the branch on `shown`, so a caster other than the player is announced in both
  // cases.
  if (!player) PutLogMessage(FormatConstText(kTaiyiKey, {LogNameOf(user_)}), 0, time);
  int64_t total = 0;
  int hits = 0;

  if (!shown) {
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      // Rolled anew for each target, and set just before the damage call that uses it, unlike the
      // freeze's single value.
      fixedDamage_ = WithBagua(ComputeEffect(target), user_);
      const int dealt = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealt <= 0) continue;
      total += dealt;
      ++hits;
    }
    // Unlike the freeze, which is content with one, the average needs at least two struck targets.
    if (several && hits >= 2) AddLogMessage(spellcard::AverageLine(total, hits), 0);
    return;
  }

  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user_), true),
                                     time);
  float at = PushCast(sequence, time);
  // Must stay the same condition as the first branch of PushCast, or the centre lifted there would
  // not be restored below.
  const bool owner = spellcard::IsType(user_, eActorType::Kelvane) && !spellcard::IsCategory(user_, eActorCategory::Enemy);
  if (!spellcard::IsCategory(user_, eActorCategory::Enemy)) {
    if (owner) spellcard::PushVoice(sequence, user_, kTaiyiOwnerVoice);
    else spellcard::PushShout(sequence, user_, at);
  }
  at += kTaiyiSetAfterCast;
  // The blows fall when the set is over. With `time` 0, no flare and a set of 2 s, the set starts
  // at 0.38, the hit comes at 2.38 and the targets stand again at 2.78.
  const float hit = at + PushScreenSet(sequence, kTaiyiSet, at);
  PushRepeatingSetStops(sequence, hit);
  if (user != nullptr) sequence.Emplace<CCmdIdleAnim>(user, hit, true);
  const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), hit);
  if (owner) {
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(&SetObjCentre, user_, kTaiyiStandingCentre.x, kTaiyiStandingCentre.y), hit);
  }
  const float stand = hit + kTaiyiStand;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    fixedDamage_ = WithBagua(ComputeEffect(target), user_);
    const int dealt = sequence.PushMethodDamage(user, target, this, hit, several, true);
    // A target that took no damage shows no reaction, flash or sound and is left out of the
    // average.
    if (dealt <= 0) continue;
    sequence.Emplace<CCmdDamageAnim>(target, false, hit);
    sequence.Emplace<CCmdSystemVoice>(target, static_cast<int>(eVoiceGroup::Damage), hit);
    sequence.Emplace<CCmdIdleAnim>(target, stand, true);
    // The flash is optional: if it cannot be made, the sound and the count below still follow. It
    // is placed on the cell the target has now, while queuing.
    if (CEffect* flash = objects != nullptr ? objects->CreateEffect(static_cast<int>(eEffectType::speca_Hit)) : nullptr) {
      flash->scaling_ = {kTaiyiFlashScale, kTaiyiFlashScale};
      flash->pixelOffset_ = kTaiyiFlashOffset;
      flash->SetPoints(target->GetPoints());
      sequence.Emplace<CCmdPlayEffect>(flash, false, hit, hit + CEffect::GetDuration(static_cast<int>(eEffectType::speca_Hit)));
    }
    sequence.Emplace<CCmdPlaySE>(kTaiyiHitSe, hit);
    total += dealt;
    ++hits;
  }
  if (several && hits >= 2) sequence.Emplace<CCmdLogMessage>(spellcard::AverageLine(total, hits), stand, 0);
}
