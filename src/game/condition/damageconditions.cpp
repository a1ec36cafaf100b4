/*
 * Carries out the conditions that hurt, heal, kill or revive their owner. On each Tick, Poisoning
 * and Regenerate queue an action whose steps are built later from the owner alone, while Debility
 * lowers the hit points at once. Debility and Curse report deaths to the turn manager's runner;
 * Revival answers a death by setting the set's Revived bit and queuing the revive action. The
 * counter conditions keep a seat that must be released however they end.
 */
#include "game/condition/damageconditions.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/action/damagesequences.h"
#include "game/action/reviveaction.h"
#include "game/command/deferredcall.h"
#include "game/actor/actorflags.h"
#include "game/actor/damagerecords.h"
#include "game/art/menuframes.h"
#include "game/condition/conditionkind.h"
#include "game/condition/conditionset.h"
#include "game/condition/conditiontypes.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/render/numbersprites.h"
#include "engine/graphics/ispritedraw.h"

namespace {

using T = eConditionType;
using conditionkind::Type;

// These turn counts are handed to StartStandard as the default beside the requested duration.
constexpr int kPoisoningDefault = 10;
constexpr int kRegenerateDefault = 20;
constexpr int kDebilityDefault = 20;
constexpr int kCurseDefault = 50;
// The attack type of the damage and heals of conditions.
constexpr auto kConditionAttack = static_cast<eAttackType>(6);
// The cause of a death by Debility.
constexpr int32_t kDebilityDeath = 15;
// The skill id a Curse's death carries.
constexpr int32_t kCurseDeathSkill = 3;
// Below this max HP Regenerate heals 1 a turn.
constexpr int32_t kRegenerateSmall = 40;

// Queues the one-off action of a kind against its owner. The steps are built
// from the owner alone: the condition may be gone by the time they are.
template <class Kind>
void QueueOwnerAction(CActor* owner, bool (*build)(CCommandController&, CActor&)) {
  CActionManager* actions = CActionManager::FindInstance();
  // Without a queue or an owner the effect is dropped quietly; the caller's turn count still goes
  // on.
  if (actions == nullptr || owner == nullptr) return;
  actions->AddAction(std::make_unique<CCmdAction<Kind, CActor>>(
      owner, nullptr, [build](Kind*, CCommandController& sequence, CActor* target) {
        // The actor is checked again here because this runs when the action builds its steps, not
        // when it is queued.
        return target != nullptr && build(sequence, *target);
      }));
}

bool BuildPoisonHit(CCommandController& sequence, CActor& target) {
  // A tenth of the maximum, rounded up: 100 gives 10, 101 gives 11, and 5 still gives 1. The sum
  // is made in 64 bits so that adding 9 cannot overflow.
  const float base = static_cast<float>((int64_t{target.maxHp_} + 9) / 10);
  sequence.PushComputedDamage(nullptr, &target, kConditionAttack, static_cast<int16_t>(Type(T::Poisoning)), base, 0.0f,
                              false, nullptr);
  return true;
}

bool BuildRegeneration(CCommandController& sequence, CActor& target) {
  // Judged when the steps are built, so damage or healing that came after the tick counts.
  // Answering false leaves the action without steps.
  if (target.hp_ >= target.maxHp_) return false;
  DamageRequest request;
  request.target = &target;
  request.attackType = kConditionAttack;
  request.formula = eDamageFormula::Fixed;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  // A maximum of 39 heals 1, 40 heals 2 and 100 heals 5. Without the small case a maximum below 20
  // would divide to 0 and heal nothing.
  request.heal = target.maxHp_ < kRegenerateSmall ? 1 : target.maxHp_ / 20;
  DamageResult result = DamageResult::Initial(true, false, static_cast<int16_t>(Type(T::Regenerate)), 0.0f);
  // OnAttacked works on the result first; ApplyDamage is then queued with that result, so the hit
  // points change only when the sequence gets there.
  target.OnAttacked(result, request);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(static_cast<IGameObj*>(&target), &IGameObj::ApplyDamage, result),
                                     0.0f);
  // Queued behind ApplyDamage, so the death check sees the hit points after the change. It is
  // needed only when the result is a hit with positive damage.
  if (result.hit != 0 && result.damage > 0) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CheckDeathAfterDamage, &target, static_cast<CActor*>(nullptr),
                                                     static_cast<int>(kConditionAttack),
                                                     static_cast<int16_t>(Type(T::Regenerate))),
                                       0.0f);
  }
  return true;
}

// Only records the death with the runner; playing the damage animation is left to the callers.
// Visibility is taken at this moment, and a victim without a floor map counts as unseen. The
// killer may be null, as for Debility.
void RegisterDeath(CActor& victim, CActor* killer, int32_t attackType, int32_t skillId, bool awardsExperience,
                   bool noRevival) {
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return;
  DeadInfo info;
  info.victim = &victim;
  info.killer = killer;
  info.visible = victim.floorMap_ != nullptr && victim.floorMap_->IsVisible(victim.GetPoints(), &victim) ? 1 : 0;
  info.attackType = attackType;
  info.skillId = skillId;
  info.awardsExperience = awardsExperience ? 1 : 0;
  info.noRevival = noRevival ? 1 : 0;
  turns->GetRunner().RegisterDeath(info);
}

// The deferred step of a revival: the revive action joins the queue.
void QueueRevive(CActor* victim, CActor* killer) {
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddAction(std::make_unique<CReviveAction>(victim, killer, false, false));
  }
}

}  // namespace

// ---- Poisoning, Regenerate, Debility ----------------------------------------

int PoisoningCondition::GetType() const { return Type(T::Poisoning); }
bool PoisoningCondition::Apply(int duration) { return StartStandard(duration, kPoisoningDefault); }

bool PoisoningCondition::Tick() {
  // Queued before the count moves on, so the tick that ends the condition still hits.
  QueueOwnerAction<PoisoningCondition>(owner_, &BuildPoisonHit);
  return Condition::Tick();
}

int RegenerateCondition::GetType() const { return Type(T::Regenerate); }
bool RegenerateCondition::Apply(int duration) { return StartStandard(duration, kRegenerateDefault); }

bool RegenerateCondition::Tick() {
  // As with Poisoning, the last tick still heals.
  QueueOwnerAction<RegenerateCondition>(owner_, &BuildRegeneration);
  return Condition::Tick();
}

int DebilityCondition::GetType() const { return Type(T::Debility); }
bool DebilityCondition::Apply(int duration) { return StartStandard(duration, kDebilityDefault); }

bool DebilityCondition::Tick() {
  // On a Stronghold floor no hit point is lost, but the turns are still counted below.
  if (owner_ != nullptr && !conditionkind::OnFloorOfType(owner_, eFloorType::Stronghold)) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross. Hit points above the maximum also drop to it: 50 with a maximum of 30
    // becomes 30.
    owner_->hp_ = std::clamp(owner_->hp_ - 1, 0, std::max(owner_->maxHp_, 0));
    if (!owner_->IsAlive()) {
      // There is no killer and no skill, and noRevival is set, unlike in the death a Curse causes.
      RegisterDeath(*owner_, nullptr, kDebilityDeath, -1, true, true);
      owner_->PlayDamageAnim(owner_->facing_);
    }
  }
  return Condition::Tick();
}

// ---- Curse ------------------------------------------------------------------

namespace {
constexpr float kCurseAnchorHeight = 170.0f;  // as the icon: the owner's anchor moves it
constexpr int kCurseDigitStep = 15;
}  // namespace

int CurseCondition::GetType() const { return Type(T::Curse); }

void CurseCondition::Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot, std::optional<uint32_t> iconDraw) {
  // The base call comes first because the period it leaves is the one doubled below. DrawIcon
  // relies on the doubling to play the strip forwards and then backwards.
  Condition::Attach(owner, set, slot, iconDraw);
  iconPeriod_ *= 2.0f;
}

bool CurseCondition::Apply(int duration) { return StartStandard(duration, kCurseDefault); }

bool CurseCondition::Tick() {
  // The reverse order of Poisoning: nothing happens until the count has run out, and the death
  // then falls on that last tick.
  if (!Condition::Tick()) return false;
  // Answers true all the same, so the curse ends without a death for an owner in the InvalidDeath
  // state.
  if (owner_ == nullptr || owner_->HasStable(static_cast<int>(eStableState::InvalidDeath))) return true;
  // While someone holds CounterCurse, the death falls on that holder instead of the cursed owner.
  CActor* holder = ConditionHolders::getInstance().counterCurse;
  CActor& victim = holder != nullptr ? *holder : *owner_;
  // The curse's source is named as the killer, and noRevival stays false.
  RegisterDeath(victim, source_, static_cast<int32_t>(eAttackType::ScriptKill), kCurseDeathSkill, true, false);
  victim.PlayDamageAnim(victim.facing_);
  return true;
}

// The icon's 8 frames at 12 per second make a doubled period of about 1.33 seconds, so an icon
// time of 1.0 is drawn as 0.33, on the way back. The turns left are the duration less the elapsed
// turns, with the fraction dropped: 10 less 2.5 shows 7.
void CurseCondition::DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) {
  if (icon_ < 0) return;
  // Back and forth over the doubled period.
  const float time = iconTime_ <= iconPeriod_ * 0.5f ? iconTime_ : iconPeriod_ - iconTime_;
  DrawConditionIcon(drawer, iconTexture_.resolve(), x, y, icon_, time, owner_, 1.0f, 0.0f);
  if (drawer == nullptr || slot_ == nullptr) return;
  // The turns left, in the menus' medium digits above the icon.
  const int turnsLeft = static_cast<int>(static_cast<float>(slot_->duration) - slot_->elapsed);
  // Moves the digits along with the icon's anchor: a centre height of 1.0 adds nothing, 0.5 moves
  // them 85 down.
  const float drop = owner_ != nullptr ? (1.0f - owner_->centre_.y) * kCurseAnchorHeight : 0.0f;
  // A single digit starts 12 left of x, any other number 5 left of it.
  const int digitX = static_cast<int>(x) - (turnsLeft >= 0 && turnsLeft < 10 ? 12 : 5);
  const int digitY = static_cast<int>(y - 195.0f + drop);
  // The colour belongs to the shared drawer, so it is put back afterwards; otherwise later sprites
  // would take the digits' tint.
  const vx::Color previous = drawer->getColor();
  drawer->setColor(245.0f / 255.0f, 142.0f / 255.0f, 141.0f / 255.0f, 1.0f);
  DrawNumberSprites(drawer, GetMenuTexture(MenuTexture::Digits),
                    Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects, turnsLeft, digitX, digitY,
                    kCurseDigitStep);
  drawer->setColor(previous.r, previous.g, previous.b, previous.a);
}

// Pointers are compared and never followed. A curse without a source matches no list.
bool CurseCondition::MatchesTargetList(const std::vector<CActor*>& actors) {
  return source_ != nullptr && std::find(actors.begin(), actors.end(), source_) != actors.end();
}

// ---- Revival ----------------------------------------------------------------

int RevivalCondition::GetType() const { return Type(T::Revival); }

// The requested duration is ignored: the slot holds 1 turn marked NoExpiry, so it waits for a
// death instead of running out.
bool RevivalCondition::Apply(int) { return Take(1, ConditionSlotFlag::NoExpiry) != Hold::None; }

// The bit makes ConditionSet::OnOwnerDeath cancel the death, and the answer true removes this
// condition, so it serves once.
bool RevivalCondition::OnOwnerDeath(const DeadInfo& info) {
  if (set_ != nullptr) set_->SetFlags(set_->GetFlags() | ConditionSetFlag::Revived);
  if (owner_ != nullptr && owner_->category_ == eActorCategory::Player) {
    if (TurnManager* turns = TurnManager::FindInstance()) turns->ClearOthersActionPoints();
  }
  // Copied out because info is only a reference and the action is built after this call has
  // returned.
  CActor* victim = info.victim;
  CActor* killer = info.killer;
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddAction(std::make_unique<CCmdAction<RevivalCondition, CActor>>(
        victim, nullptr, [killer](RevivalCondition*, CCommandController& sequence, CActor* target) {
          // The revival takes two steps: this action's call queues the CReviveAction when it runs,
          // so the revival joins behind whatever is queued by then.
          sequence.Emplace<CCmdCallFunction>(MakeDelegator(&QueueRevive, target, killer), 0.0f);
          return true;
        }));
  }
  return true;
}

// ---- ThreeStepKiller --------------------------------------------------------

int ThreeStepKillerCondition::GetType() const { return Type(T::ThreeStepKiller); }

void ThreeStepKillerCondition::Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot,
                                       std::optional<uint32_t> iconDraw) {
  Condition::Attach(owner, set, slot, iconDraw);
  const ConditionIconRecord* record = GetConditionIconRecord(icon_);
  if (record == nullptr || record->framesPerSecond <= 0) return;
  // Two frames make the loop, so at 12 frames per second it lasts about 0.17 seconds, and a drawn
  // starting time of 0.6 becomes 0.1.
  iconPeriod_ = 2.0f / static_cast<float>(record->framesPerSecond);
  // The starting point was drawn over the whole strip: bring it into the
  // pair's loop, or the first frame drawn shows more steps than were taken.
  iconTime_ = std::fmod(iconTime_, iconPeriod_);
}

bool ThreeStepKillerCondition::Apply(int duration) {
  const Hold hold = Take(duration == -1 ? 1 : duration, ConditionSlotFlag::NoExpiry);
  // Steps go back to zero only on a fresh start; any other hold keeps those already counted.
  if (hold == Hold::Started) SetCounter(0);
  return hold != Hold::None;
}

// Steps beyond kSteps are lost, so the counter never ends above it.
void ThreeStepKillerCondition::AddSteps(int steps) { SetCounter(std::min(GetCounter() + steps, kSteps)); }

// Each step moves on by two frames. At 12 frames per second, time 0.1 picks frame 1 of the pair,
// and two steps add 4, giving frame 5. The limit of frameCount - 2 keeps the pair inside the
// strip, so with 8 frames the last pair starts at 6.
void ThreeStepKillerCondition::DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) {
  const ConditionIconRecord* record = GetConditionIconRecord(icon_);
  if (record == nullptr || record->framesPerSecond <= 0) return;
  // The frame pair shows the steps taken: the time picks within the pair.
  const int frame = static_cast<int>(static_cast<float>(record->framesPerSecond) * iconTime_) +
                    std::min(2 * GetCounter(), record->frameCount - 2);
  const float time = static_cast<float>(frame) / static_cast<float>(record->framesPerSecond);
  DrawConditionIcon(drawer, iconTexture_.resolve(), x, y, icon_, time, owner_, 1.0f, 0.0f);
}

// ---- CounterGrudge, CounterCurse --------------------------------------------

int CounterGrudgeCondition::GetType() const { return Type(T::CounterGrudge); }
int CounterCurseCondition::GetType() const { return Type(T::CounterCurse); }

// Needed beside OnRemove because the set's destructor destroys its conditions without calling
// that. After an ordinary removal Release therefore runs twice for the same owner and must put up
// with it.
CounterHolderCondition::~CounterHolderCondition() { seat_.Release(owner_); }

bool CounterHolderCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  // The former holder is dealt with before this slot is taken, and the seat is claimed only on a
  // fresh start.
  seat_.TakeFromFormer(owner_, GetType());
  if (Take(duration == -1 ? 1 : duration, ConditionSlotFlag::NoExpiry) == Hold::Started) seat_.Claim(owner_);
  // Having a slot is enough for success, even when Take started nothing new.
  return true;
}

void CounterHolderCondition::OnRemove() {
  Condition::OnRemove();
  // Gives the seat up while the object is still in the live list, ahead of the destructor.
  seat_.Release(owner_);
}
