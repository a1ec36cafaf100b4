// The six phases of a turn. Each answers -1 (wait for the next frame), 0..5
// (switch phase), 6 (run again at once) or an outcome code 8..16.
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"

namespace {

using namespace TurnResult;

// Plays a turn as six resumable phases, each a switch on step_ that needs step_ to be 0 on entry.
// Control passes from the turn's start to the player, who may alternate with fast actors, then to
// enemy planning, enemy actions and the turn's end, which leads back to the start. Within a phase,
// actions are queued, RunActions plays them, Resolve lets runner_ settle the consequences, and
// CheckOutcomes looks for a reason to break off. cursor_ holds the actor in hand between calls;
// the fast-actor and planning phases start from wherever the phase before left it.
CActor* ActorListHead() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects ? static_cast<CActor*>(objects->GetList(eGameObjType::Actor).head) : nullptr;
}

}  // namespace

// Maps the runner's 0 and 1 to Wait and Again, and its 2 to Done for kCarryOn or to the outcome
// code itself. Callers take Done as leave to go on and return anything else unchanged.
int TurnManager::Resolve(bool full, float dt) {
  const int resolved = full ? runner_.ResolveAll(dt) : runner_.ResolveAfterAction(dt);
  if (resolved == 0) return Wait;
  if (resolved == 1) return Again;
  const int result = runner_.GetResult();
  return result == TurnPhaseRunner::kCarryOn ? Done : result;
}

// Shared by the start and the end of a turn, which both reserve steps 1 and 2 for it and continue
// at 3. Step 1 processes actors until one queues actions; step 2 plays them with cursor_ still on
// that actor, and only then moves on. Each actor's actions thus end before the next actor is
// processed.
int TurnManager::WalkActors(void (TurnManager::*process)(CActor&), float dt, bool refreshMiniMap) {
  if (step_ == 2) {
    if (!RunActions(dt)) return Wait;
    if (refreshMiniMap) InvalidateMiniMap();
    cursor_ = cursor_ ? NextInList(cursor_) : nullptr;
    step_ = 1;
    return Again;
  }
  while (cursor_) {
    if (cursor_->IsAlive()) {
      (this->*process)(*cursor_);
      if (IsBusy()) {
        step_ = 2;
        return Again;
      }
    }
    cursor_ = NextInList(cursor_);
  }
  step_ = 3;
  return Again;
}

// The actor may have died or been released by its own action, in which case the walk cannot
// continue from it and goes on from nextCursor_. If that one is unusable too, the next live actor
// after it is taken, and a null nextCursor_ ends the walk.
void TurnManager::AdvanceCursorAfterAction(int n, bool skip) {
  if (cursor_ && cursor_->IsAlive() && !cursor_->IsReleased()) {
    cursor_ = NextActorWithActions(cursor_, skip, n);
    return;
  }
  const bool nextUsable = !nextCursor_ || (nextCursor_->IsAlive() && !nextCursor_->IsReleased());
  cursor_ = nextUsable ? nextCursor_ : NextLiveActor(nextCursor_, n);
  nextCursor_ = NextLiveActor(cursor_, n);
}

int TurnManager::TurnStartPhase(float dt) {
  // A give-up is acted on wherever a suspension is: a menu that a cell event
  // opened confirms it without spending the player's turn.
  if (const int outcome = CheckOutcomes({GameOver, NextDungeon, Teleport, Suspend, GiveUp})) return outcome;
  switch (step_) {
    case 0: {
      freshTurn_ = true;
      playerMoved_ = false;
      runner_.ResetTurnState();
      const bool stopped = IsTimeStopped();
      // Whole actions are taken from each listed actor, dead and inactive ones included, before
      // the tests below decide who gains points. While time is stopped only the player gains any.
      for (CActor* actor = ActorListHead(); actor; actor = NextInList(actor)) {
        // Whole actions left unspent do not carry over.
        while (actor->GetActionGauge() >= 100) actor->ConsumeAction();
        const bool excluded = (actor->conditions_.GetFlags() & ConditionSetFlag::Incapacitated) != 0;
        if (excluded || !actor->IsAlive() || (actor->objFlags_ & GameObjFlags::Inactive)) continue;
        if (stopped && actor->category_ != eActorCategory::Player) continue;
        actor->AddActionPoints(actor->GetSpeed());
      }
      cursor_ = ActorListHead();
      step_ = 1;
      [[fallthrough]];
    }
    case 1:
    case 2:
      return WalkActors(&TurnManager::ActorTurnStart, dt, false);
    default: {
      const int resolved = Resolve(true, dt);
      return resolved == Done ? TurnPhase::Player : resolved;
    }
  }
}

int TurnManager::PlayerPhase(float dt) {
  CActor* player = GetPlayer();
  const bool stopped = IsTimeStopped();
  if (!player) {
    cursor_ = NextActorWithActions(nullptr, true, 0);
    return TurnPhase::EnemyPlanning;
  }
  switch (step_) {
    case 0:
      if (player->GetActionCount() == 0 && !stopped) {
        cursor_ = NextActorWithActions(ActorListHead(), true, 0);
        return TurnPhase::EnemyPlanning;
      }
      if (player->HasCondition(eConditionType::Berserk)) {
        // He decides with the others.
        cursor_ = player;
        return TurnPhase::EnemyPlanning;
      }
      // Done once per action: step 1 is re-entered on each frame that waits for input and must not
      // begin the action again.
      ActorBeginAction(*player);
      runner_.ResetTurnState();
      step_ = 1;
      [[fallthrough]];
    case 1: {
      if (player->GetActionGauge() > 0 && !UpdateInput(*player, dt)) return Wait;
      // Checked before ConsumeAction, so suspending or giving up from a menu leaves the action
      // unspent.
      if (const int outcome = CheckOutcomes({Suspend, GiveUp})) return outcome;
      if (!stopped) player->ConsumeAction();
      runner_.AddActingActor(player);
      const bool busy = IsBusy();
      // Whether he moved is read from the last queued action: a parallel one counts as a move.
      playerMoved_ = actions_ && actions_->IsLastQueuedParallel();
      if (playerMoved_) runner_.AddActedActor(player);
      if (player->GetActionCount() == 0 && !stopped) {
        if (!busy) {
          step_ = 4;
          return Again;
        }
        // Only his last action gets here. Returning skips RunActions and Resolve, so he stays in
        // the runner's acting and moved queues until planning ends. With an action left, the move
        // is played out in step 2 instead.
        if (playerMoved_) {
          // His move stays queued and plays with the enemies' moves.
          if (rules_.updateCurrentRoom) rules_.updateCurrentRoom(*player);
          cursor_ = NextActorWithActions(ActorListHead(), true, 0);
          return TurnPhase::EnemyPlanning;
        }
      }
      if (!busy) {
        step_ = 4;
        return Again;
      }
      step_ = 2;
      [[fallthrough]];
    }
    case 2:
      if (!RunActions(dt)) return Wait;
      // A move goes through step 3 to ResolveAfterAction, which ends with the cell event; another
      // action goes through step 4 to ResolveAll, which runs the reactions. Both begin on the next
      // frame.
      if (playerMoved_) {
        step_ = 3;
      } else {
        step_ = 4;
        if (runner_.IsInMovedQueue(player)) playerMoved_ = true;
      }
      return Wait;
    case 3:
    case 4: {
      const bool afterMove = step_ == 3;
      if (const int resolved = Resolve(!afterMove, dt); resolved != Done) return resolved;
      // The list after a move lacks GameClear because PlayerCellEvent, the last step of that
      // resolution, has already asked for it.
      const int outcome = afterMove
                              ? CheckOutcomes({NextFloor, PrevFloor, NextDungeon, Return, Suspend, GiveUp})
                              : CheckOutcomes({NextFloor, PrevFloor, NextDungeon, Return, GameClear, Suspend, GiveUp});
      if (outcome) return outcome;
      step_ = 5;
      return Again;
    }
    default:
      if (stopped) {
        // Time stands still: the player acts again.
        step_ = 0;
        return Wait;
      }
      if (player->GetActionCount() == 0) {
        cursor_ = NextActorWithActions(ActorListHead(), true, 0);
        return TurnPhase::EnemyPlanning;
      }
      cursor_ = NextActorWithActions(ActorListHead(), true, 1);
      return TurnPhase::FastActors;
  }
}

int TurnManager::FastActorsPhase(float dt) {
  switch (step_) {
    case 0:
      for (;;) {
        if (!cursor_) {
          const CActor* player = GetPlayer();
          return player && player->GetActionCount() > 0 ? TurnPhase::Player : TurnPhase::EnemyPlanning;
        }
        // Only the answer 1 is acted on; otherwise the cursor moves on with the action unspent. An
        // Attack that returns false has still cost its action.
        if (DecideAttack(*cursor_) == 1) {
          cursor_->ConsumeAction();
          ActorBeginAction(*cursor_);
          runner_.ResetTurnState();
          if (Attack(*cursor_)) {
            runner_.AddActingActor(cursor_);
            step_ = IsBusy() ? 1 : 2;
            return Again;
          }
        }
        cursor_ = NextActorWithActions(cursor_, true, 1);
      }
    case 1:
      if (!RunActions(dt)) return Wait;
      step_ = 2;
      [[fallthrough]];
    default: {
      if (const int resolved = Resolve(true, dt); resolved != Done) return resolved;
      if (const int outcome = CheckOutcomes({NextFloor, PrevFloor, Return})) return outcome;
      step_ = 0;
      AdvanceCursorAfterAction(1, true);
      return Again;
    }
  }
}

int TurnManager::EnemyPlanningPhase(float dt) {
  switch (step_) {
    case 0:
      // Reset would not do here: it also empties the queues, which may already hold the player's
      // unplayed move.
      runner_.ResetTurnState();
      for (;;) {
        if (!cursor_) {
          if (!IsBusy()) return TurnPhase::EnemyAction;
          break;
        }
        if (DecideAttack(*cursor_) != 0) {
          // It attacks or waits: phase 4 asks it.
          cursor_ = NextActorWithActions(cursor_, true, 0);
          continue;
        }
        cursor_->ConsumeAction();
        ActorBeginAction(*cursor_);
        // An enemy that meant to move but could not loses all its remaining points, so the action
        // phase will not ask it again this turn.
        if (!Move(*cursor_)) {
          cursor_->ClearActionPoints();
          cursor_ = NextActorWithActions(cursor_, true, 0);
          continue;
        }
        runner_.AddActingActor(cursor_);
        // Asked while the move is only queued, so the trap and landform checks use the cell the
        // actor's points name at planning time.
        if (runner_.AddActedActor(cursor_)) {
          // A trap or landform under it ends its turn.
          cursor_->ClearActionPoints();
          cursor_ = NextActorWithActions(cursor_, true, 0);
        } else {
          // A fast actor plans its second move now.
          cursor_ = NextActorWithActions(cursor_, false, 0);
        }
      }
      step_ = 1;
      [[fallthrough]];
    case 1:
      if (!RunActions(dt)) return Wait;
      InvalidateMiniMap();
      step_ = 2;
      [[fallthrough]];
    default: {
      if (const int resolved = Resolve(false, dt); resolved != Done) return resolved;
      if (const int outcome = CheckOutcomes({NextFloor, PrevFloor, Return, Suspend, GiveUp, GameClear})) return outcome;
      return TurnPhase::EnemyAction;
    }
  }
}

int TurnManager::EnemyActionPhase(float dt) {
  switch (step_) {
    case 0:
      playerMoved_ = false;
      cursor_ = NextActorWithActions(ActorListHead(), false, 0);
      step_ = 1;
      [[fallthrough]];
    case 1:
      for (;;) {
        if (!cursor_) return TurnPhase::TurnEnd;
        cursor_->ConsumeAction();
        ActorBeginAction(*cursor_);
        runner_.ResetTurnState();
        // The action is already spent when Attack returns false, so the loop gets nearer its end
        // even if the same actor comes up again.
        if (Attack(*cursor_)) break;
        cursor_ = NextActorWithActions(cursor_, false, 0);
      }
      runner_.AddActingActor(cursor_);
      step_ = IsBusy() ? 2 : 3;
      return Again;
    case 2:
      if (!RunActions(dt)) return Wait;
      step_ = 3;
      // An enemy's action may have pushed or warped him.
      if (!playerMoved_ && runner_.IsInMovedQueue(GetPlayer())) playerMoved_ = true;
      return Wait;
    default: {
      if (const int resolved = Resolve(true, dt); resolved != Done) return resolved;
      if (const int outcome = CheckOutcomes({NextFloor, PrevFloor, Return})) return outcome;
      step_ = 1;
      // With skip false the same actor may be chosen again, so a fast enemy can use up its actions
      // before the next one acts.
      AdvanceCursorAfterAction(0, false);
      return Again;
    }
  }
}

int TurnManager::TurnEndPhase(float dt) {
  switch (step_) {
    case 0:
      cursor_ = ActorListHead();
      step_ = 1;
      // Every turn spans at least one frame.
      if (freshTurn_) return Wait;
      [[fallthrough]];
    case 1:
    case 2:
      return WalkActors(&TurnManager::ActorTurnEnd, dt, true);
    case 3: {
      if (CGameObjManager* objects = CGameObjManager::FindInstance(); objects && rules_.landformTurnUpdate) {
        // A landform's update may add or release landforms: walk a copy.
        std::vector<IGameObj*> landforms;
        landforms.reserve(static_cast<size_t>(objects->GetList(eGameObjType::Landform).count));
        for (IGameObj* landform : objects->GetList(eGameObjType::Landform)) landforms.push_back(landform);
        for (IGameObj* landform : landforms) rules_.landformTurnUpdate(*landform);
      }
      step_ = IsBusy() ? 4 : 5;
      return Again;
    }
    case 4:
      if (!RunActions(dt)) return Wait;
      step_ = 5;
      [[fallthrough]];
    case 5: {
      // Settles what the actor walk and the landform updates caused before the turn is counted.
      if (const int resolved = Resolve(true, dt); resolved != Done) return resolved;
      InvalidateMiniMap();
      step_ = 6;
      return Again;
    }
    case 6:
      ++turn_;
      // Only the stored count is cut to 16 bits: at turn 65537 the hook receives 1, while
      // spawnWandering later gets turn_ in full.
      if (floor_ && floor_->floorType_ != eFloorType::Stronghold && rules_.storeTurnCount) {
        rules_.storeTurnCount(static_cast<uint16_t>(turn_));
      }
      runner_.ResetTurnState();
      // Delivered messages may queue actions or cause deaths of their own, hence the second round
      // of playing and resolving in steps 7 and 8.
      messages_.DeliverDue();
      step_ = IsBusy() ? 7 : 8;
      return Again;
    case 7:
      if (!RunActions(dt)) return Wait;
      step_ = 8;
      [[fallthrough]];
    case 8: {
      if (const int resolved = Resolve(true, dt); resolved != Done) return resolved;
      if (const int outcome = CheckOutcomes({NextFloor, PrevFloor, NextDungeon})) return outcome;
      step_ = 9;
      return Again;
    }
    default:
      // Destruction waits until the last resolution is done, because the runner's queues hold
      // plain actor pointers and Finish has emptied them by now. Doing it earlier could leave a
      // queue pointing at a destroyed actor.
      if (CGameObjManager* objects = CGameObjManager::FindInstance()) objects->DestroyReleased(&messages_);
      if (rules_.spawnWandering) rules_.spawnWandering(turn_);
      return TurnPhase::TurnStart;
  }
}
