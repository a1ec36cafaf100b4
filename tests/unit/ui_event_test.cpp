// UI events: who may receive them, broadcasts down the tree, requests up the
// ancestor chain, key lists and type ids.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/uievent.h"
#include "game/ui/uitree.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;

// Logs every event it is offered; consumes those whose type id it is told to.
class Listener : public UIObject {
 public:
  // The log pointer is kept, not copied, so the vector must outlive the node. Passing shown as
  // false makes a node that starts out inactive, as the last test here needs.
  Listener(std::string name, std::vector<std::string>* log, bool shown = true)
      : UIObject(0, shown), name_(std::move(name)), log_(log) {}
  // The name is logged before the hook and the verdict, so the log shows who was offered an event,
  // consumed or not. The hook runs inside delivery and may change the tree while the event is
  // still travelling. With consumes at 0 the node declines whatever it is offered.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    log_->push_back(name_);
    if (onEvent) onEvent(*event);
    return consumes != 0 && event->GetTypeId() == consumes;
  }
  void Update(float) override { log_->push_back(name_ + ":Update"); }
  void Start() override { log_->push_back(name_ + ":Start"); }
  uint32_t consumes = 0;
  std::function<void(const UIEvent&)> onEvent;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

std::shared_ptr<UIEvent> keyDown(const std::vector<int32_t>* keys) { return std::make_shared<EvtVKeyDown>(keys); }

TEST(UIEventTest, TypeIdsAreTheHashOfTheTypeName) {
  // The order matters: the checks below take indices 0 and 1 as the messages that also go to
  // inactive nodes, and 2 to 5 as the virtual key events.
  const UIEvent* events[] = {new EvtCloseRequestMsg(1, -1), new EvtSetFocusMsg(nullptr, nullptr, 0),
                             new EvtVKeyDown(nullptr), new EvtVKeyUp(nullptr), new EvtVKeyPress(nullptr),
                             new EvtVKeyRepeat(nullptr)};
  const char* names[] = {"EvtCloseRequestMsg", "EvtSetFocusMsg", "EvtVKeyDown",
                         "EvtVKeyUp",          "EvtVKeyPress",   "EvtVKeyRepeat"};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(events[i]->GetTypeName(), names[i]);
    EXPECT_EQ(events[i]->GetTypeId(), HashFnv1String(names[i]));
    EXPECT_EQ(IsVirtualKeyEvent(*events[i]), i >= 2);
    EXPECT_EQ(events[i]->GetDeliveryFlags(), i < 2 ? UIEvent::DeliverToInactive : 0);
    delete events[i];
  }
}

TEST(UIEventTest, HasKeySearchesTheAscendingList) {
  const std::vector<int32_t> empty;
  const std::vector<int32_t> one{28};
  const std::vector<int32_t> several{24, 28, 29, 38};
  EXPECT_FALSE(EvtVKeyDown(&empty).HasKey(28));
  EXPECT_TRUE(EvtVKeyDown(&one).HasKey(28));
  EXPECT_FALSE(EvtVKeyDown(&one).HasKey(29));
  // 27 and 29 lie on either side of the single key 28; further down, 25 falls inside the range of
  // the longer list but between two of its keys.
  EXPECT_FALSE(EvtVKeyDown(&one).HasKey(27));
  for (int32_t k : several) EXPECT_TRUE(EvtVKeyDown(&several).HasKey(k));
  EXPECT_FALSE(EvtVKeyDown(&several).HasKey(25));
  EXPECT_FALSE(EvtVKeyDown(nullptr).HasKey(24));
}

struct EventTree {
  // Declared before the tree, so it is destroyed after it; the nodes keep a pointer to this
  // vector.
  std::vector<std::string> log;
  UITree tree;
  Listener* root;
  Listener* a;
  Listener* a1;
  Listener* b;
  Listener* b1;
  // root(a(a1) b(b1)): b inactive with an active child.
  EventTree() {
    root = new Listener("root", &log);
    a = new Listener("a", &log);
    a1 = new Listener("a1", &log);
    b = new Listener("b", &log);
    b1 = new Listener("b1", &log);
    // b is attached before a, yet the expected logs name a first: a broadcast takes the child
    // added last first and finishes its subtree before the next sibling.
    root->AddChild(b);
    b->AddChild(b1);
    root->AddChild(a);
    a->AddChild(a1);
    tree.SetRoot(root);
    b->Deactivate();
    // This update takes the nodes past their fresh state, in which key events would not reach
    // them. It also logs Start and Update calls, hence the clear that follows.
    tree.Update(0.0f);
    log.clear();
  }
};

TEST(UIEventTest, UnconsumedBroadcastReachesEachEligibleNodeOnce) {
  EventTree t;
  t.root->BroadcastEvent(std::make_shared<EvtCloseRequestMsg>(0, 0));  // enters inactive subtrees
  EXPECT_EQ(t.log, (std::vector<std::string>{"root", "a", "a1", "b", "b1"}));
  t.log.clear();
  const std::vector<int32_t> keys{28};
  t.root->BroadcastEvent(keyDown(&keys));  // skips the inactive b with b1
  EXPECT_EQ(t.log, (std::vector<std::string>{"root", "a", "a1"}));
  t.log.clear();
  // Once a consumes the event the walk ends, so a1, which was offered the same key a moment ago,
  // does not get it.
  t.a->consumes = EvtVKeyDown::kTypeId;
  t.root->BroadcastEvent(keyDown(&keys));
  EXPECT_EQ(t.log, (std::vector<std::string>{"root", "a"}));
}

TEST(UIEventTest, KeyEventsReachOnlyFocusedNodesThatAreNotFresh) {
  EventTree t;
  const std::vector<int32_t> keys{24};
  t.root->KillFocus();
  // Focus is judged node by node: the broadcast still descends through the unfocused root and a to
  // reach a1. Inactivity is different, since it cuts off the whole subtree for key events.
  t.a->KillFocus();  // a1 keeps its own focus inside an unfocused parent
  t.root->BroadcastEvent(keyDown(&keys));
  EXPECT_EQ(t.log, (std::vector<std::string>{"a1"}));
  // A fresh focus holder gets nothing until the update pass reaches it.
  t.log.clear();
  t.a1->KillFocus();
  t.a->SetFocus();
  t.root->BroadcastEvent(keyDown(&keys));
  EXPECT_TRUE(t.log.empty());
  t.tree.Update(0.0f);
  t.log.clear();
  t.root->BroadcastEvent(keyDown(&keys));
  EXPECT_EQ(t.log, (std::vector<std::string>{"a"}));
  // Both sends give false for different reasons: a has focus but its consumes is 0, so its OnEvent
  // returns false, while a1 lost its focus above.
  EXPECT_FALSE(t.a->SendEventTo(keyDown(&keys)));
  EXPECT_FALSE(t.a1->SendEventTo(keyDown(&keys)));
}

TEST(UIEventTest, CloseRequestFromAJustDeactivatedWindowReachesTheRoot) {
  EventTree t;
  t.root->consumes = EvtCloseRequestMsg::kTypeId;
  t.a->Deactivate();
  // The walk starts at the sender itself and then climbs, so a1 is logged first. The close request
  // carries DeliverToInactive, which lets the deactivated a hear it too.
  t.a1->SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(7, EvtCloseRequestMsg::kCancelled));
  EXPECT_EQ(t.log, (std::vector<std::string>{"a1", "a", "root"}));
  // An ordinary event passes over the inactive ancestor.
  t.log.clear();
  // Plain leaves the delivery flags at the default of UIEvent. The inactive a is then passed over,
  // but the climb goes on to the root.
  struct Plain : UIEvent {
    std::string_view GetTypeName() const override { return "Plain"; }
    uint32_t GetTypeId() const override { return 1; }
  };
  t.a1->SendEventToAncestors(std::make_shared<Plain>());
  EXPECT_EQ(t.log, (std::vector<std::string>{"a1", "root"}));
}

TEST(UIEventTest, NodeActivatedDuringTheKeyBroadcastMissesItButRunsThatFrame) {
  std::vector<std::string> log;
  auto* root = new Listener("root", &log);
  auto* late = new Listener("late", &log, false);
  root->AddChild(late);
  UITree tree;
  tree.SetRoot(root);
  tree.Update(0.0f);
  // Focus is given ahead of time, so that a lack of focus cannot be why late misses the key.
  late->SetFocus();
  tree.Update(0.0f);
  log.clear();
  const std::vector<int32_t> keys{28};
  // The hook activates late while the root is handling the event, before the walk gets to its
  // children. Being fresh, late is still not offered the key.
  root->onEvent = [&](const UIEvent&) { late->Activate(); };
  root->BroadcastEvent(keyDown(&keys));
  EXPECT_EQ(log, (std::vector<std::string>{"root"}));
  log.clear();
  root->onEvent = nullptr;
  tree.Update(0.0f);
  // The next update reaches late in the same frame as the root, with Start ahead of its first
  // Update, and clears its Fresh flag.
  EXPECT_EQ(log, (std::vector<std::string>{"root:Update", "late:Start", "late:Update"}));
  EXPECT_FALSE(late->HasFlag(UIObject::Fresh));
}

}  // namespace
