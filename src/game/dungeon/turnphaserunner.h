#pragma once
// TurnPhaseRunner: the resolution of what actions leave behind. While actions
// run, the rules queue the actors that acted, moved, stand on a trap or on a
// reacting landform, the reactions due and the deaths; after the actions the
// turn manager works the queues off in a fixed order, each step queuing more
// actions and waiting for them, with the deaths checked after every step.
//
// ResolveAll and ResolveAfterAction answer 0 (wait for the next frame), 1
// (call again at once) or 2 (finished: GetResult is kCarryOn or an outcome
// code 8..16 of the turn manager). Part of TurnManager; main thread only.
#include <cstdint>
#include <deque>
#include <vector>

#include "game/dungeon/turnrules.h"

class CActionManager;
class CDungeonMap;
class TurnManager;

class TurnPhaseRunner {
 public:
  static constexpr int32_t kCarryOn = 7;

  explicit TurnPhaseRunner(TurnManager& manager) : manager_(manager) {}

  int ResolveAll(float dt);
  int ResolveAfterAction(float dt);

  // Appends to the moved queue and notes a trap or reacting landform under
  // the actor; true when it now stands on one it was newly queued for.
  bool AddActedActor(CActor* actor);
  void AddActingActor(CActor* actor) { acting_.push_back(actor); }
  void QueueReaction(const ReactionRecord& record) { reactions_.push_back(record); }
  // Drops the pending reactions (a revival starts the victim's slate clean).
  void ClearReactions() { reactions_.clear(); }
  // One record per victim; the victim's HP becomes 0.
  void RegisterDeath(const DeadInfo& record);

  // Step, sub-steps 0 and no result: before each action and at turn start.
  void ResetTurnState();
  // ResetTurnState and every queue emptied.
  void Reset();

  int32_t GetResult() const { return result_; }
  bool IsInMovedQueue(const CActor* actor) const;
  const std::deque<CActor*>& GetMovedQueue() const { return moved_; }
  const std::deque<CActor*>& GetTrapQueue() const { return trap_; }
  const std::deque<CActor*>& GetLandformQueue() const { return landform_; }
  const std::vector<DeadInfo>& GetDeaths() const { return deaths_; }
  const std::deque<ReactionRecord>& GetReactions() const { return reactions_; }

 private:
  // Step results: -1 wait, 6 again at once, 7 step done, 8..16 outcome.
  int FinishActing(float dt);
  int TriggerTraps(float dt);
  int TriggerLandforms(float dt);
  int ProcessMovedActors(float dt);
  int RunReactions(float dt);
  int PlayerCellEvent(float dt);
  int ResolveDeathsAndGoal(float dt);
  // The shared pattern of the queue steps: pop until an entry yields work,
  // run its actions, check deaths. `trapStep` adds the trap step's outcomes.
  template <class Queue, class Trigger>
  int QueueStep(Queue& queue, Trigger&& trigger, float dt, bool trapStep);
  // One resolution step's answer turned into the resolution's.
  int Advance(int stepResult, int lastStep);
  void Finish();

  TurnManager& manager_;
  int32_t step_ = 0;
  int32_t subStep_ = 0;
  int32_t deathSubStep_ = 0;
  int32_t result_ = -1;
  std::deque<CActor*> acting_;
  std::deque<CActor*> moved_;
  std::deque<CActor*> trap_;
  std::deque<CActor*> landform_;
  std::deque<ReactionRecord> reactions_;
  std::vector<DeadInfo> deaths_;
};
