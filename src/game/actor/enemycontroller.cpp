// The enemy and non-player controllers: the common decision and movement of
// the behaviour, bent by the actor's conditions; and the steps the
// controllers share.
#include <algorithm>

#include "game/action/actionmanager.h"
#include "game/action/cellmoveaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/controllersteps.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"

namespace controllersteps {

uint32_t Roll() { return AiRandomNext() % 100u; }

bool CannotSee(const CActor& actor) {
  return actor.HasCondition(eConditionType::Blind) || actor.HasState(ActorState::Darkened);
}

CCell* StepToDestination(IActorImpl& behaviour) {
  return behaviour.GetMoveAI().StepToward(behaviour.GetMoveDestination());
}

CCell* ConfusedStep(IActorImpl& behaviour) {
  if (Roll() < CEnemyController::kConfusedRandomStepRoll) return behaviour.GetMoveAI().RandomNeighbourCell();
  return StepToDestination(behaviour);
}

bool QueueStep(CActor* actor, const CCell* step) {
  CActionManager::GetInstance()->AddAction(std::make_unique<CCellMoveAction>(actor, step->GetPoint()));
  return true;
}

}  // namespace controllersteps

namespace {

using controllersteps::CannotSee;
using controllersteps::ConfusedStep;
using controllersteps::QueueStep;
using controllersteps::Roll;
using controllersteps::StepToDestination;

bool Has(const CActor& actor, eConditionType type) { return actor.HasCondition(type); }

bool IsMindBent(const CActor& actor) {
  return Has(actor, eConditionType::Confusion) || Has(actor, eConditionType::Scapegoat);
}

}  // namespace

int CEnemyController::DecideAttack(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return 0;
  const bool decided = behaviour->FindTargetAndDecide();
  if (IsMindBent(*actor_)) return decided && Roll() >= kConfusedAttackRoll ? 1 : 0;
  if (Has(*actor_, eConditionType::Berserk) || Has(*actor_, eConditionType::Sealed)) return decided ? 1 : 0;
  const int own = behaviour->DecideAttack();
  if (own >= 0) return own != 0 ? 1 : 0;
  return decided ? 1 : 0;
}

bool CEnemyController::Move(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return false;
  CCell* step = nullptr;
  if (CannotSee(*actor_)) {
    step = behaviour->GetMoveAI().RandomNeighbourCell();
  } else if (IsMindBent(*actor_)) {
    step = ConfusedStep(*behaviour);
  } else if (Has(*actor_, eConditionType::Berserk) || Has(*actor_, eConditionType::Sealed)) {
    step = StepToDestination(*behaviour);
  } else {
    return behaviour->MoveStep();
  }
  if (!step) return behaviour->MoveStep();
  return QueueStep(actor_, step);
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

int CEnemyController::SetLevel(int level) {
  if (!actor_) return 0;
  RemoveFleetingGoodConditions(*actor_);
  actor_->level_ = std::clamp(level, 0, kMaxActorLevel);
  RefreshForLevel();
  return actor_->level_;
}

void CEnemyController::SetRank(int rank) {
  if (!actor_) return;
  actor_->SetRank(rank);
  actor_->level_ = 0;
  RemoveFleetingGoodConditions(*actor_);
  RefreshForLevel();
  actor_->SetTexture(actor_->textureId_);
}

int CNpcController::DecideAttack(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return 0;
  if (IsMindBent(*actor_)) {
    const bool decided = behaviour->FindTargetAndDecide();
    return decided && Roll() >= CEnemyController::kConfusedAttackRoll ? 1 : 0;
  }
  if (Has(*actor_, eConditionType::Berserk)) return behaviour->FindTargetAndDecide() ? 1 : 0;
  behaviour->ForgetTarget(nullptr);
  if (actor_->IsExcludedAsTarget()) return behaviour->DecideAttack();
  const CDungeonMap* map = actor_->floorMap_;
  if (map && map->floorType_ == eFloorType::Stronghold) return 1;
  const CCell* cell = map ? map->GetCellAt(actor_->GetPoints()) : nullptr;
  if (cell && cell->GetCellType() == eCellType::Floor) return Roll() < kWaitRoll ? 1 : 0;
  return 0;
}

bool CNpcController::Move(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return false;
  CCell* step = nullptr;
  if (IsMindBent(*actor_)) {
    step = ConfusedStep(*behaviour);
  } else if (Has(*actor_, eConditionType::Berserk)) {
    step = StepToDestination(*behaviour);
  } else if (actor_->IsExcludedAsTarget()) {
    return behaviour->MoveStep();
  } else {
    step = StepToDestination(*behaviour);
  }
  if (!step) return false;
  return QueueStep(actor_, step);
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
