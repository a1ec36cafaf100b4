#include "game/command/commandcontroller.h"

#include <algorithm>

CCommandController::~CCommandController() = default;

void CCommandController::Push(std::unique_ptr<ICommand> step) {
  if (step) steps_.push_back(std::move(step));
}

void CCommandController::Clear() {
  // Steps of a group still running would dangle in the active list.
  active_.clear();
  steps_.clear();
  cursor_ = 0;
}

void CCommandController::Start() {
  if (state_ != Finished) return;
  state_ = Started;
  cursor_ = 0;
}

void CCommandController::BeginGroup() {
  while (cursor_ < steps_.size()) {
    ICommand* step = steps_[cursor_].get();
    step->OnStart();
    active_.push_back(step);
    ++cursor_;
    if (step->IsBlocking()) break;
  }
  state_ = Running;
}

void CCommandController::UpdateGroup(float dt) {
  // Index walk: a step's call may push further steps onto this controller,
  // which moves the step array but never the active list.
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    ICommand* step = active_[i];
    if (step->Update(dt)) {
      step->OnFinish();
    } else {
      active_[kept++] = step;
    }
  }
  active_.resize(kept);
}

void CCommandController::Update(float dt) {
  bool secondGroupStarted = false;
  for (;;) {
    switch (state_) {
      case Finished:
        return;
      case Started:
        cursor_ = 0;
        state_ = StartGroup;
        continue;
      case NextGroup:
        secondGroupStarted = true;
        state_ = StartGroup;
        [[fallthrough]];
      case StartGroup:
        BeginGroup();
        [[fallthrough]];
      case Running:
        break;
    }
    UpdateGroup(dt);
    if (!active_.empty()) return;
    if (cursor_ >= steps_.size()) {
      state_ = Finished;
      return;
    }
    if (secondGroupStarted) return;
    state_ = NextGroup;
  }
}
