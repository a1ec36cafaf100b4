// The choice dialog: its tree, the order of its choices, the sliding bar,
// deciding and cancelling, sounds, showing again, and the frame fitted
// around message, choices and bar.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/ui/commonselectroot.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/selectcursor.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/frame_step.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::RecordingSoundPlayer;
using orrin::test::ScriptedMenuKeys;
using orrin::test::UITest;
using orrin::test::UITestFont;

using orrin::test::kFrame;

// Tests reach the dialog in two ways: frame() runs the key script and a whole tree update, so
// repeat timing counts, while send() hands over one ready event and no time passes. The dialog is
// made with new and given to tree_ as root, and nothing here deletes it; dialog_ is just a second
// pointer to it.
class ChoiceDialogTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // A fatal assertion inside load() leaves load() alone, so the wrapper is what ends SetUp too,
    // before the font is handed out.
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[0] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    // This is the address the dialog's atlas request resolves to, so entry(3) is the one whose
    // references the tree test counts.
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(3);
  }
  // The tree goes before the stand-in services it released its textures to.
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }
  // May be called again within one test: the new dialog takes over as root and dialog_ follows it,
  // as the loops over cases rely on.
  CommonSelectRoot* build(bool sounds, bool shade) {
    dialog_ = new CommonSelectRoot(sounds, shade);
    tree_.SetRoot(dialog_);
    return dialog_;
  }
  // A dialog with the no line (value 1) added before the yes line (value 0), shown.
  CommonSelectRoot* noAndYes(bool sounds = true, bool shade = false) {
    CommonSelectRoot* d = build(sounds, shade);
    d->SetMessage("SAVE");
    d->AddOption(1, "No");
    d->AddOption(0, "Yes");
    d->Layout(40, 40);
    show(d);
    return d;
  }
  // Shows the dialog and runs a quiet frame, after which it takes keys.
  void show(CommonSelectRoot* d) {
    d->Show();
    tree_.Update(0.0f);
  }
  void frame(std::set<int> held) {
    // The keys go in before the update so that this same frame sees them.
    keys_.frame(std::move(held));
    tree_.Update(kFrame);
  }
  // Hands the dialog a key event directly.
  template <class Event>
  void send(std::vector<int32_t> keys) {
    // The event receives the address of the by-value parameter, which lives until send() returns,
    // so the broadcast runs while the list is still there.
    dialog_->BroadcastEvent(std::make_shared<Event>(&keys));
  }
  std::pair<float, float> cursorAt() { return dialog_->GetCursor()->GetWorldPosition(); }
  // Index 0 is the top line, which is the option added last.
  std::pair<float, float> lineAt(int index) { return dialog_->GetGrid()->GetChild(index)->GetWorldPosition(); }

  UITestFont font_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  UITree tree_;
  CommonSelectRoot* dialog_ = nullptr;
};

TEST_F(ChoiceDialogTest, BuildsItsTreeHiddenAtTheCanvasCentre) {
  CommonSelectRoot* d = build(true, true);
  EXPECT_EQ(d->GetId(), UIClassId("CommonSelectRoot"));
  EXPECT_FALSE(d->IsVisible());
  EXPECT_FALSE(d->IsActive());
  EXPECT_EQ(d->GetWorldPosition(), std::make_pair(640.0f, 360.0f));
  // Drawn first to last: shade, frame, cursor, grid, message.
  std::vector<UIObject*> children;
  // Skipping children steps from sibling to sibling, and from the last child on to whatever
  // follows the dialog itself. Comparing with the dialog's own successor therefore ends the walk
  // inside its subtree; for a root with nothing after it that successor is null.
  for (UIObject* c = d->GetFirstChild(); c != nullptr && c != d->GetNextSkipChildren(); c = c->GetNextSkipChildren()) {
    children.push_back(c);
  }
  EXPECT_EQ(children, (std::vector<UIObject*>{d->GetShade(), d->GetFrame(), d->GetCursor(), d->GetGrid(),
                                              d->GetMessage()}));
  EXPECT_EQ(d->GetShade()->GetAlpha(), 0.5f);
  EXPECT_EQ(d->GetFrame()->GetSourceRect().left, 1527.0f);
  // The atlas once for the dialog, once for the bar; the request's own
  // references are given back, each sprite keeps one (and its material one).
  EXPECT_EQ(store_.requests, (std::vector<std::string>{"13,6,34", "13,6,34"}));
  EXPECT_EQ(store_.references[store_.entry(3)], 4);
  tree_.Destroy();
  EXPECT_EQ(store_.references[store_.entry(3)], 0);
}

TEST_F(ChoiceDialogTest, TheOptionAddedLastStandsAtTheTop) {
  CommonSelectRoot* d = noAndYes();
  EXPECT_LT(lineAt(0).second, lineAt(1).second);
  EXPECT_EQ(static_cast<TextLabel*>(d->GetGrid()->GetChild(0))->GetLines(), std::vector<std::string>{"Yes"});
  EXPECT_EQ(lineAt(1).second - lineAt(0).second, 60.0f);
  EXPECT_EQ(cursorAt(), lineAt(0)) << "the bar starts on the top line";
  // With true the bar is placed at once, so its position can be compared without an update; false
  // would start a slide.
  d->SetCursor(1, true);
  EXPECT_EQ(cursorAt(), lineAt(1));

  frame({MenuOk});
  EXPECT_EQ(d->decided, 1);
  // The result is the option's value, not its line. Here both are 1; the test with values 10 to 12
  // tells them apart.
  EXPECT_EQ(d->result, 1);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundDecide});
}

TEST_F(ChoiceDialogTest, UpAndDownWrapAndSlideInATenthOfASecond) {
  CommonSelectRoot* d = build(true, false);
  // Added in this order they stand 12, 11, 10 from the top, so deciding on index 1 gives 11.
  for (int v : {10, 11, 12}) d->AddOption(v, "AB");
  show(d);
  // Cursor movement answers to repeat events, while ok and cancel answer to key-down events.
  send<EvtVKeyRepeat>({MenuCursorUp});
  EXPECT_EQ(d->GetCursorIndex(), 2) << "up from the top wraps to the bottom";
  const float from = cursorAt().second;
  tree_.Update(kFrame * 3);
  EXPECT_GT(cursorAt().second, from);
  EXPECT_LT(cursorAt().second, lineAt(2).second);
  // The extra millisecond takes the two updates together past the length of the slide, so float
  // rounding cannot leave the bar just short of its line.
  tree_.Update(kFrame * 3 + 0.001f);
  EXPECT_EQ(cursorAt(), lineAt(2));
  send<EvtVKeyRepeat>({MenuCursorDown});
  EXPECT_EQ(d->GetCursorIndex(), 0) << "down from the bottom wraps to the top";
  send<EvtVKeyRepeat>({MenuCursorDown});
  EXPECT_EQ(d->GetCursorIndex(), 1);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor, SoundCursor, SoundCursor}));
  send<EvtVKeyDown>({MenuOk});
  EXPECT_EQ(d->result, 11);
}

TEST_F(ChoiceDialogTest, CancelLeavesTheResultAndWinsOverOk) {
  CommonSelectRoot* d = noAndYes();
  // Both keys arrive in one event, and the top line would have given 0; the result of -1 and the
  // single cancel sound show that ok was not handled at all.
  send<EvtVKeyDown>({MenuOk, MenuCancel});
  EXPECT_EQ(d->decided, 1);
  EXPECT_EQ(d->result, -1);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCancel});
}

TEST_F(ChoiceDialogTest, SilentWithoutTheSoundFlag) {
  CommonSelectRoot* d = noAndYes(false);
  send<EvtVKeyRepeat>({MenuCursorDown});
  send<EvtVKeyDown>({MenuCancel});
  // Ok is still taken after the cancel: the result goes from -1 to 1, the value of the second line
  // the cursor moved to.
  send<EvtVKeyDown>({MenuOk});
  EXPECT_EQ(d->result, 1);
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(ChoiceDialogTest, ShowingAgainResetsTheResultAndSnapsTheBar) {
  CommonSelectRoot* d = noAndYes();
  send<EvtVKeyDown>({MenuOk});
  ASSERT_EQ(d->result, 0);
  d->Hide();
  EXPECT_EQ(d->GetCursorIndex(), 0);
  d->SetCursor(1, false);  // starts a slide
  // No update runs between the start of the slide and the check, so it is Show() itself that puts
  // the bar on its line and stops the tween. The cursor index is kept; the result and the decided
  // flag are not.
  d->Show();
  EXPECT_EQ(d->decided, 0);
  EXPECT_EQ(d->result, -1);
  EXPECT_EQ(cursorAt(), lineAt(1));
  EXPECT_FALSE(d->GetCursor()->PositionTween().playing);
}

TEST_F(ChoiceDialogTest, TheShadeShowsOnlyWhenWanted) {
  for (bool wanted : {false, true}) {
    CommonSelectRoot* d = noAndYes(true, wanted);
    EXPECT_EQ(d->GetShade()->IsVisible(), wanted);
  }
}

// The bar is the choice width plus 116 but at least 250, and the frame is the widest of the three
// plus 80. For the long choice that is 338 + 116 = 454 for the bar and 454 + 80 = 534 for the
// frame; for two letters 26 + 116 = 142 is raised to 250.
TEST_F(ChoiceDialogTest, TheFrameFitsTheWidestOfMessageChoicesAndBar) {
  struct Case {
    const char* name;
    const char* message;
    const char* choice;
    float bar;    // bar width
    float frame;  // frame width
  };
  // With spacing 3 a capital is 13 wide: 26 capitals 338, two 26.
  const Case cases[] = {
      {"long message", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AB", 250, 338 + 80},
      {"short everything", "AB", "AB", 250, 250 + 80},
      {"long choice", "AB", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 338 + 116, 338 + 116 + 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommonSelectRoot* d = build(true, false);
    d->SetMessage(c.message);
    d->AddOption(0, c.choice);
    d->Show();
    EXPECT_EQ(d->GetCursor()->GetWidth(), c.bar);
    EXPECT_EQ(d->GetFrame()->LocalRect().maxX, c.frame);
    // Centred on what it frames.
    UIRect all;
    d->GetMessage()->GetSubtreeBounds(all, true);
    UIRect part;
    d->GetGrid()->GetSubtreeBounds(part, true);
    all.unite(part);
    d->GetCursor()->GetSubtreeBounds(part, true);
    all.unite(part);
    const UIRect& frame = d->GetFrame()->GetWorldBounds();
    // The sum of the edges is twice the centre, so equal sums mean equal centres. Being centred,
    // the frame splits its 80 into 40 on either side.
    EXPECT_FLOAT_EQ(frame.minX + frame.maxX, all.minX + all.maxX);
    // Also around the bar where showing has put it.
    EXPECT_EQ(frame.maxY - frame.minY, all.maxY - all.minY + 80);
  }
}

TEST_F(ChoiceDialogTest, LayoutPendingUntilTheGridHasArranged) {
  CommonSelectRoot* d = build(true, false);
  d->AddOption(0, "AB");
  // Adding an option leaves the layout pending. Either Show() settles it at once or the next tree
  // update does, and both ways are checked here.
  EXPECT_TRUE(d->IsLayoutPending());
  d->Show();
  EXPECT_FALSE(d->IsLayoutPending()) << "showing lays out";
  d->AddOption(1, "CD");
  EXPECT_TRUE(d->IsLayoutPending());
  tree_.Update(kFrame);
  EXPECT_FALSE(d->IsLayoutPending());
  d->ClearOptions();
  EXPECT_EQ(d->GetGrid()->CountChildren(), 0);
  EXPECT_TRUE(d->GetOptions().empty());
}

TEST_F(ChoiceDialogTest, WithoutChoicesOnlyCancelDecides) {
  CommonSelectRoot* d = build(true, false);
  d->SetMessage("AB");
  show(d);
  // With no lines there is nothing to wrap to: the index has to stay 0, without a sound, and ok
  // has no value to return.
  send<EvtVKeyRepeat>({MenuCursorUp});
  send<EvtVKeyRepeat>({MenuCursorDown});
  send<EvtVKeyDown>({MenuOk});
  EXPECT_EQ(d->decided, 0);
  EXPECT_EQ(d->GetCursorIndex(), 0);
  EXPECT_TRUE(sounds_.played.empty());
  send<EvtVKeyDown>({MenuCancel});
  EXPECT_EQ(d->decided, 1);
  EXPECT_EQ(d->result, -1);
}

// The owner's cycle from the keys: show, move down, decide.
TEST_F(ChoiceDialogTest, KeyScriptDownThenOkChoosesTheSecondLine) {
  CommonSelectRoot* d = noAndYes();
  frame({});
  frame({MenuCursorDown});
  frame({MenuCursorDown});  // repeat fires on the second frame held
  frame({});
  EXPECT_EQ(d->GetCursorIndex(), 1);
  // The slide began on the second held frame; with the quiet frame above these make seven, enough
  // for it to end.
  for (int i = 0; i < 6; ++i) frame({});
  EXPECT_EQ(cursorAt(), lineAt(1));
  frame({MenuOk});
  EXPECT_EQ(d->decided, 1);
  EXPECT_EQ(d->result, 1);
}

}  // namespace
