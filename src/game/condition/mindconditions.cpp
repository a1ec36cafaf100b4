/*
 * Starts and ends the kinds that bend their owner's perception, allegiance or abilities. A plain
 * kind runs through one shared Apply, steered by the default duration, start mode and removed kind
 * that its constructor passed. The others call Take themselves and branch on the Hold it returns:
 * changes to looks, sound and action points wait for Started, so applying a running condition
 * again does not repeat them. The OnRemove overrides call the base first and then undo what the
 * start did.
 */
#include "game/condition/mindconditions.h"

#include <algorithm>
#include <iterator>

#include "game/actor/actoranim.h"
#include "game/actor/damagerecords.h"
#include "game/anim/animcontainer.h"
#include "game/condition/conditionholders.h"
#include "game/condition/conditionkind.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using T = eConditionType;
using conditionkind::kActionPoints;
using conditionkind::Type;

constexpr int kConfusionPartyDefault = 10;
// Melancholic takes the turn and spreads on a roll below this.
constexpr uint32_t kMelancholicChance = 25;
constexpr int kMelancholicSpreadDuration = 5;
constexpr auto kMuteScreenSet = static_cast<unsigned>(eAnim::ScreenEffect_Mute);
// The kinds Sealed keeps besides the floor-persistent ones.
constexpr T kSealedKeeps[] = {T::Invincible, T::MightyGuard, T::StandLongUse, T::Speedrun};

// Covers the half-open run of DirectionCount indices from Idle, one for each facing.
bool IsIdleAnim(int anim) { return anim >= AnimIndex::Idle && anim < AnimIndex::Idle + DirectionCount; }

}  // namespace

bool MindCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  // Comes after the slot check, so a condition that has no slot leaves the owner's other one
  // alone. It runs on every application, not just the first.
  if (removed_) RemoveFromOwner(Type(*removed_));
  switch (start_) {
    case MindStart::Standard: return StartStandard(duration, fallback_);
    case MindStart::Restart: return StartRestart(duration, fallback_);
    case MindStart::Endless: return StartEndless(duration, fallback_);
  }
  // Reached only if start_ holds none of the three enumerators.
  return true;
}

// Only the fallback differs between the two paths: 10 for the player side, the constructor's 20
// otherwise. An owner that is not set takes the second path.
bool ConfusionCondition::Apply(int duration) {
  if (owner_ != nullptr && owner_->IsPlayerSide()) return StartStandard(duration, kConfusionPartyDefault);
  return MindCondition::Apply(duration);
}

void BindCondition::DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) {
  if (owner_ != nullptr && owner_->HasVisibleShadow()) Condition::DrawIcon(drawer, x, y);
}

bool StealthExCondition::Apply(int duration) {
  // Zero and every negative duration, -1 included, become an endless hold of 1, so the
  // constructor's fallback is not read here. Apply(0) takes 1 with NoExpiry, Apply(5) takes 5.
  const Hold hold = duration < 1 ? Take(1, ConditionSlotFlag::NoExpiry) : Take(duration);
  return hold != Hold::None;
}

// ---- Trip -------------------------------------------------------------------

bool TripCondition::Apply(int duration) {
  const Hold hold = Take(duration == -1 ? fallback_ : duration);
  // A Kept hold only has its elapsed time set back to zero; the looks are already in place and are
  // not applied again.
  if (hold == Hold::Kept) SetElapsed(0.0f);
  if (hold != Hold::Started) return hold != Hold::None;
  if (owner_ == nullptr || owner_->HasState(ActorState::Hidden)) return true;
  for (CActor* other : conditionkind::FloorActors()) {
    if (other == owner_) continue;
    // The flag goes on the others although the condition sits on the owner. It is set before the
    // animation call, so that call already runs with the new look.
    other->stateFlags_ |= ActorState::CommonLook;
    if (IsIdleAnim(other->curAnim_)) {
      other->PlayStandAnim(other->facing_);
    } else {
      other->SetAnim(other->curAnim_);
    }
  }
  return true;
}

void TripCondition::OnRemove() {
  Condition::OnRemove();
  if (owner_ == nullptr || owner_->HasState(ActorState::Hidden)) return;
  // The owner is not skipped here, unlike at the start: clearing a bit it does not carry changes
  // nothing. Indices up to Sleep are set again as they are, while later ones fall back to the
  // stand animation.
  for (CActor* actor : conditionkind::FloorActors()) {
    actor->stateFlags_ &= static_cast<uint16_t>(~ActorState::CommonLook);
    if (actor->curAnim_ > AnimIndex::Sleep) {
      actor->PlayStandAnim(actor->facing_);
    } else {
      actor->SetAnim(actor->curAnim_);
    }
  }
}

// ---- Scapegoat --------------------------------------------------------------

ScapegoatCondition::~ScapegoatCondition() { seat_.Release(owner_); }

bool ScapegoatCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  // The former holder gives up the seat before this condition starts, so two actors never count as
  // scapegoat at once. The seat is claimed further down only for a Started hold.
  seat_.TakeFromFormer(owner_, GetType());
  RemoveFromOwner(Type(T::Sheltered));
  const Hold hold = Take(duration == -1 ? fallback_ : duration);
  if (hold == Hold::Started && owner_ != nullptr) {
    owner_->stateFlags_ |= ActorState::ScapegoatLook;
    seat_.Claim(owner_);
  }
  return true;
}

void ScapegoatCondition::OnRemove() {
  Condition::OnRemove();
  // Released before the owner check, and released again by the destructor, so Release must bear a
  // repeated call for the same owner.
  seat_.Release(owner_);
  if (owner_ == nullptr) return;
  owner_->stateFlags_ &= static_cast<uint16_t>(~ActorState::ScapegoatLook);
  // A dead owner keeps its current animation. A living one stays asleep if it was sleeping, and
  // otherwise gets the walk animation for its facing.
  if (owner_->IsAlive()) {
    owner_->SetAnim(owner_->curAnim_ == AnimIndex::Sleep ? AnimIndex::Sleep : AnimIndex::Walk + owner_->facing_);
  }
}

// ---- Melancholic ------------------------------------------------------------

bool MelancholicCondition::OnOwnerTurn() {
  const uint32_t roll = GameRandom::Instance().nextUInt32() % 100;
  // Rolls 0 to 24 pass, which is 25 of 100. The result is stored on failure too, so TookTurn never
  // reports an earlier turn.
  tookTurn_ = roll + 1 <= kMelancholicChance;
  if (!tookTurn_) return false;
  // The turn is lost through this call, not through the return value, which is false on every
  // path.
  SetIncapacitated();
  if (owner_ == nullptr) return false;
  if (owner_->category_ == eActorCategory::Player) {
    MessageLog::getInstance().AddMessage(FormatConstText("const_g_szMelancholicMessage_0", {}));
  }
  // Without a map the turn is still lost, but there are no neighbours to spread to.
  if (owner_->floorMap_ == nullptr) return false;
  DamageRequest request;
  request.attacker = owner_;
  request.attackType = eAttackType::Skill;
  request.formula = eDamageFormula::ConditionOnly;
  request.stat = eDamageStat::ConditionOnly;
  request.singleHit = 1;
  request.condition = Type(T::Melancholic);
  request.duration = kMelancholicSpreadDuration;
  IGameObj* neighbours[DirectionCount];
  owner_->floorMap_->GetNeighbours(neighbours, eGameObjType::Actor, owner_->GetPoints());
  for (IGameObj* obj : neighbours) {
    CActor* neighbour = AsActor(obj);
    // Neighbours that already have the condition are passed over, so the spread does not touch
    // their running duration.
    if (neighbour == nullptr || neighbour->HasCondition(T::Melancholic)) continue;
    request.target = neighbour;
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.attacker = owner_;
    result.target = neighbour;
    neighbour->OnAttacked(result, request);
    neighbour->ApplyDamage(result);
  }
  return false;
}

// ---- Sealed -----------------------------------------------------------------

bool SealedCondition::Apply(int) {
  // The requested duration is ignored: the hold is endless whatever the caller passes.
  const Hold hold = Take(1, ConditionSlotFlag::NoExpiry);
  if (hold != Hold::Started) return hold != Hold::None;
  if (owner_ == nullptr || set_ == nullptr) return true;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    // Sealed is already active at this point and would remove itself without the first test. The
    // loop walks type numbers rather than the set's contents, so removing inside it is fine.
    if (type == GetType() || !set_->IsActive(type) || Condition::IsFloorPersistent(type)) continue;
    if (std::find(std::begin(kSealedKeeps), std::end(kSealedKeeps), static_cast<T>(type)) != std::end(kSealedKeeps)) {
      continue;
    }
    set_->Remove(type);
  }
  // Speed is worked out after the removals, since a removed kind may have affected it. An owner
  // with several actions is then cut to a single grant; with one or none it is left alone.
  owner_->RecalcSpeed();
  if (owner_->GetActionCount() > 1) {
    owner_->ClearActionPoints();
    owner_->AddActionPoints(kActionPoints);
  }
  return true;
}

void SealedCondition::OnRemove() {
  Condition::OnRemove();
  if (owner_ == nullptr) return;
  // Must precede the grants below, which read speedType_. Only an owner with exactly one action
  // gets more: one grant for Quick, two for Quick2.
  owner_->RecalcSpeed();
  if (owner_->GetActionCount() != 1) return;
  if (owner_->speedType_ == eSpeedType::Quick) owner_->AddActionPoints(kActionPoints);
  if (owner_->speedType_ == eSpeedType::Quick2) owner_->AddActionPoints(2 * kActionPoints);
}

// ---- Mute -------------------------------------------------------------------

bool MuteCondition::Apply(int duration) {
  const Hold hold = Take(duration == -1 ? fallback_ : duration);
  if (hold != Hold::Started) return hold != Hold::None;
  // On other actors the condition holds without touching the screen or the sound.
  if (owner_ == nullptr || owner_->category_ != eActorCategory::Player) return true;
  CAnimContainer::getInstance().Play(kMuteScreenSet, 0.0f, 0.0f);
  if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->setMute(true);
  return true;
}

void MuteCondition::OnRemove() {
  Condition::OnRemove();
  if (owner_ == nullptr || owner_->category_ != eActorCategory::Player) return;
  CAnimContainer::getInstance().Stop(kMuteScreenSet);
  if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->setMute(false);
}

bool MuteCondition::MatchesTargetList(const std::vector<CActor*>& actors) {
  // Compares pointers only and never reads through source_. With no source recorded nothing
  // matches.
  return source_ != nullptr && std::find(actors.begin(), actors.end(), source_) != actors.end();
}
