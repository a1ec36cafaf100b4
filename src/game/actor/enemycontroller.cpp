// The enemy and non-player controllers: the common decision and movement of
// the behaviour, bent by the actor's conditions; and the steps the
// controllers share.
#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/controllersteps.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"

namespace controllersteps {

// Gives 0 to 99, so Roll() < 30 holds for 30 of the 100 values and Roll() >= 30 for the other 70.
// A call takes one number from the AI random sequence, so adding, dropping or reordering calls
// shifts what later decisions draw.
uint32_t Roll() { return AiRandomNext() % 100u; }

bool CannotSee(const CActor& actor) {
  return actor.HasCondition(eConditionType::Blind) || actor.HasState(ActorState::Darkened);
}

bool ConfusedRandomTurn() { return Roll() < CEnemyController::kConfusedRandomStepRoll; }

}  // namespace controllersteps

namespace {

using controllersteps::CannotSee;
using controllersteps::ConfusedRandomTurn;
using controllersteps::Roll;

bool Has(const CActor& actor, eConditionType type) { return actor.HasCondition(type); }

// The conditions that replace the behaviour's own decision with a dice roll. The partner has its
// own test, which also counts Trip.
bool IsMindBent(const CActor& actor) {
  return Has(actor, eConditionType::Confusion) || Has(actor, eConditionType::Scapegoat);
}

}  // namespace

// Answers 1 to attack and 0 to move. The target search runs first in each case; the conditions
// then decide whether its result stands alone, is put to a roll, or may be overruled by the
// behaviour's own DecideAttack.
int CEnemyController::DecideAttack(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return 0;
  const bool decided = behaviour->FindTargetAndDecide();
  // The roll is drawn only when the search decided for an attack; a failed roll turns that attack
  // into a move.
  if (IsMindBent(*actor_)) return decided && Roll() >= kConfusedAttackRoll ? 1 : 0;
  if (Has(*actor_, eConditionType::Berserk) || Has(*actor_, eConditionType::Sealed)) return decided ? 1 : 0;
  const int own = behaviour->DecideAttack();
  // A negative answer means the behaviour has no opinion and the search result stands; 0 forces a
  // move and a positive value an attack.
  if (own >= 0) return own != 0 ? 1 : 0;
  return decided ? 1 : 0;
}

// A refused step (the actor is held) answers false: the turn cycle ends the
// actor's turn.
bool CEnemyController::Move(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return false;
  // An actor that cannot see steps at random without a roll; a confused one that can see rolls for
  // it and otherwise heads for its destination below.
  const bool randomStep = CannotSee(*actor_) || (IsMindBent(*actor_) && ConfusedRandomTurn());
  if (!randomStep && (IsMindBent(*actor_) || Has(*actor_, eConditionType::Berserk) ||
                      Has(*actor_, eConditionType::Sealed))) {
    return behaviour->MoveTowardDestination();
  }
  if (!randomStep) return behaviour->MoveStep();
  // With no random neighbour to step to, the turn falls back on the behaviour's ordinary step
  // instead of being lost.
  if (const CCell* step = behaviour->GetMoveAI().RandomNeighbourCell()) return behaviour->QueueStep(step);
  return behaviour->MoveStep();
}

bool CEnemyController::Attack(IActorImpl* behaviour) {
  if (!behaviour) return false;
  behaviour->ChooseSkill(false);
  return behaviour->PerformAttack();
}

void CEnemyController::OnEnterRoom(IActorImpl* behaviour, int) {
  if (behaviour) behaviour->ChooseWanderTarget();
}

void CEnemyController::OnLeaveRoom(IActorImpl* behaviour, int) {
  if (behaviour) behaviour->SetWanderCell(nullptr);
}

// Rebuilds the actor after its level or rank changed; both callers have checked actor_ by then.
// The hit points are filled after RecalcStatus because they copy the new maximum, and a dead actor
// keeps its hp_ so that a level change does not revive it. The attack methods are emptied before
// Setup, which would otherwise append a second set.
void CEnemyController::RefreshForLevel() {
  actor_->InitFromStatus(*actor_);
  actor_->RecalcStatus();
  if (actor_->IsAlive()) actor_->hp_ = std::max(actor_->maxHp_, 0);
  if (IActorImpl* behaviour = actor_->GetBehaviour()) {
    behaviour->ClearAttackMethods();
    behaviour->Setup();
  }
}

namespace {

// Every condition that is neither bad nor kept across floors goes.
void RemoveFleetingGoodConditions(CActor& actor) {
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (!actor.conditions_.IsActive(type)) continue;
    if (Condition::IsBadType(type) || Condition::IsFloorPersistent(type)) continue;
    actor.conditions_.Remove(type);
  }
}

}  // namespace

// Returns the level really set, after clamping: -3 gives 0. The partner's SetLevel returns
// experience instead.
int CEnemyController::SetLevel(int level) {
  if (!actor_) return 0;
  RemoveFleetingGoodConditions(*actor_);
  actor_->level_ = std::clamp(level, 0, kMaxActorLevel);
  RefreshForLevel();
  return actor_->level_;
}

// A new rank starts again at level 0. Both are set before RefreshForLevel, which rebuilds the
// status from them.
void CEnemyController::SetRank(int rank) {
  if (!actor_) return;
  actor_->SetRank(rank);
  actor_->level_ = 0;
  RemoveFleetingGoodConditions(*actor_);
  RefreshForLevel();
  actor_->SetTexture(actor_->textureId_);
}

// Unless a condition drives it, 1 here means standing still for the turn: Attack below then
// returns false without striking, except for an actor excluded as a target.
int CNpcController::DecideAttack(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return 0;
  if (IsMindBent(*actor_)) {
    const bool decided = behaviour->FindTargetAndDecide();
    return decided && Roll() >= CEnemyController::kConfusedAttackRoll ? 1 : 0;
  }
  if (Has(*actor_, eConditionType::Berserk)) return behaviour->FindTargetAndDecide() ? 1 : 0;
  // Drops any target left over, for instance from a turn spent berserk, before the peaceful
  // decision.
  behaviour->ForgetTarget(nullptr);
  if (actor_->IsExcludedAsTarget()) return behaviour->DecideAttack();
  const CDungeonMap* map = actor_->floorMap_;
  if (map && map->floorType_ == eFloorType::Stronghold) return 1;
  const CCell* cell = map ? map->GetCellAt(actor_->GetPoints()) : nullptr;
  // On a plain floor cell the actor sometimes waits; on another cell type, or with no cell, it
  // walks on.
  if (cell && cell->GetCellType() == eCellType::Floor) return Roll() < kWaitRoll ? 1 : 0;
  return 0;
}

bool CNpcController::Move(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return false;
  const bool mindBent = IsMindBent(*actor_);
  if (!mindBent && !Has(*actor_, eConditionType::Berserk) && actor_->IsExcludedAsTarget()) {
    return behaviour->MoveStep();
  }
  // The confusion roll is drawn only for a bent mind; other actors reaching this line, berserk or
  // not, take the step to their destination.
  const CCell* step = mindBent && ConfusedRandomTurn() ? behaviour->GetMoveAI().RandomNeighbourCell()
                                                        : behaviour->StepToDestination();
  return behaviour->QueueStep(step);  // no step: false, no fallback
}

bool CNpcController::Attack(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return false;
  if (IsMindBent(*actor_) || Has(*actor_, eConditionType::Berserk)) {
    behaviour->ChooseSkill(false);
    return behaviour->PerformAttack();
  }
  if (actor_->IsExcludedAsTarget()) return behaviour->PerformAttack();
  return false;
}

void CNpcController::OnEnterRoom(IActorImpl* behaviour, int) {
  if (behaviour) behaviour->ChooseWanderTarget();
}

void CNpcController::OnLeaveRoom(IActorImpl* behaviour, int) {
  if (behaviour) behaviour->SetWanderCell(nullptr);
}
