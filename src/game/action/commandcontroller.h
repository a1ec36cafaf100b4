#pragma once
// CCommandController: the ordered steps of one action's presentation and the
// frame-by-frame runner of them. Steps are pushed in order and run in groups:
// a group is every step from the next unstarted one up to and including the
// first blocking one (or to the last step). All steps of a group start in the
// same frame, in push order, and are updated side by side until the last of
// them has finished; then the next group starts in that same frame, unless a
// group has already started in this Update, in which case it waits for the
// next one (the very first Update after Start may start two groups).
//
// An owner clears, pushes, then starts; it updates once a frame until
// IsFinished. Every action with a presentation owns one. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/action/command.h"

class CCommandController {
 public:
  enum State : int32_t {
    Started = 0,     // started, waiting for its first Update
    NextGroup = 1,   // a group has finished, the next one may start
    StartGroup = 2,  // starting a group
    Running = 3,     // updating the active group
    Finished = 255,  // finished, or never started
  };

  CCommandController() = default;
  virtual ~CCommandController();
  CCommandController(const CCommandController&) = delete;
  CCommandController& operator=(const CCommandController&) = delete;

  // Appends a step; the controller owns it from then on. A null step is
  // ignored.
  void Push(std::unique_ptr<ICommand> step);
  // Makes a step of type T in place, appends it and hands back a pointer the
  // caller may use to finish setting it up before the sequence starts.
  template <typename T, typename... Args>
  T* Emplace(Args&&... args) {
    auto step = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = step.get();
    Push(std::move(step));
    return raw;
  }

  // Deletes every step and rewinds; the state does not change. Owners clear
  // only while the controller is finished (or was never started).
  void Clear();
  // From Finished only: start again from the first step. While a sequence
  // runs it does nothing.
  void Start();
  bool IsFinished() const { return state_ == Finished; }
  // One frame of the sequence.
  void Update(float dt);

  State GetState() const { return state_; }
  size_t GetStepCount() const { return steps_.size(); }
  const ICommand* GetStep(size_t index) const { return steps_[index].get(); }
  // The index of the next step to start.
  size_t GetCursor() const { return cursor_; }
  // The steps of the running group that have not finished yet, in start order.
  const std::vector<ICommand*>& GetActive() const { return active_; }

 private:
  // Starts the steps from the cursor to the first blocking one.
  void BeginGroup();
  // Updates the active steps once; the finished ones leave the list.
  void UpdateGroup(float dt);

  State state_ = Finished;
  std::vector<std::unique_ptr<ICommand>> steps_;
  std::vector<ICommand*> active_;  // not owned
  size_t cursor_ = 0;
};
