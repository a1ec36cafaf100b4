// Nevelisk's four skills: the emotions, the melancholy mask, the naginata
// sweep and the thrown masks.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/nevelisk.h"
#include "game/attack/barragecommon.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// The user's log name fills these texts; the thrown mask's text takes the user's name first and
// the target's second, so the order of the arguments matters.
constexpr const char* kEmotionalKey = "const_g_pszEmotional_0";
constexpr const char* kMelancholyKey = "const_g_pszMelancholyMask_0";
constexpr const char* kThrowingMaskKey = "const_g_pszThrowingMask_0";
// The same id goes to ShouldPlayCutInOnce and to CCmdPlayCutIn, so the check and the picture stay
// matched.
constexpr int kMelancholyCutIn = 52;
constexpr int kMelancholySetOfMask = static_cast<int>(eAnim::Nevelisk_SpellcardSkill);
// Emotional::Execute adds the drawn emotion (0 to 4) to this, so the five screen sets must lie
// side by side in the order of eEmotion. Delight, for example, plays this value + 3.
constexpr int kFirstEmotionSet = static_cast<int>(eAnim::Kidoairaku_01Ki);
// The aura of an emotion: layer, speed, size and offset from her cell.
constexpr float kOmenAuraSpeed = 2.0f;
constexpr float kOmenAuraScale = 2.0f;
constexpr FloatPoint kOmenAuraOffset{50.0f, 0.0f};
constexpr int kOmenAuraLayer = 2;
// The melancholy's damage: a draw in 0..10 over the skill damage, plus 10.
constexpr int kMelancholySpread = 10;
// Added before the orb's rate is applied, so the rate raises the bonus as well.
constexpr int kMelancholyBonus = 10;
// The mask's flight: 1600 pixels a second, 15 pixels up from the cell.
constexpr float kMaskSecondsPerPixel = 0.000625f;
constexpr float kMaskLift = 15.0f;
// Used when the thrower's cell is seen; otherwise the mask leaves at time 0, as there is no swing
// to wait for.
constexpr float kMaskSwingDelay = 0.15f;
// The naginata's rotation by direction (N, E, S, W).
constexpr float kNaginataTurn[4] = {2.0420351f, 4.852015f, 0.0f, 1.6057029f};
// Below INT32_MAX, so HealFor can narrow its 64-bit amount after the cap without overflow.
constexpr int kHealCap = 999999999;

int EffectOf(eEffectType type) { return EffectTypeOf(type); }

// A free function of one argument, so that MakeDelegator can bind it to an object and the camera
// moves when the sequence gets there, not while it is being built.
void NeveliskCameraOn(const IGameObj* obj) { spellcard::CameraFollow(obj, false); }

// The casts use this to hand the camera back to the floor's viewer once their animation set has
// ended.
CActor* ViewerOfFloor(const CDungeonMap* map) { return map ? map->GetViewer() : nullptr; }

// A held effect on the object's cell with the look given; null without an
// object manager.
CEffect* CellEffect(const IGameObj* on, eEffectType type, FloatPoint scale, FloatPoint offset, int layer) {
  // Null comes back both without a manager and when the effect is not created, so callers test the
  // result before they set its fields or queue it.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects ? objects->CreateEffect(EffectOf(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  // The position is copied once, here, while the sequence is being built; this function does not
  // tie the effect to later moves of the object.
  if (on != nullptr) effect->pixelPos_ = on->pixelPos_;
  effect->pixelOffset_ = offset;
  effect->scaling_ = scale;
  effect->drawLayer_ = layer;
  return effect;
}

// The user's skill poses and spell voice, as every list skill of hers plays
// them; the time her own steps start at (after an enemy's cue).
float PushNeveliskCast(CCommandController& seq, CActor* user) {
  // Leaves the user in the last cast pose: the caller must queue the idle animation itself. For a
  // player the result is 0 although the cast pose waits for the fidget to end, so the caller's
  // steps run from the start of the fidget.
  float t0 = 0.0f;
  if (user->category_ == eActorCategory::Player) {
    seq.Emplace<CCmdPlayAnim>(user, Nevelisk::kPlayerFidget, false, 0.0f);
    seq.Emplace<CCmdPlayAnim>(user, Nevelisk::kPlayerCast, false, user->GetAnimDuration(Nevelisk::kPlayerFidget));
  } else {
    // The cue delays the poses, the voice and, through the result, the caller's steps by its own
    // length. Without it t0 stays 0.
    if (user->IsHostileSide()) {
      PlaySkillSeAndEffect(user, seq, EffectOf(eEffectType::hatsudoR), 0.0f);
      t0 = CEffect::GetDuration(EffectOf(eEffectType::hatsudoR));
    }
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, t0);
    // The second half of the pose starts exactly when the first one ends, counted from t0 so that
    // a cue shifts both alike.
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, t0 + user->GetAnimDuration(AnimIndex::SkillAttack));
  }
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t0);
  return t0;
}

// Whether `other` stands against the user by category: the player's side
// against enemies and bosses; a bystander has no foes.
bool OpposedByCategory(const CActor& user, const CActor& other) { return charsteps::AreFoes(user, other); }

// One seen target is enough, even if the user is out of sight. The answer depends on targets_, so
// CanExecute must have filled the list before visibility is asked.
bool AnySeen(const IGameObj* user, const std::vector<IGameObj*>& targets) {
  if (IsSeenCell(user)) return true;
  return std::any_of(targets.begin(), targets.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

}  // namespace

// --- Emotional ---

void Emotional::FitTo(const CActor& owner) {
  // These defaults hold for the player, partners and bosses, which return from the switch below,
  // and for ranks of 4 and more. The call overwrites shape, range and weight, so it has to be made
  // again when the owner's category or rank changes.
  reachShape_ = eReachShape::SameRoom;
  range_ = 1;
  switch (owner.category_) {
    case eActorCategory::Player:
    case eActorCategory::Friend: weight_ = 5; return;
    // A boss of another actor type gets weight 0.
    case eActorCategory::Boss: weight_ = owner.actorType_ == Nevelisk::kActorType ? 5 : 0; return;
    default: break;
  }
  weight_ = 25;
  // Reach grows with rank: ranks up to 2 reach 3 cells in a diamond, rank 3 reaches 5, and from
  // rank 4 the whole room is kept.
  if (owner.rank_ <= 2) {
    reachShape_ = eReachShape::Diamond;
    range_ = 3;
  } else if (owner.rank_ == 3) {
    reachShape_ = eReachShape::Diamond;
    range_ = 5;
  }
}

// Does more than answer a question: it rebuilds the target list and starts the emotion counter, so
// it must not be called merely to test whether the skill is possible. It returns true even with no
// ally in reach.
bool Emotional::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      // The user is not left out by name here; whether she shares the emotion is up to the reach
      // and ally tests.
      if (other != nullptr && other->IsAlive() && IsInReach(user, other) && other->IsAllyOf(*user)) {
        targets_.push_back(other);
      }
    }
  }
  // The counter is set to 1 even when no target was found, so a cast that reaches nobody still
  // begins the wait. An actor of another type using the skill has its behaviour left alone.
  if (user->actorType_ == Nevelisk::kActorType) {
    if (auto* self = dynamic_cast<Nevelisk*>(user->GetBehaviour())) self->emotionCounter_ = 1;
  }
  return true;
}

bool Emotional::IsVisible() const { return AnySeen(user_, targets_); }

bool Emotional::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  // Other actor types do not go by the counter here and may use the skill at any time.
  if (actor->actorType_ != Nevelisk::kActorType) return true;
  const auto* self = dynamic_cast<const Nevelisk*>(actor->GetBehaviour());
  if (self == nullptr || self->emotionCounter_ == 0) return true;
  // The counter starts at 1, so 100 further steps bring it to 101, the first value that passes
  // this test.
  if (actor->category_ == eActorCategory::Friend) return self->emotionCounter_ > Nevelisk::kPartnerEmotionTurns;
  // A running counter blocks enemies; the player and bosses are not held back by it.
  return actor->category_ != eActorCategory::Enemy;
}

int16_t Emotional::DurationFor(int condition, int16_t duration, bool maskWearer) {
  // This test must come first: otherwise the marker -1 would turn into 2 for a bad condition or
  // into -2 for another.
  if (duration <= 0 || !maskWearer) return duration;
  // A fixed length, not a reduction: 5 turns become 2, but 1 turn would also become 2.
  if (Condition::IsBadType(condition)) return 2;
  // The doubling is done in int and capped before narrowing: 20 gives 40, while 20000 would give
  // 40000 and is held at 32767.
  return static_cast<int16_t>(std::min<int>(duration * 2, INT16_MAX));
}

int32_t Emotional::HealFor(int32_t maxHp, int64_t percent, int64_t flat, bool maskWearer) {
  // Negative terms are raised to 0 before the unsigned casts, which would otherwise turn them into
  // huge numbers. Max HP 250, 15 percent and 20 flat give 250 x 15 / 100 = 37 (rounded down), plus
  // 20 = 57.
  uint64_t amount = static_cast<uint64_t>(std::max(maxHp, 0)) * static_cast<uint64_t>(std::max<int64_t>(percent, 0)) /
                        100 +
                    static_cast<uint64_t>(std::max<int64_t>(flat, 0));
  // The flat part is raised too: 57 becomes 57 x 3 / 2 = 85.
  if (maskWearer) amount = amount * 3 / 2;
  return static_cast<int32_t>(std::min<uint64_t>(amount, kHealCap));
}

// Depends on the user and the emotion alone, so Execute computes it once for the whole group;
// ApplyTo then fits turns and heal to each target's mask and max HP.
Emotional::Outcome Emotional::OutcomeOf(const CActor& user, int emotion) {
  Outcome out;
  const bool playerSide = user.IsPlayerSide();
  const bool boss = user.category_ == eActorCategory::Boss;
  const int64_t level = user.level_;
  const int rank = user.rank_;
  // Writes the next free slot without checking the count. The array holds three grants and the
  // last emotion fills all of them, so an emotion with a fourth needs a larger array.
  const auto add = [&out](eConditionType type, int64_t turns) {
    out.grants[out.grantCount++] = {static_cast<int>(type),
                                    static_cast<int16_t>(std::clamp<int64_t>(turns, -1, INT16_MAX))};
  };
  // Turns for those outside the player's side: 10 for a boss, otherwise twice the rank, so rank 3
  // gives 6.
  const int64_t sideTurns = boss ? 10 : rank * 2;
  switch (static_cast<eEmotion>(emotion)) {
    // At level 45 the player's side gets 45 / 20 + 2 = 4 turns; a boss gives 5, and an enemy of
    // rank 3 gives 3 + 1 = 4.
    case eEmotion::Joy: add(eConditionType::Quick, playerSide ? level / 20 + 2 : (boss ? 5 : rank + 1)); break;
    case eEmotion::Anger:
      if (playerSide) {
        add(eConditionType::Strengthening, level / 20 + 5);
      } else {
        add(eConditionType::Strengthening, sideTurns);
        // Off the player's side the gain comes with a second condition of the same length; Sorrow
        // is built the same way with Weaken.
        add(eConditionType::Soften, sideTurns);
      }
      break;
    case eEmotion::Sorrow:
      if (playerSide) {
        add(eConditionType::Hardening, level / 20 + 5);
      } else {
        add(eConditionType::Hardening, sideTurns);
        add(eConditionType::Weaken, sideTurns);
      }
      break;
    case eEmotion::Delight:
      if (playerSide) {
        // Level 45 heals 22 percent + 20. At level 1 the percentage rounds down to 0 and the flat
        // 20 remains, which is why ApplyTo tests both terms.
        out.healPercent = level / 2;
        out.healFlat = 20;
      } else if (boss) {
        out.healPercent = 10;
        out.healFlat = level * 5 + 100;
      } else {
        // Grows with the square of the rank: 5 percent at rank 1, 20 at rank 2, 45 at rank 3, each
        // with 10 on top.
        out.healPercent = static_cast<int64_t>(rank) * rank * 5;
        out.healFlat = 10;
      }
      break;
    // Takes Gloom and any number outside the named cases. Execute draws 0 to 3 for users off the
    // player's side, so they do not get here.
    default:
      add(eConditionType::Melancholic, 5);
      add(eConditionType::Regenerate, level + 10);
      // Revival passes -1 to keep the condition's own default length; the lower bound of the clamp
      // in add lets that value through.
      add(eConditionType::Revival, -1);
      break;
  }
  return out;
}

void Emotional::ApplyTo(CActor* user, CActor* target, const Outcome& outcome, bool several, float at) {
  // The target's shield decides, not the user's, so two allies may get different turns and heals
  // from one cast.
  const bool mask = WearsMaskShield(*target);
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) PushNotifyPlayerStruck(target, 0.0f);
  for (int i = 0; i < outcome.grantCount; ++i) {
    const Grant& g = outcome.grants[i];
    const int16_t turns = DurationFor(g.condition, g.duration, mask);
    if (shown) {
      sequence_->PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), g.condition, turns, at, false,
                                    several, false, false);
    } else {
      ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), g.condition, turns, false, several, false,
                        false);
    }
  }
  // Emotions that only grant conditions end here; what follows, including the removal of bad
  // conditions, belongs to Delight.
  if (outcome.healPercent == 0 && outcome.healFlat == 0) return;
  // Worked out from max HP at this moment. In the shown form the heal lands later with this
  // amount, even if max HP changes in between.
  const int32_t amount = HealFor(target->maxHp_, outcome.healPercent, outcome.healFlat, mask);
  if (shown) {
    sequence_->PushFixedHeal(user, target, eAttackType::Skill, GetSkillId(), amount, at, several);
    // Queued after the heal for the same time, matching the order of the unseen branch below.
    PushCall(MakeDelegator(target, &CActor::ClearBadConditions), at);
  } else {
    ApplyFixedHealNow(user, target, eAttackType::Skill, GetSkillId(), amount, several);
    target->ClearBadConditions();
  }
}

void Emotional::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // One draw serves all targets, and it is made before the shown and unseen forms part, so both
  // take the same number from the generator here.
  const uint32_t draw = GameRandom::Instance().nextUInt32();
  // The player's side draws from five emotions; for others the mask keeps 0 to 3, which leaves out
  // Gloom.
  const int emotion = user->IsPlayerSide() ? static_cast<int>(draw % 5) : static_cast<int>(draw & 3);
  const Outcome outcome = OutcomeOf(*user, emotion);
  const std::string text = FormatConstText(kEmotionalKey, {user->GetLogName()});
  const bool several = targets_.size() > 1;
  // With several targets each granted condition is described once for the group. An emotion that
  // only heals gives an empty list and so adds no lines.
  const auto descriptions = [&outcome]() {
    std::vector<std::string> out;
    for (int i = 0; i < outcome.grantCount; ++i) out.push_back(Condition::GetDescriptionText(outcome.grants[i].condition));
    return out;
  };
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : targets_) {
      if (CActor* target = AsActor(obj)) ApplyTo(user, target, outcome, several, 0.0f);
    }
    if (several) {
      for (const std::string& line : descriptions()) MessageLog::getInstance().AddMessage(line);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PushCall(MakeDelegator(&NeveliskCameraOn, static_cast<const IGameObj*>(user)), 0.0f);
  const float t0 = PushNeveliskCast(seq, user);
  const int set = kFirstEmotionSet + emotion;
  PushPlayAnimation(seq, set, 0.0f, nullptr);
  // The set starts at 0, not at t0, so its play time is also the moment it ends; idle pose, camera
  // and effects on the allies all wait for it.
  const float end = spellcard::SetPlayTime(set);
  if (CEffect* aura = CellEffect(user, eEffectType::Nevelisk_OmenAura, {kOmenAuraScale, kOmenAuraScale},
                                 kOmenAuraOffset, kOmenAuraLayer)) {
    aura->animSpeed_ = kOmenAuraSpeed;
    // An enemy's cue may last longer than the set; the larger value keeps the aura from ending
    // before it begins.
    seq.Emplace<CCmdPlayEffect>(aura, false, t0, std::max(end, t0));
  }
  seq.Emplace<CCmdIdleAnim>(user, end, true);
  PushCall(MakeDelegator(&NeveliskCameraOn, static_cast<const IGameObj*>(ViewerOfFloor(map_))), end);
  for (IGameObj* obj : targets_) {
    if (CActor* target = AsActor(obj)) ApplyTo(user, target, outcome, several, end);
  }
  if (several) {
    for (const std::string& line : descriptions()) seq.Emplace<CCmdLogMessage>(line, 0.0f);
  }
}

// --- MelancholyMask ---

bool MelancholyMask::CanExecute() {
  // Cleared before the early return, so a missing user or manager leaves an empty list and not the
  // targets of an earlier use.
  targets_.clear();
  CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || !other->IsAlive() || !IsInReach(user, other)) continue;
    // An actor in reach with Scapegoat is struck whichever side it is on.
    if (OpposedByCategory(*user, *other) || other->HasCondition(eConditionType::Scapegoat)) targets_.push_back(other);
  }
  return true;
}

bool MelancholyMask::IsVisible() const { return AnySeen(user_, targets_); }

// Mute stops this skill; Emotional and the thrown mask make no such test.
bool MelancholyMask::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  return actor != nullptr && !actor->HasCondition(eConditionType::Mute);
}

void MelancholyMask::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kMelancholyKey, {user->GetLogName()});
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  const uint32_t bagua = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), user);
  // The cut-in's draw is made unseen too, so that both forms go on from one generator state.
  const bool cutIn = ShouldPlayCutInOnce(kMelancholyCutIn);
  float hitAt = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    if (cutIn) seq.Emplace<CCmdPlayCutIn>(kMelancholyCutIn, 0.0f, true);
    seq.Emplace<CCmdLogMessage>(text, 0.0f, several ? 1 : 0);
    PushCall(MakeDelegator(&NeveliskCameraOn, static_cast<const IGameObj*>(user)), 0.0f);
    const float t0 = PushNeveliskCast(seq, user);
    PushPlayAnimation(seq, kMelancholySetOfMask, t0, nullptr);
    // Here the set starts at t0, after any cue, so the blow comes at t0 plus its length, unlike in
    // Emotional.
    hitAt = t0 + spellcard::SetPlayTime(kMelancholySetOfMask);
    seq.Emplace<CCmdIdleAnim>(user, hitAt, true);
    PushCall(MakeDelegator(&NeveliskCameraOn, static_cast<const IGameObj*>(ViewerOfFloor(map_))), hitAt);
  } else {
    AddLogMessage(text, several ? 1 : 0);
  }
  int64_t sum = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    if (shown) PushNotifyPlayerStruck(obj, 0.0f);
    BattleContext context;
    const BattleAttack attack = GetBattleAttack();
    context.Init(user, obj, &attack);
    // Drawn anew for each target and in both forms, so targets of equal defence can still take
    // different damage.
    const int64_t spread = GameRandom::Range(0, kMelancholySpread);
    int64_t value = spread + context.CalcDamage(eDamageFormula::Skill) + kMelancholyBonus;
    // Multiplied before dividing to keep the fraction: spread 4, skill damage 50 and bonus 10 make
    // 64, and a rate of 25 gives 64 x 125 / 100 = 80.
    if (bagua != 0) value = value * (static_cast<int64_t>(bagua) + 100) / 100;
    // Must be set before the damage call below, which is handed this skill and returns the damage
    // at once. The field is overwritten for the next target.
    fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
    const int damage = shown ? sequence_->PushMethodDamage(user, obj, this, hitAt, several, true)
                             : ApplyMethodDamageNow(user, obj, this, several, true);
    // A blow without damage shows no reaction and does not count towards the average.
    if (damage <= 0) continue;
    sum += damage;
    ++hits;
    CActor* target = AsActor(obj);
    if (!shown || target == nullptr) continue;
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdDamageAnim>(target, false, hitAt);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, hitAt);
    seq.Emplace<CCmdIdleAnim>(target, hitAt + 0.4f, true);
    HitFlashLook look;
    look.effectId = EffectOf(eEffectType::speca_Hit);
    look.scale = 1.8f;
    look.offset = {50.0f, 15.0f};
    PushHitFlash(target, look, hitAt);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), hitAt);
  }
  // An average needs at least two blows that did damage, not merely two targets. It is rounded
  // down: 64 and 81 give 145 / 2 = 72.
  if (!several || hits < 2) return;
  const std::string average = FormatConstText(kBarrageAverageKey, {sum / hits});
  PutLogMessage(average, 0, hitAt + 0.4f);
}

// --- NaginataAttack ---

bool NaginataAttack::CanExecute() {
  CActor* user = AsActor(user_);
  targets_.clear();
  if (user == nullptr || target_ == nullptr) return true;
  // The main target sets only the direction; who is struck is decided in the loop below.
  int d = CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints());
  // Odd directions are diagonals and move one step to either side with equal chance: 1 becomes 0
  // or 2, 7 becomes 6 or 0. The random draw is made for diagonals alone.
  if (d % 2 != 0) d = GameRandom::Instance().chance(0.5f) ? (d + 7) % 8 : (d + 1) % 8;
  // Carries the chosen direction to Execute and KnockBack, so nothing may turn the user between
  // these calls.
  user->facing_ = d;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || !IsInReach(user, other)) continue;
    // On the player's side only hostile actors are struck. For other users there is no such
    // filter, so their own allies in the arc are hit too.
    if (user->IsPlayerSide() && !other->IsHostileSide()) continue;
    const int od = CDungeonMap::GetDirection(user->GetPoints(), other->GetPoints());
    // Adding 7 modulo 8 is one step back without a negative number: facing 0 covers 7, 0 and 1.
    if (od == d || od == (d + 1) % 8 || od == (d + 7) % 8) targets_.push_back(other);
  }
  return true;
}

bool NaginataAttack::IsVisible() const { return AnySeen(user_, targets_); }

void NaginataAttack::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const int d = user->facing_;
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  int64_t sum = 0;
  int hits = 0;
  float hitAt = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    float t = 0.0f;
    if (user->category_ == eActorCategory::Enemy) {
      PlaySkillSeAndEffect(user, seq, EffectOf(eEffectType::hatsudoR), 0.0f);
      t = CEffect::GetDuration(EffectOf(eEffectType::hatsudoR));
    }
    // One pose for each straight direction: d is 0, 2, 4 or 6, so d / 2 picks poses 2 to 5 after
    // SkillAttack.
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 2 + d / 2, false, t);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, t);
    const float t1 = t + 1.0f / 15.0f;
    const float idleAt = t1 + CEffect::GetDuration(EffectOf(eEffectType::NaginataEffect));
    if (CEffect* sweep = CellEffect(user, eEffectType::NaginataEffect, {2.0f, 2.0f}, {50.0f, 35.0f}, 0)) {
      sweep->rotation_ = kNaginataTurn[(d / 2) % 4];
      seq.Emplace<CCmdPlayEffect>(sweep, false, t1, idleAt);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0191), t1);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0203), t1);
    seq.Emplace<CCmdIdleAnim>(user, idleAt, true);
    // The blow lands shortly after the sweep appears: without a cue, 1/15 + 1/30 = 0.1 seconds
    // from the start.
    hitAt = t1 + 1.0f / 30.0f;
    for (IGameObj* obj : targets_) {
      PushNotifyPlayerStruck(obj, 0.0f);
      const int damage = seq.PushMethodDamage(user, obj, this, hitAt, several, true);
      if (damage <= 0) continue;
      sum += damage;
      ++hits;
      CActor* target = AsActor(obj);
      // A target out of sight still takes the damage and counts in the average; just its reaction
      // is left out.
      if (target == nullptr || !IsSeenCell(target)) continue;
      seq.Emplace<CCmdDamageAnim>(target, false, hitAt);
      seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, hitAt);
      seq.Emplace<CCmdIdleAnim>(target, idleAt, true);
      PushHitFlash(target, HitFlashLook{}, hitAt);
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), hitAt);
    }
  } else {
    for (IGameObj* obj : targets_) {
      const int damage = ApplyMethodDamageNow(user, obj, this, several, true);
      if (damage <= 0) continue;
      sum += damage;
      ++hits;
    }
  }
  // Unlike the melancholy mask, one damaging blow among several targets is enough; the average is
  // then that blow's damage.
  if (several && hits > 0) PutLogMessage(FormatConstText(kBarrageAverageKey, {sum / hits}), 0, hitAt);
  // The knock-back follows the blows: those still standing when they have landed.
  if (shown) {
    // The call is bound to this skill and reads targets_ when it runs, so the skill must still
    // exist and its list must be unchanged at hitAt.
    PushCall(MakeDelegator(this, &NaginataAttack::KnockBack), hitAt);
  } else {
    KnockBack();
  }
}

void NaginataAttack::KnockBack() {
  CActor* user = AsActor(user_);
  CActionManager* actions = CActionManager::GetInstance();
  if (user == nullptr || actions == nullptr) return;
  std::vector<IGameObj*> standing;
  for (IGameObj* obj : targets_) {
    const CActor* target = AsActor(obj);
    // Tested again here because the list was gathered before the blows, which may have felled some
    // of them.
    if (target != nullptr && target->IsAlive()) standing.push_back(obj);
  }
  if (standing.empty()) return;
  const bool boss = user->category_ == eActorCategory::Boss;
  // Everyone is pushed the way the user faces, not straight away from her, even those struck at
  // her sides. The last argument is set for a boss of rank 3 or more.
  auto blow = std::make_unique<CBlowOutAction>(user, standing, user->facing_, boss && user->rank_ >= 3);
  blow->attackKind_ = static_cast<int32_t>(eAttackType::Skill);
  blow->skillId_ = GetSkillId();
  // A boss may push 5 cells at most, others as many as their rank: rank 2 gives 2.
  blow->maxDistance_ = boss ? 5 : user->rank_;
  // The action manager takes ownership; blow is empty afterwards, so its fields have to be set
  // before this line.
  actions->AddAction(std::move(blow));
}

// --- ThrowingMask ---

int ThrowingMask::MaskEffect(int k) {
  // Paired by position with the table in MaskCondition: draw 3 flies as NeveliskBullet_Raku and
  // brings Freeze. Change the order in both or in neither.
  constexpr eEffectType kMasks[5] = {eEffectType::NeveliskBullet_Ki, eEffectType::NeveliskBullet_Do,
                                     eEffectType::NeveliskBullet_Ai, eEffectType::NeveliskBullet_Raku,
                                     eEffectType::NeveliskBullet_Kibou};
  return EffectOf(kMasks[std::clamp(k, 0, 4)]);
}

int ThrowingMask::MaskCondition(int k) {
  constexpr eConditionType kConditions[5] = {eConditionType::Slow, eConditionType::Soften, eConditionType::Weaken,
                                             eConditionType::Freeze, eConditionType::Melancholic};
  return static_cast<int>(kConditions[std::clamp(k, 0, 4)]);
}

// Refuses the throw while a living foe stands on a neighbouring cell; allies next to her do not
// matter. If her cell cannot be found, the throw is allowed.
bool ThrowingMask::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CCell* cell = floor ? floor->GetCellAt(actor->GetPoints()) : nullptr;
  if (cell == nullptr) return true;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->IsAlive() && OpposedByCategory(*actor, *other)) return false;
  }
  return true;
}

// A partner throws only at targets next to the floor's viewer, and at nothing when there is no
// viewer. Other users are not limited here.
bool ThrowingMask::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const CActor* viewer = floor ? floor->GetViewer() : nullptr;
  return viewer != nullptr && target != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints());
}

bool ThrowingMask::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

void ThrowingMask::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || target_ == nullptr) return;
  // Turning comes first because the stand pose, the attack animation and the start and rotation of
  // the flight all read the new facing.
  TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  // Drawn before the seen and unseen forms part, so both use one number, and the same k picks the
  // mask and its condition.
  const int k = static_cast<int>(GameRandom::Instance().nextUInt32() % 5);
  const int condition = MaskCondition(k);
  const std::string text = FormatConstText(kThrowingMaskKey, {user->GetLogName(), target_->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    // The condition follows only a blow that did damage; -1 leaves it at its default length.
    if (ApplyMethodDamageNow(user, target_, this, false, true) > 0) {
      ApplyConditionNow(user, target_, eAttackType::Barrage, GetSkillId(), condition, -1, false, false, false, false);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  // The running time of the throw: 0, then the swing delay if she is seen, then the arrival if the
  // mask flies. The blow, the condition and the hit effects use its last value.
  float a = 0.0f;
  if (IsSeenCell(user)) {
    seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    const float swing = user->GetAnimDuration(AnimIndex::Attack + user->facing_);
    seq.Emplace<CCmdIdleAnim>(user, swing, true);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    a = kMaskSwingDelay;
  }
  seq.Emplace<CCmdLogMessage>(text, a);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), a);
  const CCell* from = map_ ? map_->GetCellAt(user->GetPoints()) : nullptr;
  const CCell* to = map_ ? map_->GetCellAt(target_->GetPoints()) : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // Without both cells the mask does not fly; the blow still lands.
  if (from != nullptr && to != nullptr && objects != nullptr) {
    // Brings the facing into 0 to 7 even if it is negative, as it indexes the step tables: -1
    // gives 7.
    const int f = ((user->facing_ % 8) + 8) % 8;
    FloatPoint start;
    FloatPoint end;
    user->CellToPixel(start, user->GetPoints());
    user->CellToPixel(end, target_->GetPoints());
    // The mask starts 50 pixels ahead of her in the direction she faces, so the flight is a little
    // shorter than the distance between the cells.
    start.x += 50.0f * static_cast<float>(DirectionStepX[f]);
    start.y += 50.0f * static_cast<float>(DirectionStepY[f]) + kMaskLift - user->pixelOffset_.y;
    end.y += kMaskLift - user->pixelOffset_.y;
    if (CEffect* mask = objects->CreateEffect(MaskEffect(k))) {
      mask->drawLayer_ = 2;
      // An eighth of a turn per direction step: direction 2 gives a quarter turn.
      mask->rotation_ = static_cast<float>(f) * std::numbers::pi_v<float> / 4.0f;
      // The time grows with the distance, so the speed is constant: 320 pixels take 320 x 0.000625
      // = 0.2 seconds, and after a swing of 0.15 the mask arrives at 0.35.
      const float arrive = a + std::hypot(end.x - start.x, end.y - start.y) * kMaskSecondsPerPixel;
      seq.Emplace<CCmdPlayEffect>(mask, false, a, arrive);
      seq.Emplace<CCmdMoveLocation>(mask, start, end, a, arrive, 0);
      // Moved on only when the effect exists; otherwise the blow lands at the time of the throw.
      a = arrive;
    }
  }
  const int damage = seq.PushMethodDamage(user, target_, this, a, false, true);
  if (damage > 0) {
    seq.PushApplyCondition(user, target_, eAttackType::Barrage, GetSkillId(), condition, -1, a, false, false, false,
                           false);
  }
  PushNotifyPlayerStruck(target_, 0.0f);
  CActor* target = AsActor(target_);
  // The damage and condition are already queued by now, so leaving here skips nothing but the
  // visible reaction and its sounds.
  if (damage <= 0 || target == nullptr || !IsSeenCell(target)) return;
  seq.Emplace<CCmdDamageAnim>(target, false, a);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, a);
  seq.Emplace<CCmdIdleAnim>(target, a + 0.3f, true);
  HitFlashLook look;
  look.effectId = EffectOf(eEffectType::KelvanePlateBullet_Hit_white);
  look.offset = {50.0f, 30.0f};
  PushHitFlash(target, look, a);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0326), a);
}
