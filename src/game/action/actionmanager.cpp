#include "game/action/actionmanager.h"

#include <algorithm>
#include <utility>

#include "game/command/runningfloor.h"

namespace {

// Deletes the actions front to back.
template <class Container>
void DeleteInOrder(Container& actions) {
  Container taken = std::move(actions);
  actions.clear();
  for (auto& action : taken) action.reset();
}

}  // namespace

CActionManager::~CActionManager() { Clear(); }

ActionAdded CActionManager::Add(std::unique_ptr<CAction> action) {
  if (!action) return ActionAdded::Refused;
  action->SetMap(RunningFloorMap());
  if (const std::optional<ActionAdded> merged = MergeCellMove(action)) return *merged;
  CAction* added = action.get();
  queue_.push_back(std::move(action));
  if (added->Start()) return ActionAdded::Queued;
  const ActionAdded outcome = added->IsShown() ? ActionAdded::Refused : ActionAdded::AppliedUnseen;
  // Start may have queued further actions: look the finished one up.
  auto it = std::find_if(queue_.begin(), queue_.end(), [added](const Owned& queued) { return queued.get() == added; });
  if (it != queue_.end()) queue_.erase(it);
  return outcome;
}

std::optional<ActionAdded> CActionManager::MergeCellMove(std::unique_ptr<CAction>& action) {
  if (queue_.empty()) return std::nullopt;
  CAction* newest = queue_.back().get();
  if (!newest || newest->GetActor() != action->GetActor()) return std::nullopt;
  if (newest->GetType() != eActionType::CellMove || action->GetType() != eActionType::CellMove) return std::nullopt;
  auto* into = dynamic_cast<ICellMoveMerge*>(newest);
  auto* from = dynamic_cast<ICellMoveMerge*>(action.get());
  if (!into || !from) return std::nullopt;
  // A move without a path has no step to hand over; it goes the ordinary way.
  const auto cell = from->GetLastPathCell();
  if (!cell) return std::nullopt;
  const bool appended = into->AppendStep(*cell);
  action.reset();
  return appended ? ActionAdded::Queued : ActionAdded::Refused;
}

bool CActionManager::AddConcurrentAction(std::unique_ptr<CAction> action) {
  if (!action) return false;
  action->SetMap(RunningFloorMap());
  if (!action->Start()) return false;
  CAction* added = action.get();
  pendingConcurrent_.push_back(std::move(action));
  added->Begin();
  return true;
}

bool CActionManager::IsLastQueuedParallel() const { return !queue_.empty() && queue_.back()->IsParallel(); }

void CActionManager::RemoveActions(int actorHandleId) { RemoveQueued(actorHandleId, nullptr); }

void CActionManager::RemoveActions(int actorHandleId, eActionType type) { RemoveQueued(actorHandleId, &type); }

void CActionManager::RemoveQueued(int actorHandleId, const eActionType* type) {
  for (auto it = queue_.begin(); it != queue_.end();) {
    const CAction& action = **it;
    if (action.GetActorHandleId() == actorHandleId && (!type || action.GetType() == *type)) {
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
}

void CActionManager::Draw() {
  for (const Owned& action : concurrent_) {
    if (action->IsRunning()) action->Draw();
  }
  for (const Owned& action : batch_) {
    if (action->IsRunning()) action->Draw();
  }
}

void CActionManager::Clear() {
  DeleteInOrder(concurrent_);
  DeleteInOrder(pendingConcurrent_);
  DeleteInOrder(batch_);
  DeleteInOrder(queue_);
}

void CActionManager::FormBatch() {
  // The front action always; then every parallel one behind it.
  do {
    batch_.push_back(std::move(queue_.front()));
    queue_.pop_front();
  } while (!queue_.empty() && queue_.front()->IsParallel());
}

bool CActionManager::Update(float dt) {
  const bool concurrentDone = UpdateConcurrent(dt);
  if (!batchRunning_) {
    if (queue_.empty()) return concurrentDone;
    FormBatch();
    // Begin may queue further actions; the batch itself does not change.
    for (size_t i = 0; i < batch_.size(); ++i) batch_[i]->Begin();
    batchRunning_ = true;
  }
  size_t finished = 0;
  for (size_t i = 0; i < batch_.size(); ++i) {
    CAction& action = *batch_[i];
    if (!action.IsRunning()) {
      ++finished;
    } else if (action.Update(dt)) {
      action.End();
      ++finished;
    }
  }
  if (finished != batch_.size()) return false;
  DeleteInOrder(batch_);
  batchRunning_ = false;
  return concurrentDone && queue_.empty() && pendingConcurrent_.empty();
}

void CActionManager::TakePendingConcurrent() {
  if (pendingConcurrent_.empty()) return;
  // Taken first: an action added while these are moved waits for the next take.
  std::vector<Owned> pending = std::move(pendingConcurrent_);
  pendingConcurrent_.clear();
  for (Owned& action : pending) concurrent_.push_back(std::move(action));
}

bool CActionManager::UpdateConcurrent(float dt) {
  TakePendingConcurrent();
  // By index: actions added during the walk go to the end of the list and
  // are walked later in this same pass.
  size_t i = 0;
  while (i < concurrent_.size()) {
    CAction& action = *concurrent_[i];
    if (action.IsRunning() && action.Update(dt)) {
      action.End();
      concurrent_.erase(concurrent_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
    TakePendingConcurrent();
  }
  return concurrent_.empty();
}
