// The attack action runs its method's protocol inside Start: a refused
// method never executes, an unseen one has acted when Start answers and
// leaves no action, a shown one tells the viewer at once and plays the
// sequence its method filled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "support/frame_step.h"

namespace {

using orrin::test::kFrame;

// A method that writes each protocol call to a journal and answers as told.
// Shown, Execute queues its effect as a deferred call; unseen, it applies the
// effect at once.
class JournalMethod : public CAttackMethod {
 public:
  int16_t GetSkillId() const override { return 0; }
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override {
    CAttackMethod::Prepare(user, target, sequence);
    journal.push_back("Prepare");
  }
  bool CanExecute() override {
    journal.push_back(std::string("CanExecute counter=") + (counter_ ? "1" : "0"));
    return executable;
  }
  bool IsVisible() const override {
    journal.push_back("IsVisible");
    return visible;
  }
  void Execute() override {
    journal.push_back(std::string("Execute shown=") + (shown_ ? "1" : "0"));
    if (shown_) {
      PushCall(MakeDelegator(this, &JournalMethod::Apply), 0.0f);
    } else {
      Apply();
    }
  }
  void Apply() { ++applied; }

  bool executable = true;
  bool visible = true;
  int applied = 0;
  mutable std::vector<std::string> journal;
};

class AttackActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    DelayedMessageQueue& queue = TurnManager::getInstance()->GetMessages();
    queue.SetFinder([this](int32_t handle) -> IGameObj* {
      for (IGameObj* obj : {static_cast<IGameObj*>(&viewer), static_cast<IGameObj*>(&user)}) {
        if (obj->GetHandle() == handle) return obj;
      }
      return nullptr;
    });
    queue.SetReceiver([this](IGameObj* obj, const DelayedMessage& m) { received.push_back({obj, m.kind, m.argument}); });
    map.SetViewer(&viewer);
    method.map_ = &map;  // no running floor here: the viewer is found on the method's map
  }
  void TearDown() override {
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
  }

  struct Received {
    IGameObj* to;
    int kind;
    int32_t argument;
    bool operator==(const Received&) const = default;
  };
  CDungeonMap map;
  CActor viewer;
  CActor user;
  CActor target;
  JournalMethod method;
  std::vector<Received> received;
};

TEST_F(AttackActionTest, IsASequentialAttackOfItsUser) {
  CAttackAction action(&user, &target, &method);
  EXPECT_EQ(action.GetType(), eActionType::Attack);
  EXPECT_FALSE(action.IsParallel());
  EXPECT_EQ(action.GetActor(), &user);
  EXPECT_EQ(action.GetActorHandleId(), user.GetHandle());
  EXPECT_EQ(action.GetTarget(), &target);
  EXPECT_EQ(action.GetMethod(), &method);
  EXPECT_FALSE(action.IsCounter());
  EXPECT_FALSE(action.IsRunning());
}

TEST_F(AttackActionTest, StartRunsTheProtocolByTheMethodsAnswers) {
  struct Case {
    const char* name;
    bool executable;
    bool visible;
    bool counter;
    bool kept;                       // AddAction's answer
    std::vector<std::string> calls;  // the method's journal after Start
    int appliedAtStart;              // effects applied inside Start
    size_t messages;                 // to the viewer, at once
  };
  const Case cases[] = {
      {"refused: never executes, no message", false, true, false, false, {"Prepare", "CanExecute counter=0"}, 0, 0},
      {"refused counter", false, false, true, false, {"Prepare", "CanExecute counter=1"}, 0, 0},
      {"unseen: acts inside Start, leaves no action",
       true, false, false, false,
       {"Prepare", "CanExecute counter=0", "IsVisible", "Execute shown=0"}, 1, 0},
      {"shown: tells the viewer, effects wait for the sequence",
       true, true, false, true,
       {"Prepare", "CanExecute counter=0", "IsVisible", "Execute shown=1"}, 0, 1},
      {"shown counter", true, true, true, true,
       {"Prepare", "CanExecute counter=1", "IsVisible", "Execute shown=1"}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    method.journal.clear();
    method.applied = 0;
    method.executable = c.executable;
    method.visible = c.visible;
    received.clear();
    auto action = std::make_unique<CAttackAction>(&user, &target, &method);
    action->SetCounter(c.counter);
    CAttackAction* raw = action.get();
    CActionManager* manager = CActionManager::GetInstance();
    EXPECT_EQ(manager->AddAction(std::move(action)), c.kept);
    EXPECT_EQ(method.journal, c.calls);
    EXPECT_EQ(method.applied, c.appliedAtStart);
    EXPECT_EQ(method.counter_, c.counter);
    ASSERT_EQ(received.size(), c.messages);
    if (c.messages > 0) {
      EXPECT_EQ(received[0], (Received{&viewer, kFloorMessageKind, static_cast<int32_t>(eFloorMessage::WalkSpeed)}));
    }
    if (c.kept) {
      EXPECT_EQ(method.user_, &user);
      EXPECT_EQ(method.target_, &target);
      EXPECT_EQ(method.sequence_, &raw->GetSequence());
      EXPECT_TRUE(method.shown_);
      EXPECT_TRUE(raw->IsShown());
    }
    // Whatever was kept plays out within a frame; nothing else runs.
    EXPECT_TRUE(manager->Update(kFrame));
    EXPECT_EQ(method.applied, c.executable ? 1 : 0);
    EXPECT_EQ(received.size(), c.messages);
  }
}

TEST_F(AttackActionTest, ShownWithoutAViewerPostsNothing) {
  map.SetViewer(nullptr);
  EXPECT_TRUE(CActionManager::GetInstance()->AddAction(std::make_unique<CAttackAction>(&user, &target, &method)));
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(CActionManager::GetInstance()->Update(kFrame));
  EXPECT_EQ(method.applied, 1);
}

TEST_F(AttackActionTest, WithoutAMethodNothingStarts) {
  CAttackAction action(&user, &target, nullptr);
  EXPECT_FALSE(action.Start());
  EXPECT_TRUE(received.empty());
}

}  // namespace
