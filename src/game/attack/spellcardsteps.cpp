// The shared pieces of the spell cards: damage roll, owner pose, shout,
// screen-set timing, shakes, camera release and the darkening tint.
#include "game/attack/spellcardsteps.h"

#include <algorithm>
#include <bitset>

#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/anim/animcontainer.h"
#include "game/anim/imagetracks.h"
#include "game/attack/barragecommon.h"
#include "game/attack/spellcardmethod.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace spellcard {
namespace {

// The darkening: color_poly in black, 21 x 12 over the user's cell.
constexpr FloatPoint kTintScale{21.0f, 12.0f};
constexpr FloatPoint kTintOffset{50.0f, 5.0f};
// 102 of 255 is an opacity of 40 percent, so the scene stays visible under the black.
constexpr int kTintAlpha = 102;
// Used by PushFadingDarkTint alone; PushDarkTint starts at full strength.
constexpr float kTintFadeIn = 0.2f;

// Finds the camera when the queued call plays, so a camera that is gone by then is simply passed
// over.
void ReleaseSpellCamera() {
  if (CDungeonCamera* camera = RunningDungeonCamera()) camera->mode_ = CDungeonCamera::Follow;
}

// Sets already reported as timed 0, so that each is logged once.
std::bitset<kAnimCount>& spellSetsReported() {
  // Lives for the whole run of the program, so a set is reported once per run and not once per
  // cast. Only indices below kAnimCount may be tested or set; bitset throws beyond that.
  static std::bitset<kAnimCount> reported;
  return reported;
}

FloatPoint SpellUserPixel(const IGameObj* obj) { return obj != nullptr ? obj->pixelPos_ : FloatPoint{0.0f, 0.0f}; }

}  // namespace

namespace {
// The battle context is given the address of the local attack, so both have to stay in this scope
// until the damage is calculated. Each call reads the card anew, and a changed power counts from
// the next call on.
int CardDamage(CAttackSpellMethod& card, CActor* target, eDamageFormula formula) {
  const BattleAttack attack = card.GetBattleAttack();
  BattleContext context;
  context.Init(AsActor(card.user_), target, &attack);
  return context.CalcDamage(formula);
}
}  // namespace

int SkillDamage(CAttackSpellMethod& card, CActor* target) { return CardDamage(card, target, eDamageFormula::Skill); }

int NormalDamage(CAttackSpellMethod& card, CActor* target) { return CardDamage(card, target, eDamageFormula::Normal); }

// Adds a random amount to the Skill damage and, if asked, the Normal damage. A draw of 14 with 60
// and 25 gives 99, or 74 without the normal part. The 64-bit sum is capped at INT32_MAX, so large
// parts cannot wrap into a negative value.
int RollDamage(CAttackSpellMethod& card, CActor* target, int low, int high, bool addNormal) {
  const BattleAttack attack = card.GetBattleAttack();
  BattleContext context;
  context.Init(AsActor(card.user_), target, &attack);
  int64_t sum = GameRandom::Range(low, high);
  sum += context.CalcDamage(eDamageFormula::Skill);
  if (addNormal) sum += context.CalcDamage(eDamageFormula::Normal);
  return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

void SetOwnerPlainPower(CAttackSpellMethod& card, eActorType owner, float plainPower) {
  const CActor* user = AsActor(card.user_);
  // For any other user the card keeps its power. The new value stays on the card until something
  // sets it again.
  if (user != nullptr && user->actorType_ == ActorTypeOf(owner)) card.power_ = plainPower;
}

bool IsPlayer(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr && actor->category_ == eActorCategory::Player;
}

bool IsCategory(const IGameObj* obj, eActorCategory category) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr && actor->category_ == category;
}

bool IsType(const IGameObj* obj, eActorType type) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr && actor->actorType_ == ActorTypeOf(type);
}

// The caller must make sure that damaged is above 0, as ExecuteFrom does, because it is the
// divisor. The division drops the fraction: 100 over 3 targets shows 33.
std::string AverageLine(int64_t total, int damaged) { return FormatConstText(kBarrageAverageKey, {total / damaged}); }

bool IsOwnerPlayer(const IGameObj* user, eActorType owner) {
  // IsPlayer comes first because it proves that AsActor answers an actor, which the second half
  // then uses without a check.
  return IsPlayer(user) && AsActor(user)->actorType_ == ActorTypeOf(owner);
}

// A user that is no actor gives 0, so a step timed after the motion starts at once.
float AnimLength(const IGameObj* user, int anim) {
  const CActor* actor = AsActor(user);
  return actor != nullptr ? actor->GetAnimDuration(anim) : 0.0f;
}

// Both forms pass the same condition, duration and flags, so a card gives the same condition shown
// or not. The time matters only to the animated form.
void PutCondition(CAttackSpellMethod& card, CCommandController& sequence, CActor* actor, eConditionType condition,
                  int16_t duration, float time, bool animated, bool quiet, bool overwrite) {
  CActor* user = AsActor(card.user_);
  const auto kind = static_cast<eAttackType>(card.attackKind_);
  if (animated) {
    sequence.PushApplyCondition(user, actor, kind, card.GetSkillId(), static_cast<int>(condition), duration, time,
                                false, quiet, false, overwrite);
  } else {
    ApplyConditionNow(user, actor, kind, card.GetSkillId(), static_cast<int>(condition), duration, false, quiet, false,
                      overwrite);
  }
}

// Works out the condition now, with the user and the card as they are at this moment, and keeps
// the result for Give. The last flag is fixed to false, where PutCondition passes its overwrite.
void HeldConditions::Hold(CAttackSpellMethod& card, CActor* actor, eConditionType condition, int16_t duration,
                          bool quiet) {
  held_.push_back(ComputeCondition(AsActor(card.user_), actor, static_cast<eAttackType>(card.attackKind_),
                                   card.GetSkillId(), static_cast<int>(condition), duration, false, quiet, false,
                                   false));
}

void HeldConditions::Give() {
  std::vector<DamageResult> given;
  // The list is emptied before anything is applied, so a second Give does nothing, and a Hold made
  // while results are applied goes into a fresh list without disturbing the loop.
  given.swap(held_);
  for (const DamageResult& result : given) ApplyComputedCondition(result);
}

void PushShout(CCommandController& sequence, IGameObj* user, float at) {
  if (CActor* actor = AsActor(user)) sequence.Emplace<CCmdSystemVoice>(actor, eVoiceGroup::Spell, at);
}

// Silent for the owner and also for users who are not players. The shared flow gives its cast
// voice only to users outside the Player category, so the two do not sound together.
void PushShoutUnlessOwner(CCommandController& sequence, IGameObj* user, eActorType owner, float at) {
  if (IsPlayer(user) && !IsOwnerPlayer(user, owner)) PushShout(sequence, user, at);
}

void PushAnim(CCommandController& sequence, IGameObj* user, int anim, float at, bool blocking) {
  if (user != nullptr) sequence.Emplace<CCmdPlayAnim>(user, anim, blocking, at);
}

void PushVoice(CCommandController& sequence, IGameObj* user, int voice, float at) {
  // The call keeps the actor's pointer until it plays, so the actor has to exist until then.
  if (CActor* actor = AsActor(user)) sequence.Emplace<CCmdCallFunction>(MakeDelegator(actor, &CActor::PlayVoice, voice), at);
}

void PushBrandishAndChant(CCommandController& sequence, IGameObj* user, float at) {
  PushAnim(sequence, user, AnimIndex::SpellCardBrandish, at);
  // The chant starts when the brandish ends: at 1.0 with a brandish of 0.8 it begins at 1.8.
  PushAnim(sequence, user, AnimIndex::SpellCardChant, at + AnimLength(user, AnimIndex::SpellCardBrandish));
}

bool SetRepeats(int set) {
  const CAnimContainer& anims = CAnimContainer::getInstance();
  // The bounds are checked before the duration is read, so an id outside the loaded sets counts as
  // not repeating.
  return set >= 0 && static_cast<size_t>(set) < anims.GetSetCount() &&
         anims.GetDuration(static_cast<unsigned>(set)) >= EndlessTime;
}

float SetPlayTime(int set) {
  const CAnimContainer& anims = CAnimContainer::getInstance();
  // Two limits apply: kAnimCount bounds the ids that can be marked as reported, and the
  // container's count bounds the sets that are loaded. An id can pass the first and still fail the
  // second.
  const bool known = set >= 0 && set < kAnimCount;
  if (!known || static_cast<size_t>(set) >= anims.GetSetCount()) {
    // An id outside the known range has no bit to mark, so it is logged on every call; the check
    // of known also keeps it away from the bitset.
    if (!known || !spellSetsReported().test(static_cast<size_t>(set))) {
      VX_LOG_WARNING << "Spell card: screen set " << set << " (" << AnimName(set)
                     << ") is not in animation.spk; the card times it as 0 s";
      if (known) spellSetsReported().set(static_cast<size_t>(set));
    }
    return 0.0f;
  }
  const float time = anims.GetDuration(static_cast<unsigned>(set));
  // The normal case; a duration of EndlessTime or more marks a set that repeats.
  if (time < EndlessTime) return time;
  if (!spellSetsReported().test(static_cast<size_t>(set))) {
    VX_LOG_WARNING << "Spell card: screen set " << set << " (" << AnimName(set)
                   << ") repeats; the card times it as 0 s and stops it at its end";
    spellSetsReported().set(static_cast<size_t>(set));
  }
  // Passing the endless duration on would push every step timed after this set out of reach.
  // PushScreenSet sees to it that the set is stopped.
  return 0.0f;
}

// The centre is the user's pixel position when the shake is queued; a later move does not shift
// it. Without a user it is the origin.
void PushCameraShake(CCommandController& sequence, const IGameObj* user, const Shake& shake, FloatPoint period) {
  sequence.Emplace<CCmdAnimationShakeCamera>(SpellUserPixel(user), shake.amplitude, period, shake.from, shake.to,
                                             shake.fadeIn, shake.fadeOut, shake.minimum);
}

void PushSetShake(CCommandController& sequence, int set, const Shake& shake, FloatPoint period) {
  sequence.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(set), FloatPoint{0.0f, 0.0f}, shake.amplitude, period,
                                       shake.from, shake.to, shake.fadeIn, shake.fadeOut, shake.minimum);
}

// Gives the camera and the screen set the same shake and period, so that both run over the same
// times with the same strength.
void PushShakePair(CCommandController& sequence, const IGameObj* user, int set, const Shake& shake, FloatPoint period) {
  PushCameraShake(sequence, user, shake, period);
  PushSetShake(sequence, set, shake, period);
}

void CameraFollow(const IGameObj* obj, bool settle) {
  CDungeonCamera* camera = RunningDungeonCamera();
  if (camera == nullptr) return;
  camera->SetTarget(obj);
  // An update with zero time lets the camera act on the new target within this call, without any
  // time passing for it.
  if (settle) camera->Update(0.0f);
}

void PushCameraRelease(CCommandController& sequence, float at, float shakesEnd) {
  // The release waits for whichever is later: with at 3.0 and shakes ending at 3.4, the camera is
  // let go at 3.4.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ReleaseSpellCamera), std::max(at, shakesEnd));
}

// Answers null and queues nothing when the effect cannot be created, so callers have to check
// before changing the result.
CEffect* PushEffectAt(CCommandController& sequence, eEffectType type, FloatPoint point, FloatPoint scale, int alpha,
                      int layer, float from, float to) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(static_cast<int>(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  // The offset is cleared so that the effect sits exactly on the given pixel point, which is
  // written directly and not derived from a cell.
  effect->pixelOffset_ = {0.0f, 0.0f};
  effect->pixelPos_ = point;
  effect->scaling_ = scale;
  // The cast keeps only the low eight bits, so alpha has to lie within 0 to 255; 256 would become
  // 0.
  effect->alpha_ = static_cast<uint8_t>(alpha);
  effect->drawLayer_ = layer;
  sequence.Emplace<CCmdPlayEffect>(effect, false, from, to);
  return effect;
}

// Dark from start, full until fadeFrom, gone at end: with 0, 2.5 and 3.0 the alpha stays 102 until
// 2.5 and falls to 0 over the last half second.
CEffect* PushDarkTint(CCommandController& sequence, const IGameObj* user, float start, float fadeFrom, float end) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* tint = objects != nullptr ? objects->CreateEffect(static_cast<int>(eEffectType::color_poly)) : nullptr;
  if (tint == nullptr) return nullptr;
  tint->SetColor(0, 0, 0);
  tint->scaling_ = kTintScale;
  tint->pixelOffset_ = kTintOffset;
  tint->alpha_ = kTintAlpha;
  tint->drawLayer_ = 0;
  // Without a user the tint keeps the position it was created with.
  if (user != nullptr) tint->SetPoints(user->GetPoints());
  sequence.Emplace<CCmdPlayEffect>(tint, false, start, end);
  sequence.Emplace<CCmdSetAlpha>(tint, kTintAlpha, 0, fadeFrom, end);
  return tint;
}

CEffect* PushFadingDarkTint(CCommandController& sequence, const IGameObj* user, float start, float fadeFrom, float end) {
  CEffect* tint = PushDarkTint(sequence, user, start, fadeFrom, end);
  if (tint == nullptr) return nullptr;
  // Replaces the 102 set by PushDarkTint, so that the tint is not seen at full strength before its
  // fade-in begins.
  tint->alpha_ = 0;
  // A start of 1.0 reaches full strength at 1.2. fadeFrom should not be earlier than that, or both
  // fades would set the alpha at the same time.
  sequence.Emplace<CCmdSetAlpha>(tint, 0, kTintAlpha, start, start + kTintFadeIn);
  return tint;
}

}  // namespace spellcard
