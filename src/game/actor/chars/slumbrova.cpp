/*
 * Fills a character's skill list and carries out two skills built on sleep: one puts a target to
 * sleep, the other takes experience from a sleeping player-side target and stores it in a piece in
 * the eater's bag. Each Execute has two forms: without a shown sequence it acts at once, with one
 * it pushes timed steps and the sleep or drain follows at its own time. CanExecute counts uses of
 * the first skill on the character, CanUse holds that count below her rank, and Setup starts it
 * again from zero.
 */
#include "game/actor/chars/slumbrova.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/levelupaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/experience.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/otherimpl.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kCreatingDreamsKey = "const_g_pszCreatingDreamsMessage_0";
constexpr const char* kEatingDreamsKey = "const_g_pszEatingDreamsMessage_0";
constexpr const char* kDreamDrainKey = "const_g_pszEatingDreamsMessage_1";

constexpr SkillRow kSlumbrovaPlayerMethods[] = {
    BasicRow<CStrikeAttack>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(),
    SkillRowOf<CreatingDreams>(eSkillId::CreatingDreams, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::Adjacent, 1, 20),
};
// EatingDreams is given the same kDeepRank that lengthens the sleep in SleepTurns, so changing the
// constant touches both skills.
constexpr SkillRow kSlumbrovaMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CreatingDreams>(eSkillId::CreatingDreams, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::Adjacent, 1, 20),
    SkillRowOf<EatingDreams>(eSkillId::EatingDreams, eAttackType::Skill, eDamageFormula::Normal,
                             eReachShape::Adjacent, 1, 100, Slumbrova::kDeepRank),
};

// The sleep's turns: short below the deep rank.
constexpr int16_t kShortSleep = 2;
constexpr int16_t kDeepSleep = 3;
// The target's reaction follows the lunge by this much.
constexpr float kDreamTargetLag = 0.1f;
// The eater's pose waits after the cue by this much.
constexpr float kEatLag = 0.6f;
// The player's own skill pose.
constexpr int kSlumbrovaPlayerSkillAnim = 50;

constexpr FloatPoint kDreamEffectOffset{50.0f, 30.0f};
constexpr float kCreateDreamScale = 1.5f;
constexpr float kEmissionScale = 3.0f;
constexpr int32_t kSqueezeLayer = 2;
// The squeeze points from the eater to her victim: its turn and size by direction from the north.
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 4.0f;
// One step is pi / 4, which is 45 degrees. Entry i holds (i + 6) % 8 steps: entry 0 is 270
// degrees, entry 2 is 0 and entry 3 is 45. The index is the direction from the eater to the
// target.
constexpr std::array<float, 8> kSqueezeRotation = {6 * kQuarterTurn, 7 * kQuarterTurn, 0.0f,          kQuarterTurn,
                                                   2 * kQuarterTurn, 3 * kQuarterTurn, 4 * kQuarterTurn,
                                                   5 * kQuarterTurn};
constexpr std::array<float, 8> kSqueezeScale = {3.125f, 3.75f, 3.125f, 3.75f, 3.125f, 3.75f, 3.125f, 3.75f};

// The drain's percentages by rank byte: up to 2, 3, then 4 and above.
constexpr int32_t kDrainLow[] = {50, 75, 100};
// Shares its row index with kDrainLow, so both tables must keep the same length. Values above 100
// let one drain take more than the whole span of the target's level.
constexpr int32_t kDrainHigh[] = {75, 150, 300};

// Used with opposite sense by the two CanTarget methods: a sleeper is closed to CreatingDreams and
// is what EatingDreams requires.
bool AsleepOrHibernating(const CActor& actor) {
  return actor.HasCondition(eConditionType::Sleep) || actor.HasCondition(eConditionType::Hibernation);
}

// An effect of the type on the object's cell, or null without an object manager.
CEffect* SlumbrovaEffectOn(const IGameObj& on, eEffectType type) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->pixelOffset_ = kDreamEffectOffset;
  effect->SetPoints(on.GetPoints());
  return effect;
}

}  // namespace

void Slumbrova::Setup() {
  CActor* owner = GetActor();
  // Cleared before the rows are added, so that running Setup again does not leave the skills in
  // the list twice.
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    AddSkills(*this, kSlumbrovaPlayerMethods);
  } else {
    AddSkills(*this, kSlumbrovaMethods);
  }
  dreamCount_ = 0;
  charsteps::ReportMissingLooks(*owner, "Slumbrova", kActorType);
}

// ---- CreatingDreams ----

int16_t CreatingDreams::SleepTurns(const CActor& user) {
  return user.rank_ >= Slumbrova::kDeepRank ? kDeepSleep : kShortSleep;
}

// The limit holds for an actor that has both the Slumbrova behaviour and her actor type; any other
// actor may use the skill freely. At rank 3 a DreamCount of 0, 1 or 2 passes and 3 is refused.
bool CreatingDreams::CanUse(IGameObj* obj) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  const auto* slumbrova = dynamic_cast<const Slumbrova*>(user->GetBehaviour());
  return slumbrova == nullptr || user->actorType_ != Slumbrova::kActorType || slumbrova->DreamCount() < user->rank_;
}

bool CreatingDreams::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && !AsleepOrHibernating(*t);
}

// More than a question: each call counts a dream for Slumbrova, so an extra call would use up one
// of the uses CanUse allows.
bool CreatingDreams::CanExecute() {
  CActor* user = AsActor(user_);
  if (user != nullptr && user->actorType_ == Slumbrova::kActorType) {
    if (auto* slumbrova = dynamic_cast<Slumbrova*>(user->GetBehaviour())) slumbrova->CountDream();
  }
  return true;
}

bool CreatingDreams::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void CreatingDreams::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  TurnToward(user, target);
  const int16_t turns = SleepTurns(*user);
  const int16_t skill = GetSkillId();
  const int sleep = static_cast<int>(eConditionType::Sleep);
  const std::string text = FormatConstText(kCreatingDreamsKey, {user->GetLogName()});
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = user->actorType_ == Slumbrova::kActorType && ShouldPlayCutIn(kCutIn);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (target == nullptr) return;
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    ApplyConditionNow(user, target, eAttackType::Skill, skill, sleep, turns, false, false, false, false);
    return;
  }
  CCommandController& seq = *sequence_;
  if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  const float d = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  // The lunge runs from d to e. With a cue of 1.0 and an attack pose of 0.5, the user rushes at
  // 1.0, the target reacts at 1.1, and at 1.5 both go idle and the sleep is applied.
  const float e = d + user->GetAnimDuration(AnimIndex::Attack);
  // Hides the equipment for the lunge; the matching call at e shows it again, so the two must stay
  // a pair.
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), d);
  seq.Emplace<CCmdRushMove>(user, d);
  seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, d);
  seq.Emplace<CCmdIdleAnim>(user, e, true);
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), e);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, d);
  // Leaves only after the user's own steps are complete, so a use without a target still ends idle
  // with the equipment shown.
  if (target == nullptr) return;
  const float m = d + kDreamTargetLag;
  PushTurnToward(target, user, m);
  seq.Emplace<CCmdDamageAnim>(target, false, m);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, m);
  seq.Emplace<CCmdIdleAnim>(target, e, true);
  seq.PushApplyCondition(user, target, eAttackType::Skill, skill, sleep, turns, e, false, false, false, false);
  if (CEffect* dream = SlumbrovaEffectOn(*target, eEffectType::CreateDream)) {
    dream->scaling_ = {kCreateDreamScale, kCreateDreamScale};
    charsteps::PushEffectPlayedOnce(seq, dream, m);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0166), m);
}

// ---- EatingDreams ----

bool EatingDreams::CanTarget(IGameObj* user, IGameObj* target) const {
  // The target must be on the player's side and already asleep or hibernating. EatDream removes
  // both conditions, so a drained target has to fall asleep again first.
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && t->IsPlayerSide() && AsleepOrHibernating(*t);
}

bool EatingDreams::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void EatingDreams::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  TurnToward(user, target);
  const std::string text = FormatConstText(kEatingDreamsKey, {user->GetLogName()});
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (target == nullptr) return;
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    EatDream(target, DrawDrain(*user));
    return;
  }
  // Drawn before the cries of the shown form draw, so that both forms drain alike.
  const DreamDraw draw = target != nullptr ? DrawDrain(*user) : DreamDraw{};
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  const float a = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  const float b = a + kEatLag;
  // With a cue of 1.0 and an emission of 1.5, a is 1.0, b is 1.6 and f is 3.1: the target reacts
  // at a, is drained at b, and both go idle at f.
  const float f = CEffect::GetDuration(EffectTypeOf(eEffectType::EatDream_emission)) + b;
  const int pose = user->category_ == eActorCategory::Player ? kSlumbrovaPlayerSkillAnim : AnimIndex::SkillAttack;
  seq.Emplace<CCmdPlayAnim>(user, pose, false, a);
  seq.Emplace<CCmdIdleAnim>(user, f, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, a);
  if (CEffect* emission = SlumbrovaEffectOn(*user, eEffectType::EatDream_emission)) {
    emission->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
    emission->scaling_ = {kEmissionScale, kEmissionScale};
    charsteps::PushEffectPlayedOnce(seq, emission, b);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0131), b);
  if (target == nullptr) return;
  PushTurnToward(target, user, a);
  seq.Emplace<CCmdDamageAnim>(target, false, a);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, a);
  seq.Emplace<CCmdIdleAnim>(target, f, true);
  // The mask keeps the index within 0 to 7, the size of both squeeze tables. The direction runs
  // from user to target; swapping the points would turn the squeeze around.
  const auto r = static_cast<size_t>(CDungeonMap::GetDirection(user->GetPoints(), target->GetPoints()) & 7);
  if (CEffect* squeeze = SlumbrovaEffectOn(*target, eEffectType::EatDream_squeeze)) {
    squeeze->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
    squeeze->drawLayer_ = kSqueezeLayer;
    squeeze->rotation_ = kSqueezeRotation[r];
    squeeze->scaling_ = {kSqueezeScale[r], kSqueezeScale[r]};
    charsteps::PushEffectPlayedOnce(seq, squeeze, a);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0162), a);
  // The draw made above is bound into the call, so nothing random is left for the moment the drain
  // runs.
  PushCall(MakeDelegator(this, &EatingDreams::EatDream, target, draw), b);
}

// Rank 2 and below uses row 0 (50 to 75), rank 3 row 1 (75 to 150), and rank 4 and above row 2
// (100 to 300).
int32_t EatingDreams::DrawDrainPercent(const CActor& eater) {
  const size_t row = eater.rank_ <= 2 ? 0 : (eater.rank_ == 3 ? 1 : 2);
  return GameRandom::Range(kDrainLow[row], kDrainHigh[row]);
}

// Rounds down and never goes negative. A need of 250 at 75 percent gives 2 * 75 = 150 for the
// hundreds and 50 * 75 / 100 = 37 for the rest, 187 in all. A percentage of zero or less gives 0.
int64_t EatingDreams::DrainOf(uint64_t need, int percent) {
  constexpr uint64_t kMost = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  const auto p = static_cast<uint64_t>(percent < 0 ? 0 : percent);
  if (p == 0) return 0;
  // need x p / 100 without overflow: the hundreds and the rest apart.
  const uint64_t hundreds = need / 100;
  // Dividing the limit instead of multiplying keeps the test itself from overflowing. Past it,
  // hundreds * p is at most the int64_t maximum, so adding the small rest still fits in uint64_t
  // and the last line can clamp the sum.
  if (hundreds > kMost / p) return static_cast<int64_t>(kMost);
  const uint64_t drain = hundreds * p + need % 100 * p / 100;
  return static_cast<int64_t>(drain > kMost ? kMost : drain);
}

EatingDreams::DreamDraw EatingDreams::DrawDrain(const CActor& eater) {
  DreamDraw draw;
  draw.percent = DrawDrainPercent(eater);
  draw.dream = GameRandom::Instance().chance(0.5f);
  return draw;
}

void EatingDreams::EatDream(CActor* target, DreamDraw draw) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr) return;
  const int32_t percent = draw.percent;
  const auto level = static_cast<uint32_t>(target->level_ < 0 ? 0 : target->level_);
  const uint64_t have = ExpForLevel(level);
  const uint64_t next = ExpForLevel(level + 1);
  // The drain is a share of the full span of the target's level, not of the experience it holds.
  // If the level begins at 100 and the next at 250, the span is 150 and 50 percent takes 75. A
  // span that is not positive counts as 0.
  const int64_t drain = DrainOf(next > have ? next - have : 0, percent);
  // A zero drain ends here, before the conditions are removed, so the target sleeps on and no
  // message is logged.
  if (drain == 0) return;
  const int16_t pieceType = draw.dream ? DreamPiece::kType : DesirePiece::kType;
  const int category = static_cast<int>(eItemCategory::Other);
  IItemImpl* piece = nullptr;
  if (user->inventory_ != nullptr) {
    for (IItemImpl* item : user->inventory_->Items()) {
      // The first piece of the drawn type already in the bag is filled further; a new one is made
      // only when none is found.
      if (item->category_ == category && item->type_ == pieceType) {
        piece = item;
        break;
      }
    }
  }
  if (piece == nullptr) {
    CDungeonItemManager* items = CDungeonItemManager::FindInstance();
    piece = items != nullptr ? items->CreateItem(category, pieceType) : nullptr;
    // A piece that cannot be created ends the skill before any experience is taken, unlike a full
    // bag, which loses the piece but not the drain.
    if (piece == nullptr) return;
    // A full bag takes no new piece: it is deleted again, and the drain goes on.
    if (user->inventory_ == nullptr || user->inventory_->Append(piece) == nullptr) {
      items->DeleteItem(piece, false);
      // Cleared because the piece was just deleted; the dynamic_cast below then yields null and
      // the storing is skipped.
      piece = nullptr;
    }
  }
  if (auto* stored = dynamic_cast<ExpPiece*>(piece)) {
    const auto gained = static_cast<uint64_t>(drain);
    // Tests the room left before adding, so a nearly full piece stops at the maximum instead of
    // wrapping round to a small value.
    stored->value_ = stored->value_ > std::numeric_limits<uint64_t>::max() - gained
                         ? std::numeric_limits<uint64_t>::max()
                         : stored->value_ + gained;
  }
  const auto taken = static_cast<uint64_t>(drain);
  // The comparison is strict: with 75 experience and a drain of 75 the target drops to 0 and the
  // death record is registered. The branch also keeps the unsigned subtraction from wrapping below
  // zero.
  if (taken < target->exp_) {
    target->exp_ -= taken;
  } else {
    target->exp_ = 0;
    RegisterDeathRecord(target, user, IsSeenCell(target), static_cast<int>(eAttackType::Skill), GetSkillId());
  }
  MessageLog::getInstance().AddMessage(
      FormatConstText(kDreamDrainKey, {target->GetLogName(), user->GetColoredNumberText(drain)}));
  if (CActionManager* actions = CActionManager::FindInstance()) {
    // Queued once exp_ holds its new value, in the death branch as well.
    actions->AddAction(std::make_unique<CLevelUpAction>(target, 0));
  }
  target->conditions_.Remove(static_cast<int>(eConditionType::Hibernation));
  target->conditions_.Remove(static_cast<int>(eConditionType::Sleep));
}
