// The turn manager's shared parts: the cursor walks, the action points, the
// actors' turn processing and the frame loop over the phases (the phases
// themselves are in turnphases.cpp).
#include "game/dungeon/turnmanager.h"

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"

// Steps the floor's turn by running the current phase and reading its integer answer: 0 to 5 names
// the next phase, Again runs the same phase once more, 8 to 16 ends the cycle with an outcome, and
// other values wait for the next frame. The phases share phase_, step_ and the two cursors, which
// the list walks here move from actor to actor. An actor's processing goes first to a callback in
// rules_, and to its controller when that callback is empty. ResetForFloor must bind a floor and
// the action manager first; without them the helpers answer as if idle.
uint32_t OutcomeFlagOf(int code) {
  // Code 8 gives bit 0 (1), 10 gives 4 and 16 gives 256. The range check also keeps the shift
  // count from going negative for codes such as Wait.
  return code >= TurnResult::GameOver && code <= TurnResult::Teleport ? 1u << (code - TurnResult::GameOver) : 0u;
}

TurnManager::TurnManager() : runner_(*this) {
  // The callback reads turn_ when it is called, so the queue follows later changes of the counter.
  messages_.SetTurnSource([this] { return turn_; });
}

CActor* TurnManager::GetPlayer() const { return floor_ ? floor_->GetViewer() : nullptr; }

bool TurnManager::IsTimeStopped() const {
  // A set rule replaces the floor flag entirely; the two are not combined.
  if (rules_.timeStopped) return rules_.timeStopped();
  return (GetFloorFlags() & FloorFlagTimeStopped) != 0;
}

bool TurnManager::IsBusy() const {
  const CActionManager* actions = actions_;
  return actions && (actions->GetQueueSize() > 0 || actions->GetBatchSize() > 0 || actions->GetConcurrentCount() > 0 ||
                     actions->GetPendingConcurrentCount() > 0);
}

bool TurnManager::RunActions(float dt) {
  if (!actions_) return true;
  // The manager is cleared only once Update reports the end, so a phase that gets false must call
  // again next frame.
  if (!actions_->Update(dt)) return false;
  actions_->Clear();
  return true;
}

void TurnManager::InvalidateMiniMap() const {
  if (floor_) floor_->InvalidateMiniMap();
}

IActorController* TurnManager::ControllerOf(CActor& actor) const {
  return rules_.controllerOf ? rules_.controllerOf(actor) : actor.GetController();
}

int TurnManager::DecideAttack(CActor& actor) const {
  IActorController* controller = ControllerOf(actor);
  return controller ? controller->DecideAttack(actor.GetBehaviour()) : 0;
}

bool TurnManager::Move(CActor& actor) const {
  IActorController* controller = ControllerOf(actor);
  return controller && controller->Move(actor.GetBehaviour());
}

bool TurnManager::Attack(CActor& actor) const {
  IActorController* controller = ControllerOf(actor);
  return controller && controller->Attack(actor.GetBehaviour());
}

bool TurnManager::UpdateInput(CActor& actor, float dt) const {
  IActorController* controller = ControllerOf(actor);
  return controller && controller->UpdateInput(actor.GetBehaviour(), dt);
}

void TurnManager::ActorTurnStart(CActor& actor) {
  // The rule stands in for the controller call rather than adding to it; an actor with neither is
  // passed over.
  if (rules_.turnStart) rules_.turnStart(actor);
  else if (IActorController* controller = ControllerOf(actor)) controller->OnPhaseStart(actor.GetBehaviour());
}

void TurnManager::ActorTurnEnd(CActor& actor) {
  if (rules_.turnEnd) rules_.turnEnd(actor);
  else if (IActorController* controller = ControllerOf(actor)) controller->OnPhaseEnd(actor.GetBehaviour());
}

void TurnManager::ActorBeginAction(CActor& actor) {
  if (rules_.beginAction) rules_.beginAction(actor);
  else if (IActorController* controller = ControllerOf(actor)) controller->OnTurnBegin(actor.GetBehaviour());
}

void TurnManager::ActorEndAction(CActor& actor) {
  if (rules_.endAction) rules_.endAction(actor);
  else if (IActorController* controller = ControllerOf(actor)) controller->OnTurnEnd(actor.GetBehaviour());
}

void TurnManager::ResetForFloor(CDungeonMap* floor) {
  actions_ = CActionManager::GetInstance();
  floor_ = floor;
  cursor_ = nullptr;
  nextCursor_ = nullptr;
  turn_ = 0;
  phase_ = TurnPhase::TurnStart;
  // -1 means that no phase has handed over yet on this floor.
  previousPhase_ = -1;
  step_ = 0;
  freshTurn_ = true;
  playerMoved_ = false;
  runner_.Reset();
}

void TurnManager::Unbind() {
  actions_ = nullptr;
  floor_ = nullptr;
  cursor_ = nullptr;
  nextCursor_ = nullptr;
  runner_.Reset();
  messages_.Clear();
}

void TurnManager::NotifyFloorChange(int oldFloor, int newFloor) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!objects) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    static_cast<CActor*>(obj)->OnFloorChange(oldFloor, newFloor, turn_);
  }
}

void TurnManager::ClearOthersActionPoints() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!objects) return;
  const CActor* player = GetPlayer();
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    // An actor with less than one whole action keeps its partial gauge.
    if (obj != player && obj->GetActionCount() >= 1) obj->ClearActionPoints();
  }
}

bool TurnManager::Qualifies(const CActor* actor, int n) const {
  // The comparison is strict: n = 0 asks for at least one action left, n = 1 for at least two.
  return actor && !actor->IsReleased() && !(actor->objFlags_ & GameObjFlags::Inactive) && actor->GetActionCount() > n &&
         actor->IsAlive();
}

CActor* TurnManager::NextInList(CActor* from) const {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!objects) return nullptr;
  // A released actor has left the list: its walk starts again at the head.
  if (!from || from->IsReleased()) return static_cast<CActor*>(objects->GetList(eGameObjType::Actor).head);
  ObjectList::Iterator it{from};
  ++it;
  return static_cast<CActor*>(*it);
}

CActor* TurnManager::NextActorWithActions(CActor* from, bool skipFrom, int n) {
  // This early return leaves nextCursor_ as it was; only a search through the list sets it.
  if (!skipFrom && Qualifies(from, n)) return from;
  CActor* x = NextInList(from);
  while (x && !Qualifies(x, n)) x = NextInList(x);
  if (!x) {
    nextCursor_ = nullptr;
    return nullptr;
  }
  // Looks one actor further ahead. With A holding 0 actions, B 1 and C 2, a walk from null with n
  // = 0 returns B and leaves C in nextCursor_.
  CActor* y = NextInList(x);
  while (y && !Qualifies(y, n)) y = NextInList(y);
  nextCursor_ = y;
  return x;
}

CActor* TurnManager::NextLiveActor(CActor* from, int n) {
  // The search begins behind `from` and, unlike NextActorWithActions, does not touch nextCursor_.
  CActor* x = NextInList(from);
  while (x && !Qualifies(x, n)) x = NextInList(x);
  return x;
}

IGameObj* TurnManager::CheckLandformAt(CActor* actor) {
  if (!actor || !floor_) return nullptr;
  const CCell* cell = floor_->GetCellAt(actor->GetPoints());
  IGameObj* landform = cell ? cell->GetObj(eGameObjType::Landform) : nullptr;
  if (!landform) return nullptr;
  const bool triggers = !rules_.landformTriggersAt || rules_.landformTriggersAt(*landform, *cell);
  // Floating helps only against a landform the rule says does not trigger; without that rule every
  // landform triggers.
  if (!triggers && actor->HasCondition(eConditionType::Float)) return nullptr;
  if (IsTimeStopped()) return nullptr;
  const bool orb = rules_.wearsAvoidanceOrb ? rules_.wearsAvoidanceOrb(*actor)
                                            : actor->FindEquipOrb(static_cast<int>(eOrbType::DisregardGround));
  if (orb) {
    // Without a satiety maximum the ratio counts as 0.
    const int maxSatiety = actor->maxSatiety_;
    // The percentage of draws that ignore the landform: 50 when starving, 75 at half satiety (50 +
    // 50 * 50 / 100), 100 when full. Multiplying before dividing keeps the integer ratio from
    // dropping to 0.
    const int threshold = 50 + (maxSatiety > 0 ? 50 * actor->satiety_ / maxSatiety : 0);
    // A random number is drawn only for an orb wearer who got past all earlier checks, so other
    // actors do not shift the random sequence.
    if (static_cast<int>((rules_.randomDraw ? rules_.randomDraw() : GameRandom::Instance().nextUInt32()) % 100) < threshold) return nullptr;
  }
  return landform;
}

int TurnManager::CheckOutcomes(std::initializer_list<int> codes) const {
  const uint32_t outcome = GetOutcome();
  // The caller's order is the priority: with NextFloor and GameOver both set, the list {NextFloor,
  // GameOver} answers 10.
  for (int code : codes) {
    if (outcome & OutcomeFlagOf(code)) return code;
  }
  return 0;
}

int TurnManager::RunPhase(float dt) {
  switch (phase_) {
    case TurnPhase::TurnStart: return TurnStartPhase(dt);
    case TurnPhase::Player: return PlayerPhase(dt);
    case TurnPhase::FastActors: return FastActorsPhase(dt);
    case TurnPhase::EnemyPlanning: return EnemyPlanningPhase(dt);
    case TurnPhase::EnemyAction: return EnemyActionPhase(dt);
    default: return TurnEndPhase(dt);
  }
}

int TurnManager::Update(float dt) {
  for (;;) {
    const int result = RunPhase(dt);
    // step_ is kept, so the phase goes on from the step it has reached within the same frame.
    if (result == TurnResult::Again) continue;
    // Leaves before phase_ and step_ change; NextFloor (10) is reported as 2.
    if (result >= TurnResult::GameOver && result <= TurnResult::Teleport) return result - TurnResult::GameOver;
    // Wait (-1) and a stray Done (7) both end the frame here, with the phase and step kept for the
    // next call.
    if (result < 0 || result > TurnPhase::TurnEnd) {
      freshTurn_ = false;
      return -1;
    }
    previousPhase_ = phase_;
    phase_ = result;
    // Steps are counted per phase, so the new one must begin at 0. The loop then runs it at once
    // with the same dt, and several phases can pass in one frame.
    step_ = 0;
  }
}
