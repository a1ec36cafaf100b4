// The one-off command-sequence action: its step-building function is called
// with owner, sequence and context in either binding form; false discards the
// action; the action runs until its sequence has finished, through the
// manager, with the deferred calls reached on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/deferredcall.h"
#include "support/frame_step.h"

namespace {

using orrin::test::kFrame;

// A step that finishes on its n-th Update and counts its deletion.
class CountedStep : public ICommand {
 public:
  CountedStep(int frames, bool blocking, int* deleted) : frames_(frames), blocking_(blocking), deleted_(deleted) {}
  ~CountedStep() override {
    if (deleted_) ++*deleted_;
  }
  eCommandType GetType() const override { return eCommandType::Wait; }
  bool IsBlocking() const override { return blocking_; }
  bool Update(float) override { return ++updates_ >= frames_; }

 private:
  int frames_;
  bool blocking_;
  int* deleted_;
  int updates_ = 0;
};

struct NamedTarget {
  std::string name;
};

// An owner that builds a sequence of `blockingFrames` then a recorded call.
struct Owner {
  int blockingFrames = 0;
  bool answer = true;
  int deletedSteps = 0;
  std::vector<std::string> calls;
  Owner* seenOwner = nullptr;
  NamedTarget* seenContext = nullptr;

  bool Build(CCommandController& sequence, NamedTarget* target) {
    seenOwner = this;
    seenContext = target;
    if (blockingFrames > 0) sequence.Push(std::make_unique<CountedStep>(blockingFrames, true, &deletedSteps));
    sequence.Push(std::make_unique<CCmdCallFunction>(MakeDelegator(this, &Owner::Record, target->name), 0.0f));
    return answer;
  }
  void Record(const std::string& what) { calls.push_back(what); }
};

bool BuildFree(Owner* owner, CCommandController& sequence, NamedTarget* target) { return owner->Build(sequence, target); }

using OwnerAction = CCmdAction<Owner, NamedTarget>;

class CmdActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CActionManager::DestroyInstance();
    manager = CActionManager::GetInstance();
  }
  void TearDown() override { CActionManager::DestroyInstance(); }
  CActionManager* manager = nullptr;
};

TEST_F(CmdActionTest, BuildsWithOwnerSequenceAndContextInBothBindingForms) {
  struct Case {
    const char* name;
    OwnerAction::BuildSteps build;
  } cases[] = {
      {"member function", &Owner::Build},
      {"free function", &BuildFree},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Owner owner;
    NamedTarget target{"hit"};
    auto action = std::make_unique<OwnerAction>(&target, &owner, test.build);
    EXPECT_EQ(action->GetType(), eActionType::CmdAction);
    EXPECT_FALSE(action->IsParallel());
    EXPECT_EQ(action->GetActorHandleId(), -1);
    EXPECT_EQ(action->GetActor(), nullptr);
    ASSERT_TRUE(manager->AddAction(std::move(action)));
    EXPECT_EQ(owner.seenOwner, &owner);
    EXPECT_EQ(owner.seenContext, &target);
    EXPECT_TRUE(owner.calls.empty());  // nothing runs before the batch begins
    EXPECT_TRUE(manager->Update(kFrame));
    EXPECT_EQ(owner.calls, std::vector<std::string>{"hit"});
  }
}

TEST_F(CmdActionTest, RunsUntilItsSequenceHasFinished) {
  // A blocking step of 3 frames, then the call: the call runs in the frame the
  // step finishes (the next group starts in that Update) and the action ends.
  Owner owner;
  owner.blockingFrames = 3;
  NamedTarget target{"late"};
  ASSERT_TRUE(manager->AddAction(std::make_unique<OwnerAction>(&target, &owner, &Owner::Build)));
  EXPECT_FALSE(manager->Update(kFrame));
  EXPECT_FALSE(manager->Update(kFrame));
  EXPECT_TRUE(owner.calls.empty());
  EXPECT_TRUE(manager->Update(kFrame));
  EXPECT_EQ(owner.calls, std::vector<std::string>{"late"});
  EXPECT_EQ(owner.deletedSteps, 1);
}

TEST_F(CmdActionTest, EmptySequenceFinishesOnItsFirstUpdate) {
  Owner owner;
  auto empty = [](Owner*, CCommandController&, NamedTarget*) { return true; };
  OwnerAction action(nullptr, &owner, empty);
  ASSERT_TRUE(action.Start());
  action.Begin();
  EXPECT_TRUE(action.IsRunning());
  EXPECT_TRUE(action.Update(kFrame));
}

TEST_F(CmdActionTest, RefusedOrUnboundBuildDiscardsTheAction) {
  Owner owner;
  owner.answer = false;
  owner.blockingFrames = 2;
  NamedTarget target{"never"};
  EXPECT_FALSE(manager->AddAction(std::make_unique<OwnerAction>(&target, &owner, &Owner::Build)));
  EXPECT_EQ(owner.deletedSteps, 1);  // the steps went with the action
  EXPECT_FALSE(manager->AddAction(std::make_unique<OwnerAction>(&target, &owner, nullptr)));
  EXPECT_TRUE(manager->Update(kFrame));
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(CmdActionTest, StartBuildsAFreshSequence) {
  Owner owner;
  owner.blockingFrames = 1;
  NamedTarget target{"once"};
  OwnerAction action(&target, &owner, &Owner::Build);
  ASSERT_TRUE(action.Start());
  ASSERT_TRUE(action.Start());
  EXPECT_EQ(action.GetSequence().GetStepCount(), 2u);
  EXPECT_EQ(owner.deletedSteps, 1);
}

}  // namespace
