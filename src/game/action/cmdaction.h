#pragma once
// CCmdAction<T>: the one-off action through which a skill, trap, landform,
// condition, the shop or a menu plays a command sequence of its own. Start
// clears the sequence and hands it to the owner's step-building function with
// the context; the function pushes steps (or does its work at once) and
// answers false when nothing is to be shown, which discards the action. The
// action then runs until its sequence has finished. Main thread only.
//
// The step-building function is a free function or a member function of T,
// called with (owner, sequence, context). The owner and the context are not
// owned; Context is the caller's record (often the target).
#include <functional>
#include <utility>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"

template <class T, class Context = void>
class CCmdAction : public ActAction {
 public:
  using BuildSteps = std::function<bool(T* owner, CCommandController& sequence, Context* context)>;

  CCmdAction(Context* context, T* owner, BuildSteps buildSteps)
      : context_(context), owner_(owner), buildSteps_(std::move(buildSteps)) {}

  eActionType GetType() const override { return eActionType::CmdAction; }
  bool Start() override {
    sequence_.Clear();
    return buildSteps_ && buildSteps_(owner_, sequence_, context_);
  }
  void Begin() override {
    ActAction::Begin();
    sequence_.Start();
  }
  bool Update(float dt) override {
    sequence_.Update(dt);
    return sequence_.IsFinished();
  }

  Context* GetContext() const { return context_; }
  T* GetOwner() const { return owner_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  Context* context_;
  T* owner_;
  BuildSteps buildSteps_;
  CCommandController sequence_;
};
