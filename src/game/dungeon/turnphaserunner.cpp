// The resolution steps: queues worked off in order, deaths checked after each.
#include "game/dungeon/turnphaserunner.h"

#include <algorithm>
#include <cstddef>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"

namespace {

// Settles what actions leave behind as a state machine that is called again until it reports an
// end. ResolveAll and ResolveAfterAction pick a step by step_, and Advance turns that step's
// answer into theirs. Most steps go through QueueStep, which takes one entry, plays the actions it
// caused and has ResolveDeathsAndGoal settle the deaths before the next entry. step_, subStep_ and
// deathSubStep_ are nested resume points, so a wait at the innermost level comes back to the same
// place. ResetTurnState rewinds them but keeps the queues, so entries collected in one phase can
// be resolved in a later one.
bool RunnerEntryAlive(const CActor* actor) { return actor && actor->IsAlive(); }
// Only the reacting actor is tested; record.other may be null or dead by the time the reaction
// runs.
bool RunnerEntryAlive(const ReactionRecord& record) { return RunnerEntryAlive(record.actor); }

// The trap item on the actor's cell; null for none.
CItem* TrapUnder(const CActor& actor, const CDungeonMap* floor) {
  const CCell* cell = floor ? floor->GetCellAt(actor.GetPoints()) : nullptr;
  IGameObj* obj = cell ? cell->GetObj(eGameObjType::Item) : nullptr;
  auto* item = static_cast<CItem*>(obj);
  return item && item->GetImpl() && item->GetImpl()->IsCategory(eItemCategory::Trap) ? item : nullptr;
}

// Every live actor's behaviour, in the actor list's order, is told the death
// records; one may take a record out (a revival), and its victim is then not
// dying. Then the conditions the remaining victims gave go. The victims' HP
// went when their deaths were registered.
void TellActorsOfDeaths(std::vector<DeadInfo>& deaths) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr || deaths.empty()) return;
  // A behaviour told may queue actions or forget others: walk a copy.
  std::vector<CActor*> listeners;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    if (!actor->IsReleased() && actor->IsAlive()) listeners.push_back(actor);
  }
  for (CActor* actor : listeners) {
    if (deaths.empty()) return;
    actor->OnActorsRemoved(deaths);
  }
  // Then what the victims that stay dead gave the others goes.
  std::vector<CActor*> victims;
  victims.reserve(deaths.size());
  for (const DeadInfo& death : deaths) victims.push_back(death.victim);
  for (CActor* actor : listeners) actor->conditions_.RemoveBySourceList(victims);
}

}  // namespace

void TurnPhaseRunner::ResetTurnState() {
  step_ = 0;
  subStep_ = 0;
  deathSubStep_ = 0;
  result_ = -1;
}

void TurnPhaseRunner::Reset() {
  ResetTurnState();
  acting_.clear();
  moved_.clear();
  trap_.clear();
  landform_.clear();
  reactions_.clear();
  deaths_.clear();
}

bool TurnPhaseRunner::IsInMovedQueue(const CActor* actor) const {
  return std::find(moved_.begin(), moved_.end(), actor) != moved_.end();
}

bool TurnPhaseRunner::AddActedActor(CActor* actor) {
  if (!actor) return false;
  // Appended on each call without a duplicate check, so an actor that moved twice is processed
  // twice. trap_ in contrast holds an actor at most once.
  moved_.push_back(actor);
  bool onTrap = false;
  if (!actor->HasCondition(eConditionType::Float) && TrapUnder(*actor, manager_.GetFloor())) {
    if (std::find(trap_.begin(), trap_.end(), actor) != trap_.end()) return false;
    trap_.push_back(actor);
    onTrap = true;
  }
  if (manager_.CheckLandformAt(actor)) {
    landform_.push_back(actor);
    return true;
  }
  return onTrap;
}

void TurnPhaseRunner::RegisterDeath(const DeadInfo& record) {
  if (!record.victim) return;
  // The first record for a handle wins: a later one for the same victim changes neither the list
  // nor its HP. HP already at or below 0 stays as it is.
  const int handle = record.victim->GetHandle();
  for (const DeadInfo& known : deaths_) {
    if (known.victim->GetHandle() == handle) return;
  }
  deaths_.push_back(record);
  if (record.victim->hp_ > 0) record.victim->hp_ = 0;
}

// subStep_ 0 pops until the trigger answers true, 1 plays the queued actions, 2 settles deaths.
// Done from the death check becomes Again so that the next entry is fetched; only an empty queue
// answers Done. With entries A (dead), B and C, A is dropped, B is triggered, played and checked,
// and C is touched only after that.
template <class Queue, class Trigger>
int TurnPhaseRunner::QueueStep(Queue& queue, Trigger&& trigger, float dt, bool trapStep) {
  switch (subStep_) {
    case 0:
      while (!queue.empty()) {
        // Copied because pop_front destroys the front element; the trigger may also append to this
        // queue while it runs.
        auto entry = queue.front();
        queue.pop_front();
        if (!RunnerEntryAlive(entry) || !trigger(entry)) continue;
        subStep_ = manager_.IsBusy() ? 1 : 2;
        return TurnResult::Again;
      }
      subStep_ = 0;
      return TurnResult::Done;
    case 1:
      if (!manager_.RunActions(dt)) return TurnResult::Wait;
      subStep_ = 2;
      [[fallthrough]];
    default: {
      const int deaths = ResolveDeathsAndGoal(dt);
      // subStep_ stays at 2, so the next call resumes the death check instead of triggering
      // another entry.
      if (deaths == TurnResult::Again || deaths == TurnResult::Wait) return deaths;
      subStep_ = 0;
      if (deaths == TurnResult::Done) {
        manager_.InvalidateMiniMap();
        if (!trapStep) return TurnResult::Again;
        // A pitfall or a warp trap ends the floor.
        const int outcome =
            manager_.CheckOutcomes({TurnResult::PrevFloor, TurnResult::NextDungeon, TurnResult::NextFloor});
        return outcome ? outcome : TurnResult::Again;
      }
      queue.clear();
      return deaths;
    }
  }
}

int TurnPhaseRunner::FinishActing(float dt) {
  return QueueStep(acting_, [this](CActor* actor) {
    manager_.ActorEndAction(*actor);
    return true;
  }, dt, false);
}

int TurnPhaseRunner::TriggerTraps(float dt) {
  return QueueStep(trap_, [this](CActor* actor) {
    // Looked up again because actions played since the actor was queued may have moved it or
    // removed the trap; the entry is then skipped.
    CItem* trap = TrapUnder(*actor, manager_.GetFloor());
    const TurnRules& rules = manager_.GetRules();
    return trap && rules.stepOnTrap && rules.stepOnTrap(*trap, *actor);
  }, dt, true);
}

int TurnPhaseRunner::TriggerLandforms(float dt) {
  return QueueStep(landform_, [this](CActor* actor) {
    const CDungeonMap* floor = manager_.GetFloor();
    const CCell* cell = floor ? floor->GetCellAt(actor->GetPoints()) : nullptr;
    IGameObj* landform = cell ? cell->GetObj(eGameObjType::Landform) : nullptr;
    const TurnRules& rules = manager_.GetRules();
    return landform && rules.affectByLandform && rules.affectByLandform(*landform, *actor);
  }, dt, false);
}

int TurnPhaseRunner::ProcessMovedActors(float dt) {
  return QueueStep(moved_, [this](CActor* actor) {
    const TurnRules& rules = manager_.GetRules();
    if (rules.updateCurrentRoom) rules.updateCurrentRoom(*actor);
    const CDungeonMap* floor = manager_.GetFloor();
    const CCell* left = floor ? floor->GetCellAt(actor->GetPrevPoints()) : nullptr;
    IGameObj* landform = left ? left->GetObj(eGameObjType::Landform) : nullptr;
    if (landform && rules.landformLeft) rules.landformLeft(*landform, *actor);
    if (rules.enterCell) rules.enterCell(*actor);
    return true;
  }, dt, false);
}

int TurnPhaseRunner::RunReactions(float dt) {
  return QueueStep(reactions_, [this](const ReactionRecord& record) {
    const TurnRules& rules = manager_.GetRules();
    return rules.runReaction && rules.runReaction(record);
  }, dt, false);
}

int TurnPhaseRunner::PlayerCellEvent(float dt) {
  if (subStep_ == 0) {
    CActor* player = manager_.GetPlayer();
    const TurnRules& rules = manager_.GetRules();
    if (manager_.IsPlayerMoved() && player && rules.triggerCellEvent) rules.triggerCellEvent(*player);
    // Set even when no event was triggered, so that frames spent waiting below cannot trigger it a
    // second time.
    subStep_ = 1;
  }
  if (!manager_.RunActions(dt)) return TurnResult::Wait;
  subStep_ = 0;
  manager_.InvalidateMiniMap();
  const int outcome = manager_.CheckOutcomes(
      {TurnResult::NextDungeon, TurnResult::Return, TurnResult::Teleport, TurnResult::GameClear});
  return outcome ? outcome : TurnResult::Done;
}

// With no death pending it answers Done at once, so the goal hook and the outcomes are looked at
// only after a pass that had deaths to settle.
int TurnPhaseRunner::ResolveDeathsAndGoal(float dt) {
  const TurnRules& rules = manager_.GetRules();
  switch (deathSubStep_) {
    case 0: {
      if (deaths_.empty()) return TurnResult::Done;
      CActor* player = manager_.GetPlayer();
      // By index: a death check may register further deaths (a boss that
      // refuses to die takes its followers with it), which are checked in
      // this same pass.
      for (size_t i = 0; i < deaths_.size();) {
        // A copy, since the hook may register more deaths and make the vector reallocate. With
        // records A and B, preventing A erases it and i stays 0, which now names B.
        const DeadInfo death = deaths_[i];
        const bool preventable = death.noRevival == 0;
        if (preventable && rules.preventDeath && rules.preventDeath(death)) {
          if (death.victim == player) manager_.ClearOthersActionPoints();
          deaths_.erase(deaths_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++i;
        }
      }
      if (CDungeonMap* floor = manager_.GetFloor()) {
        floor->ClearCellTurnBits();
        floor->ClearReservedMarks();
      }
      TellActorsOfDeaths(deaths_);
      if (rules.notifyDeaths) rules.notifyDeaths(deaths_);
      // One demise action for every victim of the action.
      if (!deaths_.empty() && rules.queueDemise) rules.queueDemise(deaths_);
      // Emptied before the demise action plays, so whatever is in the list afterwards is a new
      // death. The last sub-step then starts over from 0 instead of finishing.
      deaths_.clear();
      deathSubStep_ = manager_.IsBusy() ? 1 : 2;
      return TurnResult::Again;
    }
    case 1:
      if (!manager_.RunActions(dt)) return TurnResult::Wait;
      deathSubStep_ = 2;
      [[fallthrough]];
    default: {
      if (!deaths_.empty()) {
        deathSubStep_ = 0;
        return TurnResult::Again;
      }
      manager_.InvalidateMiniMap();
      const CDungeonMap* floor = manager_.GetFloor();
      // Called before the outcome check, so a flag the hook raises counts in this same pass.
      if (floor && !floor->bossIds_.empty() && rules.achievedGoal) rules.achievedGoal();
      if (const int outcome = manager_.CheckOutcomes({TurnResult::GameOver, TurnResult::GameClear})) return outcome;
      deathSubStep_ = 0;
      return TurnResult::Done;
    }
  }
}

// Again repeats the same step and Done moves to the next. In ResolveAll, Done at step 5 makes
// step_ 6, which is past lastStep, and the resolution finishes. An outcome is stored without
// clearing the queues.
int TurnPhaseRunner::Advance(int stepResult, int lastStep) {
  if (stepResult == TurnResult::Again) return 1;
  if (stepResult == TurnResult::Done) {
    if (++step_ > lastStep) {
      Finish();
      return 2;
    }
    return 1;
  }
  if (stepResult >= TurnResult::GameOver) {
    result_ = stepResult;
    return 2;
  }
  return 0;
}

// deaths_ is deliberately not among the cleared lists: a death still pending here is kept for the
// next resolution.
void TurnPhaseRunner::Finish() {
  acting_.clear();
  moved_.clear();
  trap_.clear();
  landform_.clear();
  reactions_.clear();
  // Ready for the next resolution of the same action.
  ResetTurnState();
  // Must follow ResetTurnState, which sets result_ back to -1.
  result_ = kCarryOn;
}

int TurnPhaseRunner::ResolveAll(float dt) {
  int stepResult = TurnResult::Done;
  switch (step_) {
    case 0: stepResult = ResolveDeathsAndGoal(dt); break;
    case 1: stepResult = TriggerTraps(dt); break;
    case 2: stepResult = TriggerLandforms(dt); break;
    case 3: stepResult = ProcessMovedActors(dt); break;
    case 4: stepResult = RunReactions(dt); break;
    default: stepResult = FinishActing(dt); break;
  }
  return Advance(stepResult, 5);
}

// Differs from ResolveAll in that acting actors finish first and the player's cell event comes
// last. Reactions have no step here, and Finish discards those still queued.
int TurnPhaseRunner::ResolveAfterAction(float dt) {
  int stepResult = TurnResult::Done;
  switch (step_) {
    case 0: stepResult = FinishActing(dt); break;
    case 1: stepResult = TriggerTraps(dt); break;
    case 2: stepResult = TriggerLandforms(dt); break;
    case 3: stepResult = ProcessMovedActors(dt); break;
    default: stepResult = PlayerCellEvent(dt); break;
  }
  return Advance(stepResult, 4);
}
