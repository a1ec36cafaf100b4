// The herd's rules: the strikes' values, their side effects, the afflictions
// and the lines; the show is dolvaneanimalshow.cpp.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/dolvane.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/actor/damagerecords.h"
#include "game/attack/skillattack.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Resolves one use of the herd attack: nine strikes on one target, then a possible power drop,
// knock-back, gains for a boss caller and a set of afflictions. Execute works out the strikes and
// their rolls first and keeps them in local lists and flags. It then either queues the outcome on
// the command sequence at the strikes' times or applies it at once, so the draws keep one order in
// both forms. CanUse reads and CanExecute sets a mark on the Dolvane behaviour, which limits enemy
// and boss callers. The tables below are indexed by 0-based strike or by affliction and must stay
// in step.
constexpr const char* kHerdIntroKey = "const_g_pszAnimalAttackMessage_0";
constexpr const char* kHerdStrikeKeys[AnimalAttack::kStrikeCount] = {
    "const_g_pszAnimalAttackMessage_1", "const_g_pszAnimalAttackMessage_2", "const_g_pszAnimalAttackMessage_3",
    "const_g_pszAnimalAttackMessage_4", "const_g_pszAnimalAttackMessage_5", "const_g_pszAnimalAttackMessage_6",
    "const_g_pszAnimalAttackMessage_7", "const_g_pszAnimalAttackMessage_8", "const_g_pszAnimalAttackMessage_9",
};
// Takes the target's name, the sum and the name again, while the converted line below takes the
// name and the sum; Execute picks between them by the target's Convert orb.
constexpr const char* kHerdTotalKey = "const_g_pszAnimalAttackMessage_10";
constexpr const char* kHerdConvertedKey = "const_g_pszAttackDamageMessage_1";

// ChooseAfflictions returns indexes into this table, and kHerdAfflictionWeights follows the same
// order, so reorder both together. The last field is a 0-based strike that Execute uses unchecked
// as an index into the strike times, so it must stay below kStrikeCount.
constexpr std::array<AnimalAttack::Affliction, 5> kHerdAfflictions = {{
    {eConditionType::Debility, 30, 1},
    {eConditionType::Slow, 5, 2},
    {eConditionType::Confusion, 3, 4},
    {eConditionType::Freeze, 3, 6},
    {eConditionType::Melancholic, 3, 6},
}};
// Relative weights, not percentages: they add up to 55, so the first pick is Confusion with 15 in
// 55, about 27%, and each of the others with 10 in 55, about 18%.
constexpr std::array<uint32_t, 5> kHerdAfflictionWeights = {10, 10, 15, 10, 10};

// The strikes' times after u (the skill flash's length less a frame).
constexpr std::array<float, AnimalAttack::kStrikeCount> kHerdStrikeOffsets = {
    2.6333f, 2.8f, 2.9333f, 3.0333f, 3.1f, 3.2f, 3.3333f, 3.4333f, 3.6667f};
// Leaves 0.6 seconds after the last strike at 3.6667 for the closing effects to finish.
constexpr float kHerdShowEnd = 4.2667f;
constexpr float kHerdFrame = 1.0f / 30.0f;

// A strike's value: fixed (1..5 and so on) or a share of the normal damage.
struct HerdStrikeValue {
  // Decides which pair of bounds is read; the other pair stays zero and is ignored.
  eDamageFormula formula;
  int32_t low, high;         // fixed: the range
  float shareLow, shareHigh;  // normal: the share's range
};
// Covers strikes 0 to 7 only. The ninth has no row, and Execute must branch to the closing
// constants before indexing here.
constexpr HerdStrikeValue kHerdStrikeValues[8] = {
    {eDamageFormula::Fixed, 1, 5, 0, 0},
    {eDamageFormula::Normal, 0, 0, 0.05f, 0.1f},
    {eDamageFormula::Fixed, 5, 10, 0, 0},
    {eDamageFormula::Normal, 0, 0, 0.05f, 0.15f},
    {eDamageFormula::Fixed, 5, 15, 0, 0},
    {eDamageFormula::Normal, 0, 0, 0.15f, 0.3f},
    {eDamageFormula::Fixed, 15, 30, 0, 0},
    {eDamageFormula::Normal, 0, 0, 0.25f, 0.5f},
};
// The closing strike makes two requests, this fixed one and a share of the normal damage. With a
// normal damage of 203 they ask for 25 and 203 / 4 = 50.
constexpr int32_t kHerdClosingFixed = 25;
constexpr int kHerdClosingDivisor = 4;

constexpr uint32_t kHerdPowerDropPercent = 10;
constexpr uint32_t kHerdKnockPercent = 10;
constexpr uint32_t kHerdStrongPercent = 10;
constexpr uint32_t kHerdStrengtheningPercent = 10;
constexpr uint32_t kHerdSuperhardPercent = 5;
constexpr int16_t kHerdSuperhardTurns = 5;
constexpr int kHerdKnockDistance = 10;
constexpr int kHerdKnockCollision = 10;
// Strikes (0-based) with side effects.
constexpr int kHerdPowerDropStrike = 2;
constexpr int kHerdKnockStrike = 3;
constexpr int kHerdStrengtheningStrike = 7;
constexpr int kHerdClosingStrike = 8;

// Uses up one draw per call, so whether a caller reaches it changes every later roll. For 10
// percent, the remainders 0 to 9 succeed.
bool HerdRoll(uint32_t percent) { return GameRandom::Instance().nextUInt32() % 100 < percent; }

// The one-use mark and the cut-in hang on this test. A player's or partner's Dolvane, or another
// actor type using the skill, is bound by neither.
bool IsHerdCaller(const CActor& actor) {
  return actor.actorType_ == Dolvane::kActorType &&
         (actor.category_ == eActorCategory::Enemy || actor.category_ == eActorCategory::Boss);
}

// Execute asks this before rolling for the power drop, so a spared target costs no draw.
bool HerdSparesPower(const CActor& target) {
  return target.FindEquipOrb(static_cast<int>(eOrbType::Antibody)) ||
         target.HasStable(static_cast<int>(eStableState::InvalidPowerDown));
}

// A free function, so that the shown form can bind it to a later call. The power is worked out
// when the call is queued and is not read again when it runs.
void HerdSetPower(CActor* target, int power) {
  if (target == nullptr) return;
  target->SetPower(power);
  target->RecalcPower();
}

// Throws the target along the given direction, which Execute takes from the user's facing and not
// from where the target stands. The fields are set before the action is moved into the manager,
// since `blow` is empty afterwards.
void HerdKnockBack(CActor* user, IGameObj* target, int direction) {
  CActionManager* actions = CActionManager::GetInstance();
  if (user == nullptr || target == nullptr || actions == nullptr) return;
  auto blow = std::make_unique<CBlowOutAction>(user, target, direction, false);
  blow->attackKind_ = static_cast<int32_t>(eAttackType::Skill);
  blow->skillId_ = SkillIdOf(eSkillId::AnimalAttack);
  blow->maxDistance_ = kHerdKnockDistance;
  blow->collisionDamage_ = kHerdKnockCollision;
  blow->wallDamage_ = true;
  actions->Add(std::move(blow));
}

// The user's motion of its category at `at`: a first motion, then its hold.
void PushHerdMotion(CCommandController& seq, CActor& user, float at) {
  // The default pair serves an enemy caller; the branches below replace it for the player, and for
  // partners and bosses, whose motions start one index lower.
  int first = AnimIndex::SkillAttack + 1;
  int hold = AnimIndex::SkillAttack + 2;
  if (user.category_ == eActorCategory::Player) {
    first = Dolvane::kPlayerIdleAnim;
    hold = Dolvane::kPlayerSkillAnim;
  } else if (user.category_ == eActorCategory::Friend || user.category_ == eActorCategory::Boss) {
    first = AnimIndex::SkillAttack;
    hold = AnimIndex::SkillAttack + 1;
  }
  seq.Emplace<CCmdPlayAnim>(&user, first, false, at);
  // The hold starts exactly when the first motion's length has run out, so a change of `first`
  // moves it too.
  seq.Emplace<CCmdPlayAnim>(&user, hold, false, at + user.GetAnimDuration(first));
}

// The boss's own gain: Strong, Strengthening or Superhard.
struct HerdSelfGain {
  // Gathered during the strike loop and merged with the afflictions afterwards, so that both go
  // through one ordered list.
  eConditionType condition;
  int16_t duration;
  int strike;
};

}  // namespace

const std::array<AnimalAttack::Affliction, 5>& AnimalAttack::Afflictions() { return kHerdAfflictions; }

// Execute and PushAnimalShow both take their times from here, which keeps the damage and the
// pictures together. With u = 1.0 the third strike falls at 3.9333.
std::array<float, AnimalAttack::kStrikeCount> AnimalAttack::StrikeTimes(float u) {
  std::array<float, kStrikeCount> times{};
  for (size_t i = 0; i < times.size(); ++i) times[i] = u + kHerdStrikeOffsets[i];
  return times;
}

float AnimalAttack::EndTime(float u) { return u + kHerdShowEnd; }

// Weighted picking without repeats: each chosen entry's weight is taken off the total and set to
// zero, so it can't be drawn again.
std::vector<int> AnimalAttack::ChooseAfflictions() {
  vx::Random& random = GameRandom::Instance();
  const uint32_t a = random.nextUInt32() % 100;
  // Rolls 0 to 63 give one affliction, 64 to 93 two, 94 to 98 three, and 99 gives all five; four
  // never comes up.
  const int count = a < 64 ? 1 : a < 94 ? 2 : a < 99 ? 3 : 5;
  std::array<uint32_t, 5> weights = kHerdAfflictionWeights;
  uint32_t total = 0;
  for (uint32_t w : weights) total += w;
  std::vector<int> picked;
  for (int k = 0; k < count && total > 0; ++k) {
    // Walks the weights, taking each off the draw until the draw fits. On the first pick a draw of
    // 22 becomes 12, then 2, which is below 15, so index 2 (Confusion) is taken and the total
    // falls to 40. A zeroed entry is passed over, because no unsigned draw is below zero.
    uint32_t c = random.nextUInt32() % total;
    for (size_t i = 0; i < weights.size(); ++i) {
      if (c < weights[i]) {
        picked.push_back(static_cast<int>(i));
        total -= weights[i];
        weights[i] = 0;
        break;
      }
      c -= weights[i];
    }
  }
  return picked;
}

// Only reads the mark; CanExecute sets it. A caller whose behaviour is not a Dolvane has no mark
// to check and is let through.
bool AnimalAttack::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (!IsHerdCaller(*actor)) return true;
  const auto* dolvane = dynamic_cast<const Dolvane*>(actor->GetBehaviour());
  return dolvane == nullptr || !dolvane->AnimalAttackUsed();
}

// The mark is set before anything is resolved, so a use that finds no target still counts as the
// caller's one use.
bool AnimalAttack::CanExecute() {
  const CActor* user = AsActor(user_);
  if (user != nullptr && IsHerdCaller(*user)) {
    if (auto* dolvane = dynamic_cast<Dolvane*>(user->GetBehaviour())) dolvane->SetAnimalAttackUsed();
  }
  return true;
}

bool AnimalAttack::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// Asks the target to fill in a result through OnAttacked and hands it back; Execute applies it
// later with ApplyDamage. Without a target the initial result comes back as it was made.
DamageResult AnimalAttack::Strike(int32_t damage, eDamageFormula formula, float delay) {
  CActor* user = AsActor(user_);
  DamageRequest request;
  request.attacker = user;
  request.target = target_;
  request.attackType = eAttackType::Skill;
  request.formula = formula;
  request.stat = eDamageStat::Hp;
  request.noCounter = 1;  // no Reflection, Counter or Endowment
  request.singleHit = 1;  // InvalidMultiAttack does not refuse it
  // A small share can be cut to zero: 0.05 of a normal damage of 10 is 0.5, which becomes 0 and is
  // raised to 1 here.
  request.damage = std::max<int32_t>(1, damage);
  DamageResult result = DamageResult::Initial(true, false, GetSkillId(), delay);
  if (target_ != nullptr) target_->OnAttacked(result, request);
  return result;
}

// Runs in a fixed order: the opening, the nine strikes with their rolls, the side effects, the
// conditions, then the closing message and death check. Without a user nothing happens; without a
// target only the opening does.
void AnimalAttack::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  // Both the shown flag and a sequence are needed; the later uses of `sequence_` rely on this test
  // alone.
  const bool animated = shown_ && sequence_ != nullptr;
  const std::string intro = FormatConstText(kHerdIntroKey, {user->GetLogName()});
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const float t0 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  // The herd's clock starts one frame before the flash ends, so the strike times count from there
  // and not from t0.
  const float u = t0 - kHerdFrame;
  const std::array<float, kStrikeCount> at = StrikeTimes(u);
  const float end = EndTime(u);
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = IsHerdCaller(*user) && ShouldPlayCutIn(kCutIn);

  if (!animated) {
    MessageLog::getInstance().AddMessage(intro, 0);
  } else {
    CCommandController& seq = *sequence_;
    if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
    seq.Emplace<CCmdLogMessage>(intro, 0.0f, 0);
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
    if (target != nullptr) PushNotifyPlayerStruck(target, 0.0f);
    PushCall(MakeDelegator(&charsteps::FollowActor, floor, user), 0.0f);
    PushHerdMotion(seq, *user, t0);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t0);
    // With nobody to strike, one swirl plays on the user. The user's idle motion and the camera's
    // return wait for the swirl's length, even when the effect could not be created.
    if (target == nullptr) {
      float idleAt = t0;
      if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
        if (CEffect* herd = objects->CreateEffect(EffectTypeOf(eEffectType::Animals_DeploymentEffects))) {
          herd->pixelPos_ = user->pixelPos_;
          herd->scaling_ = {5.22f, 5.24f};
          herd->drawLayer_ = 3;
          seq.Emplace<CCmdPlayOneShotEffect>(herd, t0);
        }
      }
      idleAt += CEffect::GetDuration(EffectTypeOf(eEffectType::Animals_DeploymentEffects));
      seq.Emplace<CCmdIdleAnim>(user, idleAt, true);
      PushCall(MakeDelegator(&charsteps::FollowViewer, floor), idleAt);
    } else {
      PushCall(MakeDelegator(&charsteps::FollowActor, floor, target), t0 + 2.0f);
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0348), t0);
      seq.Emplace<CCmdDamageAnim>(target, false, u + 2.0f);
      seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, u + 2.0f);
      PushAnimalShow(*this, seq, *user, *target, u);
    }
  }
  // Leaves before the battle context is set up, so the code below can use `target` without a
  // check.
  if (target == nullptr) return;

  // Every value and roll is drawn now, in table order, in both forms.
  BattleContext context;
  const BattleAttack attack = GetBattleAttack();
  context.Init(user, target, &attack);
  const bool boss = user->category_ == eActorCategory::Boss;
  // Kept in 64 bits while the strikes are added up, and capped only for the closing message.
  int64_t total = 0;
  // Every strike is worked out before any lands, in both forms.
  std::vector<DamageResult> landed;
  // Works out one request, keeps the result and, when shown, queues its landing. It returns the
  // damage for the log and the total, counting a result without a hit as 0.
  const auto strike = [&](int32_t value, eDamageFormula formula, float when) {
    landed.push_back(Strike(value, formula, when));
    const DamageResult& r = landed.back();
    if (animated && r.target != nullptr) PushCall(MakeDelegator(r.target, &IGameObj::ApplyDamage, r), when);
    return r.hit != 0 ? r.damage : 0;
  };
  bool powerDrop = false;
  bool knock = false;
  std::vector<HerdSelfGain> gains;
  for (int n = 0; n < kStrikeCount; ++n) {
    const float when = at[static_cast<size_t>(n)];
    int32_t dealt = 0;
    if (n < kHerdClosingStrike) {
      const HerdStrikeValue& v = kHerdStrikeValues[n];
      int32_t value = 0;
      if (v.formula == eDamageFormula::Fixed) {
        value = GameRandom::Range(v.low, v.high);
      } else {
        // The share is drawn in a statement of its own, ahead of CalcDamage. In a single product
        // the order of the two calls would be left open, and the draws could change places.
        const float share = RandomFacade::Instance().RangeFloat(v.shareLow, v.shareHigh);
        // The fraction is cut off: a share of 0.0625 of a normal damage of 250 is 15.625 and
        // becomes 15.
        value = static_cast<int32_t>(share * static_cast<float>(context.CalcDamage(eDamageFormula::Normal)));
      }
      dealt = strike(value, v.formula, when);
    } else {
      dealt = strike(kHerdClosingFixed, eDamageFormula::Fixed, when);
      // Both closing requests carry the same time and are added into one figure, so the ninth
      // strike logs one line.
      dealt += strike(context.CalcDamage(eDamageFormula::Normal) / kHerdClosingDivisor, eDamageFormula::Normal, when);
    }
    total += dealt;
    PutLogMessage(FormatConstText(kHerdStrikeKeys[n], {target->GetLogName(), dealt}), 1, when);
    // The outcome is only noted here. Lowering the power inside the loop would change the target
    // between strikes.
    if (n == kHerdPowerDropStrike && !HerdSparesPower(*target)) powerDrop = HerdRoll(kHerdPowerDropPercent);
    if (n == kHerdKnockStrike) {
      knock = HerdRoll(kHerdKnockPercent);
      // The knock-back roll comes first for each caller; the boss test then stands before the
      // second roll, so other callers don't spend that draw.
      if (boss && HerdRoll(kHerdStrongPercent)) gains.push_back({eConditionType::Strong, -1, n});
    }
    if (n == kHerdStrengtheningStrike && boss && HerdRoll(kHerdStrengtheningPercent)) gains.push_back({eConditionType::Strengthening, -1, n});
    if (n == kHerdClosingStrike && boss && HerdRoll(kHerdSuperhardPercent)) gains.push_back({eConditionType::Superhard, kHerdSuperhardTurns, n});
  }

  // Unseen, the results land together after the loop, in strike order, so no strike is worked out
  // against a target already hurt by an earlier one.
  if (!animated) {
    for (const DamageResult& r : landed) {
      if (r.target != nullptr) r.target->ApplyDamage(r);
    }
  }

  // The side effects, at their strikes' times when shown.
  const int facing = user->facing_ & 7;
  const int16_t skill = GetSkillId();
  if (powerDrop) {
    // Never goes below 1 or above the maximum: power 5 of 8 becomes 4, 1 stays 1, and 9 with a
    // maximum of 6 becomes 6.
    const int lowered = target->power_ <= 1 ? 1 : std::min<int>(target->maxPower_, target->power_ - 1);
    if (animated) PushCall(MakeDelegator(&HerdSetPower, target, lowered), at[kHerdPowerDropStrike]);
    else HerdSetPower(target, lowered);
  }
  // The facing is passed as it is now, so a later turn of the user does not change the throw.
  if (knock && animated) PushCall(MakeDelegator(&HerdKnockBack, user, target_, facing), at[kHerdKnockStrike]);
  // Every condition of the use, the boss's gains and the afflictions, in the
  // order of their strikes; both forms apply them in that order, backlog only.
  struct HerdCondition {
    CActor* on;
    eConditionType condition;
    int16_t duration;
    int strike;
  };
  std::vector<HerdCondition> conditions;
  for (const HerdSelfGain& g : gains) conditions.push_back({user, g.condition, g.duration, g.strike});
  // These draws come after every strike's rolls; moving the call up would shift the results of
  // those rolls.
  for (int i : ChooseAfflictions()) {
    const Affliction& a = kHerdAfflictions[static_cast<size_t>(i)];
    conditions.push_back({target, a.condition, a.duration, static_cast<int>(a.strike)});
  }
  // Strong at strike 3 with Confusion (4) and Slow (2) picked gives Slow, Strong, Confusion.
  // Freeze and Melancholic share strike 6, and the stable sort keeps them in the order they were
  // picked.
  std::stable_sort(conditions.begin(), conditions.end(),
                   [](const HerdCondition& a, const HerdCondition& b) { return a.strike < b.strike; });
  for (const HerdCondition& c : conditions) {
    // The affected actor is `c.on`, which is the user for a boss's gain and the target for an
    // affliction; the source is the user in both cases.
    if (animated) {
      sequence_->PushApplyCondition(user, c.on, eAttackType::Skill, skill, static_cast<int>(c.condition), c.duration,
                                    at[static_cast<size_t>(c.strike)], false, true, false, false);
    } else {
      (void)ApplyConditionNow(user, c.on, eAttackType::Skill, skill, static_cast<int>(c.condition), c.duration, false,
                              true, false, false);
    }
  }
  // Unseen, the knock-back starts after the afflictions, as it does shown
  // (at its strike, once every draw of the use is made).
  if (knock && !animated) HerdKnockBack(user, target_, facing);

  // Clamped before the cast, so that a large total is cut to the cap instead of wrapping when
  // narrowed.
  const int32_t sum = static_cast<int32_t>(std::clamp<int64_t>(total, 0, BattleContext::kDamageCap));
  const std::string last = target->FindEquipOrb(static_cast<int>(eOrbType::Convert))
                               ? FormatConstText(kHerdConvertedKey, {target->GetLogName(), sum})
                               : FormatConstText(kHerdTotalKey, {target->GetLogName(), sum, target->GetLogName()});
  // The death check waits until damage, conditions and knock-back have been handed out, and the
  // closing line follows it.
  if (!animated) {
    (void)CheckDeathAfterDamage(target, user, static_cast<int>(eAttackType::Skill), skill);
    MessageLog::getInstance().AddMessage(last, 0);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(last, end, 0);
  seq.Emplace<CCmdIdleAnim>(user, end, true);
  seq.Emplace<CCmdIdleAnim>(target, end, true);
  // Held back to the show's end, after the last strike's time, so that the queued hits and
  // conditions come before the check.
  PushCall(MakeDelegator(&CheckDeathAfterDamage, target, user, static_cast<int>(eAttackType::Skill), skill), end);
  PushCall(MakeDelegator(&charsteps::FollowViewer, floor), end);
}
