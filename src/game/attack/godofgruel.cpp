// The god of gruel: target collection by side, the pot presentation and the
// full heals, each read when the card is queued.
#include "game/attack/godofgruel.h"

#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/damagerecords.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/state/textformat.h"

namespace {

// Announces the cast, and only for users that are not players; the heal line below it is logged
// for each target.
constexpr const char* kGruelCastKey = "const_g_pszGodOfGruelMethodMessage_0";
constexpr const char* kGruelHealKey = "const_g_pszGodOfGruelMessage_0";
constexpr int kGruelLayer = 3;
// Seconds from the pot's appearance to the heals. The closing fades start at 1.58 and end with it,
// so a new length needs those fades adjusted too.
constexpr float kGruelLength = 1.88f;
constexpr float kGruelSparkleAt = 0.82f;
constexpr FloatPoint kGruelSparkleOffset{50.0f, 20.0f};
constexpr float kGruelSparkleScale = 1.5f;
struct GruelSound {
  int id;
  // Seconds after the pot's start, not after the start of the sequence.
  float at;
};
constexpr GruelSound kGruelSounds[] = {{282, 0.26f}, {283, 0.64f}, {284, 1.06f}};

// The pot's bounce after its fall: heights above the user by time.
struct PotBounce {
  float fromY, toY, from, to;
};
// Each step begins at the height and time where the one before it ended, so the pot never jumps.
// The last ends at -3.8 and 0.42, exactly where and when the gruel and the lid replace the pot.
constexpr PotBounce kPotBounces[] = {{-351.9f, -3.8f, 0.12f, 0.26f}, {-3.8f, -13.2f, 0.26f, 0.30f},
                                     {-13.2f, -3.8f, 0.30f, 0.34f},  {-3.8f, -8.2f, 0.34f, 0.38f},
                                     {-8.2f, -6.0f, 0.38f, 0.40f},   {-6.0f, -3.8f, 0.40f, 0.42f}};

// A steam puff: where it starts and ends relative to the user, its scale
// from and to (x, y), and its life.
struct SteamPuff {
  FloatPoint from, to, scaleFrom, scaleTo;
  float start, end;
};
// The negative x scale mirrors the second puff for the other side. The third repeats the first
// 0.52 seconds later, starting just before the first has faded, so the steam seems to keep rising.
constexpr SteamPuff kSteamPuffs[] = {
    {{-51.0f, 7.2f}, {-80.6f, -130.1f}, {0.3f, 0.3f}, {1.0f, 1.0f}, 0.52f, 1.06f},
    {{57.0f, -12.9f}, {98.9f, -150.2f}, {-0.3f, 0.3f}, {-1.0f, 1.0f}, 0.82f, 1.36f},
    {{-51.0f, 7.2f}, {-80.6f, -130.1f}, {0.3f, 0.3f}, {1.0f, 1.0f}, 1.04f, 1.58f},
};

FloatPoint Beside(FloatPoint user, float dx, float dy) { return {user.x + dx, user.y + dy}; }

// A pot effect standing at a pixel position over its life.
CEffect* PotEffect(CCommandController& sequence, eEffectType type, FloatPoint at, FloatPoint scale, int alpha,
                   float from, float to) {
  // The result can be null, so callers test it before queueing fades or moves on it.
  return spellcard::PushEffectAt(sequence, type, at, scale, alpha, kGruelLayer, from, to);
}

// The heal request of the card on the target: up to its maximum HP.
DamageRequest FullHealRequest(CActor* user, CActor* target) {
  // The amount is the HP missing at the time of this call: 320 of 500 asks for 180. A target at
  // full HP still gets a request, for 0.
  return HealRequest(user, target, eAttackType::Skill, target->maxHp_ - target->hp_);
}

}  // namespace

CGodOfGruelMethod::CGodOfGruelMethod() { ApplySpellCardRow(*this, 4); }

// Rebuilds the targets from scratch, so it has to run before ExecuteFrom. It returns true even
// with nobody to heal or no user, and the cleared list then keeps old targets from being healed.
bool CGodOfGruelMethod::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor == nullptr || !actor->IsAlive() || actor->category_ == eActorCategory::NonPlayer) continue;
    // The sides are compared with each other, not against a fixed one, so a hostile user heals
    // hostile actors and a friendly one its friends.
    if (actor->IsHostileSide() != user->IsHostileSide() || !IsInReach(user, actor)) continue;
    targets_.push_back(actor);
  }
  return true;
}

// `time` shifts the shown presentation; the unseen path ignores it and heals immediately.
void CGodOfGruelMethod::ExecuteFrom(float time) {
  CActor* user = AsActor(user_);
  const bool announced = user != nullptr && user->category_ != eActorCategory::Player;
  if (!shown_ || sequence_ == nullptr) {
    if (announced) AddLogMessage(FormatConstText(kGruelCastKey, {LogNameOf(user)}), 0);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      DamageResult result = DamageResult::Initial(true, false, GetSkillId(), 0.0f);
      // OnAttacked works the request into the result, which ApplyDamage then carries out, so the
      // two must stay in this order.
      target->OnAttacked(result, FullHealRequest(user, target));
      target->ApplyDamage(result);
      AddLogMessage(FormatConstText(kGruelHealKey, {LogNameOf(target)}), 0);
    }
    return;
  }

  CCommandController& sequence = *sequence_;
  float x = time;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user_), true), x);
  if (announced && target_ != nullptr) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kGruelCastKey, {LogNameOf(user)}), x, 0);
    const int flare = static_cast<int>(eEffectType::hatsudoB);
    PlaySkillSeAndEffect(user, sequence, flare, 0.0f);
    // Moves everything queued from here on, the pot, sounds and heals included, to after the
    // flare. When this branch is skipped, x stays at `time` and the pot appears at once.
    x += CEffect::GetDuration(flare);
    spellcard::PushAnim(sequence, user, AnimIndex::SkillAttack, x);
    spellcard::PushShout(sequence, user, x);
  }
  for (const GruelSound& sound : kGruelSounds) sequence.Emplace<CCmdPlaySE>(sound.id, x + sound.at);
  // PushPot returns the end of the pot, x + 1.88, which times the idle pose, the camera's return
  // and all the heals.
  const float healed = PushPot(sequence, x);
  PushIdle(sequence, healed);
  const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  // Undoes the camera call made at the start, handing the view back to the map's viewer.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), healed);

  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    DamageResult result = DamageResult::Initial(true, false, GetSkillId(), healed);
    // Must come before the call below is bound, since that call carries the finished result. The
    // amount is therefore fixed now: HP lost between queueing and the heal is not made up.
    target->OnAttacked(result, FullHealRequest(user, target));
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(static_cast<IGameObj*>(target), &IGameObj::ApplyDamage, result),
                                       healed);
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kGruelHealKey, {LogNameOf(target)}), healed, 0);
    // The user gets a sparkle without a sight test, as the camera is on it; other targets need a
    // map that shows their cell. An unseen target is still healed and logged.
    const bool seen = target == user || (map_ != nullptr && map_->IsVisible(target->GetPoints(), nullptr));
    CEffect* sparkle = seen && objects != nullptr ? objects->CreateEffect(static_cast<int>(eEffectType::Nabecure)) : nullptr;
    if (sparkle != nullptr) {
      sparkle->pixelOffset_ = kGruelSparkleOffset;
      sparkle->scaling_ = {kGruelSparkleScale, kGruelSparkleScale};
      sparkle->SetPoints(target->GetPoints());
      sequence.Emplace<CCmdPlayOneShotEffect>(sparkle, x + kGruelSparkleAt);
    }
  }
}

// Positions are taken from the user's pixel position once, while queueing, so the pot does not
// follow a user who moves later. Each part is tested for null on its own; one that cannot be
// created drops out without changing the others or the returned time.
float CGodOfGruelMethod::PushPot(CCommandController& sequence, float x) {
  const FloatPoint u = user_ != nullptr ? user_->pixelPos_ : FloatPoint{0.0f, 0.0f};
  const float end = x + kGruelLength;
  if (CEffect* shadow = PotEffect(sequence, eEffectType::Nabe_kage, Beside(u, 0.0f, 73.3f), {0.8f, 0.8f}, 0, x, end)) {
    // The shadow reaches half strength while the pot fades in, then darkens and widens from 0.12
    // to 0.28 as the pot comes down, which makes the fall readable.
    sequence.Emplace<CCmdSetAlpha>(shadow, 0, 128, x, x + 0.12f);
    sequence.Emplace<CCmdSetAlpha>(shadow, 128, 255, x + 0.12f, x + 0.28f);
    sequence.Emplace<CCmdSetAlpha>(shadow, 255, 0, x + 1.58f, end);
    sequence.Emplace<CCmdScaling>(shadow, FloatPoint{0.8f, 0.8f}, FloatPoint{1.0f, 1.0f}, x + 0.12f, x + 0.28f, 0);
  }
  if (CEffect* pot = PotEffect(sequence, eEffectType::Nabe, Beside(u, 0.0f, -351.9f), {1.0f, 1.0f}, 0, x, x + 0.42f)) {
    // Fully visible at 0.12, the moment the first bounce step starts the fall.
    sequence.Emplace<CCmdSetAlpha>(pot, 0, 255, x, x + 0.12f);
    for (const PotBounce& bounce : kPotBounces) {
      sequence.Emplace<CCmdMoveLocation>(pot, Beside(u, 0.0f, bounce.fromY), Beside(u, 0.0f, bounce.toY),
                                         x + bounce.from, x + bounce.to, 0);
    }
  }
  if (CEffect* gruel = PotEffect(sequence, eEffectType::Nabe_okayu, Beside(u, 0.0f, -3.8f), {1.0f, 1.0f}, 255,
                                 x + 0.42f, end)) {
    sequence.Emplace<CCmdSetAlpha>(gruel, 255, 0, x + 1.58f, end);
  }
  if (CEffect* lid = PotEffect(sequence, eEffectType::Nabe_futa, Beside(u, 0.0f, -3.8f), {1.0f, 1.0f}, 255,
                               x + 0.42f, x + 0.74f)) {
    // The lid rests for 0.08 seconds after the pot is replaced, then fades over the same interval
    // in which it flies off.
    sequence.Emplace<CCmdSetAlpha>(lid, 255, 0, x + 0.5f, x + 0.74f);
    sequence.Emplace<CCmdMoveLocation>(lid, Beside(u, 0.0f, 3.8f), Beside(u, 0.0f, -94.6f), x + 0.5f, x + 0.74f, 0);
  }
  for (const SteamPuff& puff : kSteamPuffs) {
    // Used both to create the puff and to start its move, so it does not jump on its first frame.
    const FloatPoint from = Beside(u, puff.from.x, puff.from.y);
    CEffect* steam =
        PotEffect(sequence, eEffectType::Nabe_yuge, from, puff.scaleFrom, 255, x + puff.start, x + puff.end);
    if (steam == nullptr) continue;
    sequence.Emplace<CCmdSetAlpha>(steam, 255, 0, x + puff.start, x + puff.end);
    sequence.Emplace<CCmdMoveLocation>(steam, from, Beside(u, puff.to.x, puff.to.y), x + puff.start, x + puff.end, 0);
    sequence.Emplace<CCmdScaling>(steam, puff.scaleFrom, puff.scaleTo, x + puff.start, x + puff.end, 0);
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // A one-shot effect takes a start time and no end, so it is created here rather than through
  // PotEffect, and its place, scale and layer are set by hand. It starts together with the first
  // steam puff.
  if (CEffect* twinkle = objects != nullptr ? objects->CreateEffect(static_cast<int>(eEffectType::Nabetinkle)) : nullptr) {
    twinkle->pixelOffset_ = {0.0f, 0.0f};
    twinkle->pixelPos_ = Beside(u, 0.0f, 4.3f);
    twinkle->scaling_ = {2.5f, 2.5f};
    twinkle->drawLayer_ = kGruelLayer;
    sequence.Emplace<CCmdPlayOneShotEffect>(twinkle, x + 0.52f);
  }
  return end;
}
