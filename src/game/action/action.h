#pragma once
// CAction: one game action of a dungeon floor (a move, an attack, an item
// used, a death, a level-up, a one-off skill sequence...). Whoever decides it
// makes it and hands it to the action manager, which stamps the floor map into
// it, calls Start at once, Begin when its batch starts, Update once a frame
// until it answers true, then End, and deletes it. Main thread only.
//
// Two bases decide how actions are batched: an ActAction never joins the
// batch of the action queued before it, a MoveAction does, so the moves of
// several actors play together.
#include <cstdint>
#include <optional>

#include "game/action/actiontype.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonMap;

class CAction {
 public:
  CAction() = default;
  virtual ~CAction() = default;
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;

  virtual eActionType GetType() const { return eActionType::None; }
  // Once, when the action is added: prepares it, usually fills its command
  // sequence. False: the action is not wanted and the manager deletes it
  // unplayed; either it was refused, or it played unseen, applied its rule
  // here and cleared the shown flag to say so.
  virtual bool Start() = 0;
  // When the action's batch starts (at once for a concurrent action).
  virtual void Begin() { running_ = true; }
  // One frame; true when the action has finished.
  virtual bool Update(float dt) = 0;
  // Once, after Update answered true.
  virtual void End() { running_ = false; }
  // Each frame while running.
  virtual void Draw() {}
  // True: the action joins the batch of the action queued before it.
  virtual bool IsParallel() const = 0;

  // The floor the action plays on; null until the manager has taken the
  // action, and outside a dungeon.
  CDungeonMap* GetMap() const { return map_; }
  void SetMap(CDungeonMap* map) { map_ = map; }
  // The acting object's handle (-1 when the action has none) and the acting
  // actor (null when none).
  int32_t GetActorHandleId() const { return actorHandleId_; }
  CActor* GetActor() const { return actor_; }
  // Set by Begin, cleared by End. The manager updates and draws only running
  // actions, and counts a batch action that is not running as finished.
  bool IsRunning() const { return running_; }
  // Whether the player sees the action; kinds that can play unseen set it in
  // Start.
  bool IsShown() const { return shown_; }

 protected:
  // An action of an actor: its handle and pointer (none for null).
  explicit CAction(CActor* actor);

  CDungeonMap* map_ = nullptr;
  int32_t actorHandleId_ = -1;
  CActor* actor_ = nullptr;
  bool running_ = false;
  bool shown_ = true;
};

// A sequential action: it starts a batch of its own.
class ActAction : public CAction {
 public:
  using CAction::CAction;
  bool IsParallel() const override { return false; }
};

// A parallel action: it joins the batch of the action queued before it.
class MoveAction : public CAction {
 public:
  using CAction::CAction;
  bool IsParallel() const override { return true; }
};

// What the manager asks of a cell move (eActionType::CellMove) when an
// actor's next move is queued right behind its previous one: the later move
// gives up its last path cell, which the earlier move appends to its path
// (taking the step at once), and the later move is dropped unstarted.
class ICellMoveMerge {
 public:
  virtual ~ICellMoveMerge() = default;
  // The last cell of the move's path; none for an empty path.
  virtual std::optional<Orrin::Primitive::QzPoint> GetLastPathCell() const = 0;
  // False: the step is refused and the path stays as it was.
  virtual bool AppendStep(const Orrin::Primitive::QzPoint& cell) = 0;
};
