// Wobb: her lists, her parry, and the lightning (Thunderbolt).
#include "game/actor/chars/wobb.h"

#include <string>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/presentationactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/chars/slashattack.h"
#include "game/attack/generalbarrage.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

// Gives Wobb her attack list, lets her cancel ordinary blows, and carries out the lightning in two
// stages. Thunderbolt's CanExecute works out every hit and condition in advance and stores them in
// damageResults_, conditionResults_ and totalDamage_. Execute then plays these stored results
// back, either as timed commands or at once, without computing them again. Prepare has to come
// before each CanExecute, because it empties the lists that CanExecute appends to.
constexpr const char* kThunderboltMessageKey = "const_g_pszThunderboltMessage_0";
constexpr const char* kThunderboltHitKey = "const_g_pszAttackActionMessage_0";
constexpr int kWobbSkillPage = 4;
constexpr int kWobbSkillFps = 30;
constexpr int kWobbSkillCells = 4;
constexpr float kThunderboltCastAt = 0.25f;
// This and the recovery time are mostly added to the length of the cast effect, while the cast
// time above counts from the start of the sequence.
constexpr float kThunderboltStrikeAt = 0.3f;
constexpr float kThunderboltRecoverAt = 0.6f;
constexpr FloatPoint kThunderboltOffset{50.0f, 0.0f};
constexpr float kThunderboltScale = 2.0f;

// The lightning variants' rows; their weights outside the player's list are the rank's (set in Setup).
constexpr SkillRow kThunderboltRows[] = {
    SkillRowOf<SlowingThunderbolt>(eSkillId::Thunderbolt, eAttackType::Skill, eDamageFormula::Fixed,
                                   eReachShape::Square, 1, 0),
    SkillRowOf<ConfusingThunderbolt>(eSkillId::Thunderbolt, eAttackType::Skill, eDamageFormula::Fixed,
                                     eReachShape::SameRoom, 1, 0),
    SkillRowOf<FreezingThunderbolt>(eSkillId::Thunderbolt, eAttackType::Skill, eDamageFormula::Fixed,
                                    eReachShape::SameRoom, 1, 0),
};
constexpr SkillRow kWobbPlayerMethods[] = {BasicRow<SlashAttack>(), BasicRow<CGeneralBarrage>(), kThunderboltRows[0],
                                           kThunderboltRows[1], kThunderboltRows[2]};
// The three lightning rows must stay together and in this order, because Setup finds them by
// counting up from kFirstThunderbolt and pairs each with its row of weights.
constexpr SkillRow kWobbOtherMethods[] = {BasicRow<SlashAttack>(), kThunderboltRows[0], kThunderboltRows[1],
                                          kThunderboltRows[2]};

// A condition result's application for a deferred call.
void ApplyThunderboltCondition(DamageResult result) { (void)ApplyComputedCondition(result); }

}  // namespace

// --- Wobb ---

AnimDef Wobb::SkillMotion() {
  // Builds cells 0 to 3 of one page; frames and pages grow together, so that each frame has its
  // page.
  AnimDef def;
  def.fps = kWobbSkillFps;
  def.frameCount = kWobbSkillCells;
  for (int cell = 0; cell < kWobbSkillCells; ++cell) {
    def.frames.push_back(static_cast<uint16_t>(cell));
    def.pages.push_back(kWobbSkillPage);
  }
  return def;
}

void Wobb::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Wobb", kActorType);
  // Emptied first, so that a second Setup does not list the attacks twice.
  ClearAttackMethods();
  const AnimDef motion = SkillMotion();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(&motion);
    // The player's pose goes into a row of its own, the others' into SkillAttack; ExecuteAnimated
    // makes the same choice by category, so the two must agree.
    owner->SetAnimation(kPlayerSkillRow, motion);
    AddSkills(*this, kWobbPlayerMethods);
    return;
  }
  owner->SetAnimation(AnimIndex::SkillAttack, motion);
  AddSkills(*this, kWobbOtherMethods);
  for (size_t v = 0; v < kThunderboltWeights.size(); ++v) {
    CAttackMethod* bolt = GetAttackMethod(kFirstThunderbolt + static_cast<int>(v));
    // Each variant's weight comes from its own table by the owner's rank. The player's list
    // returned above and keeps the weights of its rows.
    if (bolt != nullptr) bolt->weight_ = charsteps::RankEntry(kThunderboltWeights[v], owner->rank_, "Thunderbolt", kActorType);
  }
}

// Can cancel a blow already worked out, by changing the result in place. It applies to a landed
// hit of the Normal formula from a known attacker while she is not Sealed, so fixed damage such as
// Thunderbolt's passes through.
void Wobb::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  CActor* owner = GetActor();
  // These tests come before the roll, so a blow that can't be parried uses up no random number.
  // The attacker must also be present because the message below names it.
  if (owner->HasCondition(eConditionType::Sealed) || result.hit == 0 || request.attacker == nullptr ||
      request.formula != eDamageFormula::Normal) {
    return;
  }
  const uint32_t roll = AiRandomNext() % 100;
  // The roll is 0 to 99. The player parries from a threshold upward, the others below their rank's
  // entry: an entry of 30 would parry on rolls 0 to 29, which is 30 percent.
  const bool parried = owner->category_ == eActorCategory::Player
                           ? roll >= kPlayerParryFrom
                           : roll < charsteps::RankEntry(kParryChance, owner->rank_, "the parry", kActorType);
  if (!parried) return;
  // The cut-in is decided before the cell is checked, so its draw is made whether or not she is
  // seen.
  if (ShouldPlayCutIn(kCutIn) && IsSeenCell(owner)) {
    if (CActionManager* actions = CActionManager::FindInstance()) {
      actions->AddConcurrentAction(std::make_unique<CCutInAction>(kCutIn));
    }
  }
  result.damage = 0;
  // Clearing the damage alone would leave a hit for zero; code that tests hit, as Thunderbolt's
  // CanExecute does, now drops the blow altogether.
  result.hit = 0;
  MessageLog::getInstance().AddMessage(FormatConstText(kParryMessage, {request.attacker->GetLogName()}), 0);
}

// --- Thunderbolt ---

Thunderbolt::Thunderbolt(int32_t damage, eConditionType condition, bool ring) : condition_(condition), ring_(ring) {
  attackKind_ = static_cast<int8_t>(eAttackType::Skill);
  damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
  // The ring strikes the cells around the user; without it the bolt strikes the chosen target
  // alone.
  reachShape_ = ring ? eReachShape::Square : eReachShape::SameRoom;
  fixedDamage_ = damage;
}

int16_t Thunderbolt::GetSkillId() const { return SkillIdOf(eSkillId::Thunderbolt); }

void Thunderbolt::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CSkillAttack::Prepare(user, target, sequence);
  map_ = charsteps::FloorOf(user, map_);
  targets_.clear();
  // CanExecute appends to these lists and adds to the total, so leftovers from an earlier use
  // would be dealt and logged again.
  damageResults_.clear();
  conditionResults_.clear();
  totalDamage_ = 0;
}

void Thunderbolt::SelectTargets() {
  targets_.clear();
  if (!ring_) {
    if (target_ != nullptr) targets_.push_back(target_);
    return;
  }
  const CCell* at = map_ != nullptr && user_ != nullptr ? map_->GetCellAt(user_->GetPoints()) : nullptr;
  if (at == nullptr) return;
  // Looks at each neighbouring cell and takes any actor but the user, whichever side it is on;
  // CanExecute then checks the hit. Directions without a cell or an actor are passed over.
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* n = at->GetNeighbour(d);
    IGameObj* standing = n != nullptr ? n->GetObj(eGameObjType::Actor) : nullptr;
    if (standing != nullptr && standing != user_) targets_.push_back(standing);
  }
}

bool Thunderbolt::CanExecute() {
  SelectTargets();
  CActor* user = AsActor(user_);
  // Without an acting user the results stay empty and the answer is still true.
  if (user == nullptr) return true;
  // The level bonus is for this calculation alone. The old value is put back after the loop, or
  // the damage would grow with each use; a player at level 15 adds 7.
  const int32_t fixed = fixedDamage_;
  if (user->category_ == eActorCategory::Player) fixedDamage_ += user->level_ / 2;
  const BattleAttack attack = GetBattleAttack();
  for (IGameObj* target : targets_) {
    BattleContext context;
    context.Init(user, target, &attack);
    // A miss here skips the condition as well as the damage.
    if (!context.CheckHit(eAttackType::Skill, 0)) continue;
    DamageRequest request;
    request.attacker = user;
    request.target = target;
    request.attackType = eAttackType::Skill;
    request.formula = eDamageFormula::Fixed;
    request.stat = eDamageStat::Hp;
    request.singleHit = 1;
    request.damage = context.CalcDamage(eDamageFormula::Fixed);
    DamageResult hurt = DamageResult::Initial(true, false, GetSkillId(), 0.0f);
    // The target can still change the outcome here, so hit is read afterwards.
    target->OnAttacked(hurt, request);
    DamageResult* entry = nullptr;
    if (hurt.hit != 0) {
      totalDamage_ += hurt.damage;
      damageResults_.push_back(hurt);
      // Points into the vector and holds until its next push_back. The one further push in this
      // pass happens when entry is null, so the pointer is never used after the vector has grown.
      entry = &damageResults_.back();
    }
    // Tried even when the damage was cancelled above, so a target can take the condition without
    // being hurt.
    DamageResult laid = ComputeCondition(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(condition_),
                                         -1, false, false, false, false);
    if (laid.hit != 0 && laid.condition >= 0) {
      // A condition that lands goes to its own list; one turned into damage joins the damage
      // instead.
      conditionResults_.push_back(laid);
    } else if ((laid.flags & DamageFlags::Converted) != 0) {
      totalDamage_ += laid.damage;
      if (entry != nullptr) {
        // Merged into one entry per target, because RegisterDeaths compares each entry by itself
        // with the victim's HP: 30 from the bolt and 10 converted count as 40, which fells a
        // victim with 35 HP.
        entry->damage += laid.damage;
      } else {
        damageResults_.push_back(laid);
      }
    }
  }
  fixedDamage_ = fixed;
  // Two or more of a kind: their own lines go to the backlog only.
  const bool quietConditions = conditionResults_.size() >= 2;
  for (DamageResult& laid : conditionResults_) laid.quietLog = quietConditions ? 1 : 0;
  return true;
}

void Thunderbolt::Execute() {
  // Falls back to the immediate form when there is no sequence to queue into.
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) {
    ExecuteAnimated();
  } else {
    ExecuteImmediate();
  }
}

void Thunderbolt::RegisterDeaths(bool shown, float delay) {
  CActor* user = AsActor(user_);
  for (const DamageResult& result : damageResults_) {
    CActor* victim = AsActor(result.target);
    if (victim == nullptr) continue;
    // In the immediate form the damage is already taken off, so the victim's present HP is checked
    // directly.
    if (!shown) {
      (void)CheckDeathAfterDamage(victim, user, static_cast<int>(eAttackType::Skill), GetSkillId());
      continue;
    }
    // In the shown form the damage is still waiting in the sequence, so the planned amount is held
    // against the HP of now: 30 damage fells a victim with 30 HP, 29 does not.
    if (result.damage < victim->hp_) continue;
    DeadInfo info;
    info.victim = victim;
    info.killer = user;
    info.visible = result.targetVisible;
    info.attackType = static_cast<int32_t>(eAttackType::Skill);
    info.skillId = GetSkillId();
    info.awardsExperience = 1;
    PushRegisterDeath(info, delay);
  }
}

void Thunderbolt::LogResults(float delay) {
  CActor* user = AsActor(user_);
  const std::string userName = user != nullptr ? user->GetLogName() : std::string();
  // With two or more victims the single lines go to the backlog and the average line below speaks
  // for them all.
  const bool quiet = damageResults_.size() >= 2;
  for (const DamageResult& result : damageResults_) {
    const std::string targetName = result.target != nullptr ? result.target->GetLogName() : std::string();
    PutLogMessage(FormatConstText(kThunderboltHitKey, {userName, targetName, result.damage}),
                  quiet ? MessageLog::kBacklogOnly : 0, delay);
  }
  const std::string average =
      charsteps::AverageLine(totalDamage_, static_cast<int>(damageResults_.size()), damageResults_.size(), 2);
  if (!average.empty()) PutLogMessage(average, 0, delay);
  // Uses the same limit of two that makes CanExecute silence the single condition lines, so an
  // area line appears exactly when those are quiet.
  if (conditionResults_.size() >= 2) PutLogMessage(charsteps::ConditionAreaLine(condition_), 0, delay);
}

void Thunderbolt::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  // The length of the cast effect, used as the base time for the blow, the pose and the messages.
  const float t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), kThunderboltCastAt);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kThunderboltMessageKey, {user->GetLogName()}), t, 0);
  PushTurnToward(user, target_, t);
  for (const DamageResult& result : damageResults_) {
    IGameObj* q = result.target;
    PushTurnToward(user, q, kThunderboltStrikeAt);
    if (CActor* struck = AsActor(q)) {
      PushHurtReaction(struck, kThunderboltStrikeAt);
      // HP is not reduced yet, so this picks out the targets that will survive; one about to fall
      // is not sent back to its idle pose.
      if (struck->hp_ > result.damage) seq.Emplace<CCmdIdleAnim>(struck, kThunderboltRecoverAt, true);
    }
    // With a cast effect of 1 second the damage is applied at 1.3 seconds, and the messages follow
    // at 1.6.
    PushCall(MakeDelegator(q, &IGameObj::ApplyDamage, result), t + kThunderboltStrikeAt);
    PushNotifyPlayerStruck(q, t + kThunderboltStrikeAt);
    CEffect* bolt =
        IsSeenCell(q) ? charsteps::EffectOnCell(eEffectType::Lightning, *q, kThunderboltScale, kThunderboltOffset) : nullptr;
    if (bolt != nullptr) {
      bolt->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
      seq.Emplace<CCmdPlayOneShotEffect>(bolt, 0.0f);
    }
  }
  for (const DamageResult& result : conditionResults_) {
    PushTurnToward(user, result.target, kThunderboltStrikeAt);
    // Conditions are laid at the same moment as the damage, but queued after it.
    PushCall(MakeDelegator(&ApplyThunderboltCondition, result), t + kThunderboltStrikeAt);
    PushNotifyPlayerStruck(result.target, t + kThunderboltStrikeAt);
  }
  // One thunder sound serves all targets, and none is played when nothing landed.
  if (!damageResults_.empty() || !conditionResults_.empty()) {
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0130), t + kThunderboltStrikeAt);
  }
  const int pose = user->category_ == eActorCategory::Player ? Wobb::kPlayerSkillRow : AnimIndex::SkillAttack;
  seq.Emplace<CCmdPlayAnim>(user, pose, false, t);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t);
  seq.Emplace<CCmdIdleAnim>(user, t + kThunderboltRecoverAt, true);
  // Deaths get the same time as the damage and are queued after it.
  RegisterDeaths(true, t + kThunderboltStrikeAt);
  LogResults(t + kThunderboltRecoverAt);
}

void Thunderbolt::ExecuteImmediate() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  AddLogMessage(FormatConstText(kThunderboltMessageKey, {user->GetLogName()}), 0);
  // Turns toward the chosen target first and then each victim, so she ends up facing the last one
  // dealt with.
  TurnToward(user, target_);
  for (const DamageResult& result : damageResults_) {
    TurnToward(user, result.target);
    if (result.target != nullptr) result.target->ApplyDamage(result);
  }
  for (const DamageResult& result : conditionResults_) {
    TurnToward(user, result.target);
    (void)ApplyComputedCondition(result);
  }
  // Has to follow the damage loop, because this form judges deaths by the HP that is left.
  RegisterDeaths(false, 0.0f);
  LogResults(0.0f);
}
