/*
 * Fills command sequences with the steps of screen presentations, so that an action stays in the
 * queue until its animation, messages and effects have run. In the actions that own a sequence,
 * Start clears it and refuses bad input by returning false, Begin starts it, and Update advances
 * it until it is finished; the gacha action polls the animation container's script instead. The
 * orb effects mix steps queued at a delay with changes made at once, so their order matters.
 * Screen sets are all played through the one CAnimContainer instance, and the set last started
 * over an object is remembered for the whole program.
 */
#include "game/action/screenactions.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/action/presentationactions.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/damageservices.h"
#include "game/battle/battlecontext.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/orbdata.h"
#include "game/script/drawenums.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

// The set PlayScreenAnimationOver started last; -1 before the first.
int lastSetOverObject = -1;

// Bliss: its screen animation, the request of its heal and the level gains.
constexpr int kBlissAnimation = 67;
constexpr int16_t kBlissSkill = 628;
constexpr int kBlissPartyLevels = 1;
constexpr int kBlissEnemyLevels = 20;
// Adjudgment: the strike over the judged actor and the death's skill.
constexpr int16_t kAdjudgmentSkill = 112;
constexpr itemfx::HeldEffect kAdjudgmentStrike{140, 2.0f, 50.0f, -10.0f};
constexpr int kAdjudgmentSound = 159;

// The levels Bliss grants: none to a boss or an actor whose level cannot
// change, nor past the actor maximum or the last status rank.
int BlissLevels(const CActor& actor) {
  // The refusal comes first, so it overrides the side, level and rank cases below.
  if (itemfx::RefusesLevelChange(actor)) return 0;
  if (actor.IsPlayerSide()) return actor.level_ < kMaxActorLevel ? kBlissPartyLevels : 0;
  if (actor.level_ >= 1) return actor.level_ < kMaxActorLevel ? kBlissEnemyLevels : 0;
  // Reached by an actor off the player's side whose level is below 1: it climbs by rank instead.
  // Ranks count from 0, so with 4 ranks an actor of rank 2 gains one (3 < 4) and one of rank 3
  // gains nothing.
  return actor.rank_ + 1 < actor.GetStatusRankCount() ? 1 : 0;
}

// Both tests must hold for the same type. ApplyBliss asks this so that an actor with nothing to
// cure gets neither the call nor the log line.
bool HasBlissCurableCondition(const CActor& actor) {
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    if (Condition::IsCurableBadType(type) && actor.conditions_.IsActive(type)) return true;
  }
  return false;
}

// A free function so that it can be bound to a deferred call. The augment is read when the call
// runs, so a change made during the delay is built upon and not overwritten.
void RaiseAugment(CEquipImpl* equip) {
  if (equip != nullptr) equip->SetAug(equip->aug_ + 1);
}

// What the actor needs is decided here, while queuing; the queued steps then run at the delay with
// the values bound now. A condition, hunger or power loss that arises during the animation
// therefore adds no step of its own.
void ApplyBliss(CCommandController& sequence, CActor& actor, float delay) {
  PushPlayAnimation(sequence, kBlissAnimation, delay, &actor);
  // Moves the steps below to the end of the animation: with a delay of 0.5 and a set lasting 3
  // seconds they land at 3.5.
  delay += CAnimContainer::getInstance().GetDuration(kBlissAnimation);
  // Goes through itemfx and not through this sequence, so it is not given the delay.
  if (const int levels = BlissLevels(actor); levels > 0) itemfx::QueueLevelChange(&actor, levels);
  sequence.PushFixedHeal(&actor, &actor, eAttackType::EquipOrb, kBlissSkill, actor.maxHp_, delay, false);
  const std::string name = LogNameOf(&actor);
  if (actor.category_ == eActorCategory::Player && actor.satiety_ < actor.maxSatiety_) {
    // The message names the amount missing now: with a maximum of 100 and a satiety of 60 it
    // reports 40. The setter below receives the maximum itself and not that difference.
    sequence.Emplace<CCmdLogMessage>(
        FormatConstText("const_g_pszHealMessage_2", {name, actor.maxSatiety_ - actor.satiety_}), delay);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&actor, &CActor::SetSatiety, int{actor.maxSatiety_}), delay);
  }
  if (actor.power_ < actor.maxPower_) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszHealMessage_6", {name}), delay);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&itemfx::SetPowerAndRecalc, &actor, int{actor.maxPower_}),
                                       delay);
  }
  if (HasBlissCurableCondition(actor)) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&actor, &CActor::ClearBadConditions), delay);
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszHealMessage_7", {name}), delay);
  }
  bool uncursed = false;
  if (actor.inventory_ != nullptr) {
    for (IItemImpl* item : actor.inventory_->Items()) {
      if (!item->HasFlags(ItemStateFlags::Cursed)) continue;
      // Changes the item at once, while the message below waits for the delay. The complement is
      // computed as an int, hence the cast back to the 16 bits of the flags.
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
      uncursed = true;
    }
  }
  // One line for the whole inventory, however many items were cursed.
  if (uncursed) sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszColonelSalvageMessage_0", {}), delay);
  // The cast gives null for an empty slot as well as for an item that is not a CEquipImpl, so one
  // check covers both.
  auto* weapon = dynamic_cast<CEquipImpl*>(actor.GetEquipment(eEquipSlot::Weapon));
  auto* shield = dynamic_cast<CEquipImpl*>(actor.GetEquipment(eEquipSlot::Shield));
  if (weapon != nullptr || shield != nullptr) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszSpecialOhagiMessage_2", {name}), delay);
    // The item pointer is bound now and used after the delay, so the item must still exist by
    // then.
    if (weapon != nullptr) sequence.Emplace<CCmdCallFunction>(MakeDelegator(&RaiseAugment, weapon), delay);
    if (shield != nullptr) sequence.Emplace<CCmdCallFunction>(MakeDelegator(&RaiseAugment, shield), delay);
  }
}

// Only the strike and its sound are queued at the delay; the death is registered during this call.
// An actor without a floor counts as unseen, which drops the strike and sound but not the death.
void ApplyAdjudgment(CCommandController& sequence, CActor& actor, float delay) {
  const DamageServices& services = DamageServices::getInstance();
  // The lookup is an optional hook: when it is unset or finds nobody, the judgement falls on the
  // actor itself.
  CActor* holder = services.counterCurseHolder ? services.counterCurseHolder() : nullptr;
  CActor& judged = holder != nullptr ? *holder : actor;
  const CDungeonMap* map = judged.floorMap_;
  const bool seen = map != nullptr && map->IsVisible(judged.GetPoints(), &judged);
  if (seen) {
    itemfx::QueueHeldEffect(sequence, judged, kAdjudgmentStrike, delay);
    sequence.Emplace<CCmdPlaySE>(kAdjudgmentSound, delay);
  }
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return;
  DeadInfo info;
  info.victim = &judged;
  // The judged actor is entered as its own killer, so no other actor is named for this death.
  info.killer = &judged;
  info.visible = seen ? 1 : 0;
  info.attackType = static_cast<int32_t>(eAttackType::EquipOrb);
  info.skillId = kAdjudgmentSkill;
  info.noRevival = 1;
  turns->GetRunner().RegisterDeath(info);
}

}  // namespace

FloatPoint ScreenOffsetOf(const IGameObj* object) {
  if (object == nullptr) return {0.0f, 0.0f};
  return ScreenAnimationOffset(RunningDungeonCamera(), object->pixelPos_);
}

void ApplySpecialOrbEffect(CCommandController& sequence, CActor* actor, int orbType, float delay) {
  if (actor == nullptr) return;
  if (orbType == static_cast<int>(eOrbType::Bliss)) ApplyBliss(sequence, *actor, delay);
  if (orbType == static_cast<int>(eOrbType::Adjudgment)) ApplyAdjudgment(sequence, *actor, delay);
}

bool PlayScreenAnimation(int set, IGameObj* object, bool now, const char* caller) {
  if (!IsScreenAnimationSet(set)) {
    VX_LOG_WARNING << caller << ": screen animation " << set << " ignored (sets 0 to "
                   << kFirstIgnoredScreenAnimation - 1 << ")";
    return false;
  }
  if (now) {
    PlayScreenAnimationAt(set, 0.0f, 0.0f);
    return true;
  }
  // The manager's answer is passed on, so true here means that the action was added, not that the
  // set is already playing.
  return CActionManager::GetInstance()->AddConcurrentAction(std::make_unique<CPlayAnimationAction>(set, object));
}

void PlayScreenAnimationAt(int set, float x, float y) {
  CAnimContainer::getInstance().Play(static_cast<unsigned>(set), x, y);
}

void StopScreenAnimation(int set) {
  CAnimContainer::getInstance().Stop(static_cast<unsigned>(set));
}

void PushPlayScreenAnimationAt(CCommandController& sequence, int set, float x, float y, float delay) {
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&PlayScreenAnimationAt, set, x, y), delay);
}

void PushStopScreenAnimation(CCommandController& sequence, int set, float delay) {
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&StopScreenAnimation, set), delay);
}

// The position is worked out when the step is queued, not when it runs. If the object or the
// camera moves during the delay, the animation still appears at the earlier place.
void PushPlayAnimation(CCommandController& sequence, int set, float delay, IGameObj* object) {
  const FloatPoint at = ScreenOffsetOf(object);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&PlayScreenAnimationAt, set, at.x, at.y), delay);
}

bool PlayScreenAnimationOver(int set, IGameObj* object) {
  if (!IsScreenAnimationSet(set)) {
    VX_LOG_WARNING << "screen animation " << set << " over an object ignored (sets 0 to "
                   << kFirstIgnoredScreenAnimation - 1 << ")";
    return false;
  }
  CAnimContainer& anims = CAnimContainer::getInstance();
  // The remembered set is not reset when it ends by itself, so the stop may meet a set that is
  // already over. Starting 12 and then 30 stops 12; asking for 30 again stops and restarts it. The
  // test keeps the initial -1 from becoming a huge unsigned index.
  if (lastSetOverObject >= 0) anims.Stop(static_cast<unsigned>(lastSetOverObject));
  lastSetOverObject = set;
  const FloatPoint at = ScreenOffsetOf(object);
  anims.Play(static_cast<unsigned>(set), at.x, at.y);
  return true;
}

// ---- focus ----

bool CFocusAction::Start() {
  sequence_.Clear();
  if (!IsFloorAnimationPosition(point_.x, point_.y)) {
    VX_LOG_WARNING << "Focus: point (" << point_.x << ", " << point_.y << ") refused (not a map position)";
    return false;
  }
  CActor* player = map_ != nullptr ? map_->GetViewer() : nullptr;
  if (player == nullptr) {
    VX_LOG_WARNING << "Focus: no player on the floor to return to";
    return false;
  }
  // Read once, so the way back leads to where the player stood at Start.
  const FloatPoint home = player->pixelPos_;
  // The first move below is given only its destination, so the camera is placed on the player
  // beforehand to make the pan begin there.
  if (CDungeonCamera* camera = RunningDungeonCamera()) camera->SetPosition(home.x, home.y);
  const auto smooth = static_cast<int>(eCmdEasing::Smooth);
  sequence_.Emplace<CCmdMoveCamera>(nullptr, point_, 0.0f, kArrive, smooth);
  // No command covers the time from 0.4 to 1.2 seconds, which is the 0.8 second hold on the point.
  // Passing the player here, where the first move passes null, is what ties the camera to him
  // again.
  sequence_.Emplace<CCmdMoveCamera>(player, point_, home, kLeave, kBack, smooth);
  return true;
}

void CFocusAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CFocusAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// ---- screen animation ----

CPlayAnimationAction::CPlayAnimationAction(int set, IGameObj* object) : set_(set), object_(object) {
  if (object != nullptr) actorHandleId_ = object->GetHandle();
}

bool CPlayAnimationAction::Start() {
  sequence_.Clear();
  if (!IsScreenAnimationSet(set_)) {
    VX_LOG_WARNING << "Screen animation action: set " << set_ << " refused";
    return false;
  }
  return true;
}

// The steps are added here and not in Start, so the object's screen position is taken when the
// action really begins, after anything that moved it while the action waited.
void CPlayAnimationAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
  PushPlayAnimation(sequence_, set_, 0.0f, object_);
  // The step above merely starts the set and is over at once; this wait keeps the sequence
  // unfinished for as long as the set plays.
  sequence_.Emplace<CCmdWait>(CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set_)), true);
}

bool CPlayAnimationAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// ---- gacha ----

bool CGachaAnimationAction::Start() {
  elapsed_ = 0.0f;
  if (ids_.empty()) {
    VX_LOG_WARNING << "Gacha presentation: an empty list of ids refused";
    return false;
  }
  CAnimContainer::getInstance().PlayScript(PresentationScript::Gacha, std::vector<int>(ids_.begin(), ids_.end()),
                                           0.0f, 0.0f);
  return true;
}

// Ignores the frame time, because the container keeps the script's clock; without a key press this
// only polls for the end.
bool CGachaAnimationAction::Update(float) {
  CAnimContainer& anims = CAnimContainer::getInstance();
  if (PresentationConfirmPressed()) {
    // A press at 4 seconds jumps 10 seconds ahead; the next press then finds the script time past
    // the limit and ends the presentation.
    if (anims.GetScriptTime() >= kSkipSeconds) {
      anims.ClearScript();
      return true;
    }
    // Jumps without the sounds of the span skipped.
    CAnimSet& presentation = anims.GetScriptedSet();
    if (presentation.IsPlaying()) presentation.Update(kSkipSeconds, {});
  }
  return !anims.IsScriptPlaying();
}

// ---- judgement ----

CJudgementAction::CJudgementAction(CActor* victim) : ActAction(victim) {
  map_ = RunningFloorMap();
}

bool CJudgementAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr) {
    VX_LOG_WARNING << "Judgement: no victim";
    return false;
  }
  // Posted before the animation is queued; without a turn manager the presentation still goes on.
  if (TurnManager* turns = TurnManager::FindInstance()) {
    turns->GetMessages().Post(eFloorMessage::Stop, actor_->GetHandle());
  }
  sequence_.Emplace<CCmdIdleAnim>(actor_, 0.0f, true);
  sequence_.Emplace<CCmdDamageAnim>(actor_, false, 1.8f);
  PushPlayAnimation(sequence_, kScreenAnimation, 0.0f, nullptr);
  // Timed to the moment the set ends. A set that is not loaded has a play time of 0, so the death
  // then comes at once. The call is bound to this action, which must live until it has run.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CJudgementAction::RegisterJudgementDeath),
                                      CAnimContainer::getInstance().GetDuration(kScreenAnimation));
  return true;
}

void CJudgementAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CJudgementAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// The HP drops to 0 before the turn manager is looked up, so it does so even when no death can be
// registered.
void CJudgementAction::RegisterJudgementDeath() {
  if (actor_ == nullptr) return;
  actor_->hp_ = 0;
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return;
  DeadInfo info;
  info.victim = actor_;
  info.visible = 1;
  info.attackType = kDeathCause;
  info.skillId = kDeathSkill;
  info.awardsExperience = 1;
  info.noRevival = 1;
  turns->GetRunner().RegisterDeath(info);
}

// ---- orb invocation ----

COrbInvokeAction::COrbInvokeAction(CActor* wearer, int orbType, SpecialOrbEffect effect)
    : ActAction(wearer), orbType_(orbType), effect_(std::move(effect)) {}

bool COrbInvokeAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr) return false;
  sequence_.Emplace<CCmdIdleAnim>(actor_, 0.0f, true);
  // The effect fills the sequence before Begin starts it. Whatever it does outside the sequence,
  // such as lifting curses or registering a death, already happens in Start. The test is needed
  // because calling an empty std::function throws.
  if (effect_) effect_(sequence_, actor_, orbType_, 0.0f);
  return true;
}

void COrbInvokeAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool COrbInvokeAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
