#pragma once
// CActionManager: the one queue through which every game action of a dungeon
// floor passes. An action is started as it is added and then run a batch at a
// time, frame by frame: a batch is the front action of the queue with every
// parallel action (the moves) queued right behind it; it begins and gets its
// first Update in one frame, and the next batch forms in the frame after it
// has finished. Beside the queue run the concurrent actions, freely and
// independently of the batches.
//
// The turn cycle calls Update once a frame and resolves the turn only when it
// answers true (nothing left anywhere), then calls Clear; the floor drawing
// calls Draw. The running dungeon makes the manager while it builds its parts
// and destroys it at its teardown. Every action added gets the running floor
// (RunningFloorMap; null outside a floor). Main thread only.
//
// The manager owns every action it is handed, also when the call answers
// false (the action is then already deleted). Actions removed or cleared are
// deleted without End.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/system/singleton.h"
#include "game/action/action.h"

// What became of an action handed to the manager.
enum class ActionAdded {
  Queued,         // it plays from the queue (a merged cell move too)
  AppliedUnseen,  // it did its work unseen in Start and is gone
  Refused,        // Start refused it (or it was null): nothing happened
};

class CActionManager {
 public:
  static CActionManager* GetInstance() { return Orrin::System::singleton<CActionManager>::getInstance(); }
  static CActionManager* FindInstance() { return Orrin::System::singleton<CActionManager>::findInstance(); }
  // Deletes every action and the manager; without a manager it does nothing.
  static void DestroyInstance() { Orrin::System::singleton<CActionManager>::destroyInstance(); }

  ~CActionManager();
  CActionManager(const CActionManager&) = delete;
  CActionManager& operator=(const CActionManager&) = delete;

  // Queues the action and starts it. A cell move of the actor whose cell
  // move is newest in the queue is merged into that one instead (not started;
  // Queued, or Refused when that move refuses the step).
  ActionAdded Add(std::unique_ptr<CAction> action);
  // Add for callers that only ask whether the action plays: false when it
  // is gone (refused or applied unseen).
  bool AddAction(std::unique_ptr<CAction> action) { return Add(std::move(action)) == ActionAdded::Queued; }
  // Starts an action that runs beside the queue; it begins at once and is
  // updated from the next Update on. False when Start refuses it.
  bool AddConcurrentAction(std::unique_ptr<CAction> action);
  // Whether the newest queued action is parallel (false for an empty queue):
  // tells the player's turn whether its last queued action was a move.
  bool IsLastQueuedParallel() const;
  // Deletes the queued actions of one actor, of every type or of one;
  // the batch and the concurrent actions stay.
  void RemoveActions(int actorHandleId);
  void RemoveActions(int actorHandleId, eActionType type);
  // Draws the running concurrent actions, then the running batch actions.
  void Draw();
  // Deletes every action: concurrent, pending concurrent, batch, then the
  // queue front to back.
  void Clear();
  // One frame; true when nothing is left to run (queue, batch and both
  // concurrent lists empty).
  bool Update(float dt);

  size_t GetQueueSize() const { return queue_.size(); }
  const CAction* GetQueued(size_t index) const { return queue_[index].get(); }
  size_t GetBatchSize() const { return batch_.size(); }
  const CAction* GetBatchAction(size_t index) const { return batch_[index].get(); }
  bool IsBatchRunning() const { return batchRunning_; }
  // Concurrent actions that run, and those added since the last walk.
  size_t GetConcurrentCount() const { return concurrent_.size(); }
  size_t GetPendingConcurrentCount() const { return pendingConcurrent_.size(); }

 private:
  friend class Orrin::System::singleton<CActionManager>;
  CActionManager() = default;

  // Merges the action into the newest queued one when both are cell moves of
  // one actor (the action is then deleted): Queued, or Refused when the
  // newest move refuses the step. None when there is nothing to merge into.
  std::optional<ActionAdded> MergeCellMove(std::unique_ptr<CAction>& action);
  void RemoveQueued(int actorHandleId, const eActionType* type);
  void FormBatch();
  // Advances the concurrent actions; true when none is left.
  bool UpdateConcurrent(float dt);
  void TakePendingConcurrent();

  using Owned = std::unique_ptr<CAction>;
  bool batchRunning_ = false;
  std::deque<Owned> queue_;               // oldest at the front
  std::vector<Owned> batch_;              // the running batch, in queue order
  std::vector<Owned> pendingConcurrent_;  // added, not yet walked
  std::vector<Owned> concurrent_;         // in the order they were added
};
