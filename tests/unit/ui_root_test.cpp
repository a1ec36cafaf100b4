// The UI root's key polling and broadcast, and the grid's placing of its
// children.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::ScriptedMenuKeys;
using orrin::test::UITest;

// Logs "<name>:<event> <keys>" for every key event it receives.
class KeyLog : public UIObject {
 public:
  // The node borrows the log and never frees it, so several nodes can write to one vector and
  // their lines show who was reached first. Passing false for shown gives a node that starts
  // hidden.
  KeyLog(std::string name, std::vector<std::string>* log, bool shown = true)
      : UIObject(0, shown), name_(std::move(name)), log_(log) {}
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    // The static_cast to EvtVirtualKeyMsg below relies on this check; any other event is left
    // alone and not logged.
    if (!IsVirtualKeyEvent(*event)) return false;
    std::string line = name_ + ":" + std::string(event->GetTypeName());
    for (int32_t k : *static_cast<const EvtVirtualKeyMsg&>(*event).keys) line += " " + std::to_string(k);
    log_->push_back(line);
    // The hook runs after the line is logged, so whatever it changes in the tree can show only in
    // the lines that follow. OnEvent then returns false, which lets the same event go on to other
    // nodes.
    if (onDown && event->GetTypeId() == EvtVKeyDown::kTypeId) onDown();
    return false;
  }
  std::function<void()> onDown;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class UIRootTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    keys_.install();
  }
  // The tree goes before the stand-in services it released its textures to.
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }
  // Plays one frame and returns a copy of what it logged. The set names the keys held during the
  // frame, not the changes: a key left out since the last call counts as released, and one that
  // stays in goes on being held.
  std::vector<std::string> frame(std::set<int> held) {
    log_.clear();
    keys_.frame(std::move(held));
    tree_.Update(1.0f / 60.0f);
    return log_;
  }
  ScriptedMenuKeys keys_;
  UITree tree_;
  std::vector<std::string> log_;
};

TEST_F(UIRootTest, KeysOfAFrameGoOutInOneEventPerKindAscending) {
  auto* root = new UIRoot(1);
  root->AddChild(new KeyLog("n", &log_));
  tree_.SetRoot(root);

  // Both keys are new, so they go out as down and as press, but not yet as repeat. MenuCursorUp is
  // 24 and MenuCancel 29, and the lower number comes first although the call lists it second.
  EXPECT_EQ(frame({MenuCancel, MenuCursorUp}),
            (std::vector<std::string>{"n:EvtVKeyDown 24 29", "n:EvtVKeyPress 24 29"}));
  EXPECT_EQ(frame({MenuCancel, MenuCursorUp}),
            (std::vector<std::string>{"n:EvtVKeyPress 24 29", "n:EvtVKeyRepeat 24 29"}));
  // The release goes out before the press of the key still held. Key 24 is now at hold count 2,
  // which is no repeat time, so no repeat event follows.
  EXPECT_EQ(frame({MenuCursorUp}), (std::vector<std::string>{"n:EvtVKeyUp 29", "n:EvtVKeyPress 24"}));
  EXPECT_EQ(frame({}), (std::vector<std::string>{"n:EvtVKeyUp 24"}));
  EXPECT_TRUE(frame({}).empty()) << "a quiet frame broadcasts nothing";
  EXPECT_TRUE(root->PressedKeys().empty());
  // The list is empty but still has room for every menu key, so filling it in a later frame need
  // not allocate.
  EXPECT_GE(root->PressedKeys().capacity(), static_cast<size_t>(kMenuKeyCount));
}

TEST_F(UIRootTest, RepeatFiresOnTheSecondFrameThenByTheRepeatTimes) {
  auto* root = new UIRoot(1);
  tree_.SetRoot(root);
  std::vector<int> repeats;
  // The hold count is one behind the frame number, so counts 24, 30 and 36 show up as frames 25,
  // 31 and 37. Another step of six would land on frame 43, past the end of the loop.
  for (int f = 1; f <= 40; ++f) {
    keys_.frame({MenuCursorDown});
    tree_.Update(1.0f / 60.0f);
    if (!root->RepeatKeys().empty()) repeats.push_back(f);
  }
  // Held from frame 1 (hold count 0): count 1 in frame 2, then 24, 30, 36.
  EXPECT_EQ(repeats, (std::vector<int>{2, 25, 31, 37}));
}

TEST_F(UIRootTest, SuspendedOrMissingKeysReportNothing) {
  auto* root = new UIRoot(1);
  root->AddChild(new KeyLog("n", &log_));
  tree_.SetRoot(root);
  keys_.keys().suspend();
  EXPECT_TRUE(frame({MenuOk}).empty());
  // Here there is no key reader at all, unlike the suspended one above, and Update has to cope
  // with the null pointer.
  UIServices::getInstance().keys = nullptr;
  EXPECT_TRUE(frame({MenuOk}).empty());
}

TEST_F(UIRootTest, ANodeActivatedOnKeyDownMissesTheRestOfThatFrame) {
  auto* root = new UIRoot(1);
  // The hidden node is added first, yet the trigger logs ahead of it in the last frame: a later
  // child comes earlier in the order.
  auto* late = new KeyLog("late", &log_, false);
  auto* trigger = new KeyLog("trigger", &log_);
  root->AddChild(late);
  root->AddChild(trigger);
  tree_.SetRoot(root);
  frame({MenuOk});  // OK held since the previous frame
  trigger->onDown = [late] {
    late->Show();
    late->SetFocus();
  };
  // MenuCursorDown (25) is new and MenuOk (28) is in its second frame, hence the repeat of 28
  // alone. The hook shows and focuses the other node during the down event, but the press and
  // repeat events of this frame still pass it by.
  EXPECT_EQ(frame({MenuOk, MenuCursorDown}),
            (std::vector<std::string>{"trigger:EvtVKeyDown 25", "trigger:EvtVKeyPress 25 28",
                                      "trigger:EvtVKeyRepeat 28"}))
      << "late is fresh for the rest of the frame";
  // One frame later both nodes get everything, including the release of 28, whose down event the
  // second node never saw.
  EXPECT_EQ(frame({MenuCursorDown}),
            (std::vector<std::string>{"trigger:EvtVKeyUp 28", "late:EvtVKeyUp 28", "trigger:EvtVKeyPress 25",
                                      "late:EvtVKeyPress 25", "trigger:EvtVKeyRepeat 25",
                                      "late:EvtVKeyRepeat 25"}));
}

TEST(UIGridTest, CellsByRowLengthAndDirection) {
  struct Case {
    const char* name;
    // With columnMajor set this is the length of a column instead, and 0 means one endless line.
    // For child 3, a length of 3 gives column 0, row 1, so (0, 5); column major with 2 gives
    // column 1, row 1, so (10, 5).
    int32_t perRow;
    bool columnMajor;
    // Positions of the children in pre-order (the fifth added first).
    std::vector<std::pair<float, float>> cells;
  };
  const Case cases[] = {
      {"three per row", 3, false, {{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}}},
      {"no wrapping", 0, false, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}},
      {"column major, two per column", 2, true, {{0, 0}, {0, 5}, {10, 0}, {10, 5}, {20, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIGrid grid(10.0f, 5.0f, c.perRow, c.columnMajor);
    std::vector<UIObject*> added;
    for (int i = 0; i < 5; ++i) {
      added.push_back(new UIObject(0, true));
      added.back()->AddChild(new UIObject(0, true));  // grandchildren are not placed
      grid.AddChild(added.back());
    }
    EXPECT_EQ(grid.CountChildren(), 5);
    // Adding children only marks the layout as changed; the Update below does the placing and
    // clears the mark, so positions are read after it.
    EXPECT_TRUE(grid.IsLayoutChanged());
    grid.Update(0.0f);
    EXPECT_FALSE(grid.IsLayoutChanged());
    for (int k = 0; k < 5; ++k) {
      // A new child goes to the front, so child 0 is the one added last, added[4], and child 4 is
      // added[0].
      UIObject* child = added[size_t(4 - k)];
      EXPECT_EQ(grid.GetChild(k), child);
      EXPECT_EQ(child->GetLocalX(), c.cells[size_t(k)].first) << "child " << k;
      EXPECT_EQ(child->GetLocalY(), c.cells[size_t(k)].second) << "child " << k;
      EXPECT_EQ(child->GetFirstChild()->GetLocalX(), 0.0f);
    }
    EXPECT_EQ(grid.GetChild(5), nullptr);
    EXPECT_EQ(grid.GetChild(-1), nullptr);
  }
}

}  // namespace
