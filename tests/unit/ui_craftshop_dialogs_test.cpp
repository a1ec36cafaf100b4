// The crafting shop's shared windows: the error notice's 1.5 s and its
// restart, the warning's opening, toggling and answers, the confirm frame's
// kinds, money frame and choice, the result frame's money frame and the
// caption that shrinks into its box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/item/item.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/frame_step.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using orrin::test::kFrame;
using orrin::test::RecordingSoundPlayer;
using orrin::test::UITest;
using orrin::test::UITestFont;

// The window that opens the warning and keeps its answers.
class CraftDialogOpener final : public UIObject {
 public:
  CraftDialogOpener() : UIObject(0, true) {}
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    // The type is checked before the cast below, which is valid for focus messages alone; other
    // events are passed on as not handled.
    if (event->GetTypeId() != EvtSetFocusMsg::kTypeId) return false;
    const auto& focus = static_cast<const EvtSetFocusMsg&>(*event);
    // The message is taken whatever its request, but just the warning's answers are kept: 0 for
    // going on, 1 for going back.
    if (focus.requestId == ObbertFusionWarningDialog::kWarningAnswer) answers.push_back(focus.argument1);
    return true;
  }
  std::vector<uintptr_t> answers;
};

// An item whose description the test chooses.
class CraftCaptionItem final : public IItemImpl {
 public:
  std::string GetCaption() const override { return caption; }
  std::string GetYomi() const override { return "reading"; }
  std::string caption;
};

// Windows are added to a bare root one at a time and built by hand, so a test sees their state
// right after building, before the first update. Keys are sent straight to a window, without the
// key polling or the shop's menus.
class CraftDialogsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The font has to be loaded and registered before any window is built, and a failed load stops
    // the setup here.
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[1] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    root_ = new UIRoot(0);
    tree_.SetRoot(root_);
  }
  void TearDown() override {
    // The windows go first, while the font and the sound recorder they use still exist.
    tree_.Destroy();
    UITest::TearDown();
  }
  // Adds a window to the tree and builds it as the tree would.
  template <class Node>
  Node* add(Node* node) {
    root_->AddChild(node);
    // The two passes are separate so that every node of the new subtree is built before the first
    // OnTreeBuilt runs. The end of the subtree is asked for again at each step, so children added
    // during building are visited as well.
    for (UIObject* n = node; n != node->GetNextSkipChildren(); n = n->GetNext()) n->Build();
    for (UIObject* n = node; n != node->GetNextSkipChildren(); n = n->GetNext()) n->OnTreeBuilt();
    return node;
  }
  void run(float seconds) {
    // Time passes in whole frames, so a run can overshoot the requested seconds by a fraction of a
    // frame; the times in the tests keep clear of the limits they check.
    for (float t = 0.0f; t < seconds; t += kFrame) tree_.Update(kFrame);
  }
  template <class Event>
  void key(UIObject& node, int32_t code) {
    // The event carries a pointer to this local list, so it has to be handled during the broadcast
    // and not kept.
    std::vector<int32_t> keys{code};
    node.BroadcastEvent(std::make_shared<Event>(&keys));
  }
  // Exact comparison is fine here because 0 and 1 are represented exactly as floats.
  static bool isWhite(const UIObject& n) { return n.GetColorR() == 1.0f && n.GetColorG() == 1.0f && n.GetColorB() == 1.0f; }
  static bool isBlack(const UIObject& n) { return n.GetColorR() == 0.0f && n.GetColorG() == 0.0f && n.GetColorB() == 0.0f; }

  UITestFont font_;
  RecordingSoundPlayer sounds_;
  UITree tree_;
  UIRoot* root_ = nullptr;
};

TEST_F(CraftDialogsTest, TheErrorNoticeShowsForOneAndAHalfSecondsAndRestartsWithANewText) {
  auto* notice = add(new ObbertFusionErrorDialog());
  EXPECT_FALSE(notice->IsVisible()) << "hidden once built";
  notice->ShowError(0);
  run(1.4f);
  EXPECT_TRUE(notice->IsVisible());
  EXPECT_FLOAT_EQ(notice->GetPanel()->GetAlpha(), 0.7f);
  // 1.4 + 0.2 = 1.6 s, just past the 1.5 s, so the notice is caught halfway through fading and
  // still visible.
  run(0.2f);
  ASSERT_TRUE(notice->IsVisible());
  EXPECT_LT(notice->GetMessage()->GetAlpha(), 1.0f) << "fading";
  // A new message during the fade must undo the fading and also start the time again.
  notice->ShowError(3);
  EXPECT_EQ(notice->GetMessage()->GetAlpha(), 1.0f) << "full opacity again";
  EXPECT_FLOAT_EQ(notice->GetPanel()->GetAlpha(), 0.7f);
  // Without the restart the notice would be at 1.6 + 1.45 = 3.05 s and long hidden.
  run(1.45f);
  EXPECT_TRUE(notice->IsVisible()) << "another 1.5 s";
  // 1.45 + 0.4 = 1.85 s since the restart, enough for the 1.5 s and the fade after it.
  run(0.4f);
  EXPECT_FALSE(notice->IsVisible()) << "hidden once faded";
  notice->ShowError(7);
  EXPECT_FALSE(notice->IsVisible()) << "no such message";
}

TEST_F(CraftDialogsTest, TheWarningOpensOnTheRightButtonAndAnswersItsOpener) {
  auto* opener = add(new CraftDialogOpener());
  // Built with choice 0 on purpose, so that opening on 1 shows the choice is set when the window
  // opens.
  auto* warning = add(new ObbertFusionWarningDialog(0));
  tree_.Update(kFrame);
  EXPECT_FALSE(warning->IsVisible()) << "closed until asked";
  auto open = [&] {
    // The warning is opened by a focus message whose sender becomes the opener, the window that
    // later receives the answer. The update afterwards lets the opening take effect.
    EXPECT_TRUE(warning->SendEventTo(std::make_shared<EvtSetFocusMsg>(opener, warning, 0)));
    tree_.Update(kFrame);
  };
  open();
  EXPECT_TRUE(warning->IsVisible());
  EXPECT_EQ(warning->GetOpener(), opener);
  EXPECT_EQ(warning->GetChoice(), 1) << "the right button, whatever the constructor had";
  EXPECT_TRUE(isWhite(*warning->GetCaption(1)));
  EXPECT_TRUE(isBlack(*warning->GetCaption(0)));
  EXPECT_FLOAT_EQ(warning->GetButton(0)->GetColorR(), 180.0f / 255.0f);

  // Deciding on the right button is a refusal, so it answers 1 and plays the cancel sound and not
  // the decide sound.
  key<EvtVKeyDown>(*warning, MenuOk);
  EXPECT_FALSE(warning->IsVisible());
  EXPECT_EQ(opener->answers, (std::vector<uintptr_t>{1}));
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCancel}));

  // Left and right both toggle; two presses come back.
  struct Case {
    std::vector<int32_t> moves;
    int32_t key;
    uintptr_t answer;
    int32_t sound;
  };
  // One move ends on 0 and two end on 1 again. Cancel answers 1 even when the cursor stands on 0,
  // as the fourth case shows.
  const Case cases[] = {{{MenuCursorLeft}, MenuOk, 0, SoundDecide},
                        {{MenuCursorRight}, MenuOk, 0, SoundDecide},
                        {{MenuCursorLeft, MenuCursorRight}, MenuOk, 1, SoundCancel},
                        {{MenuCursorLeft}, MenuCancel, 1, SoundCancel},
                        {{}, MenuCancel, 1, SoundCancel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moves.size() << " moves, key " << c.key);
    open();
    // The same window serves all cases, so what the previous case left behind is cleared first.
    sounds_.played.clear();
    opener->answers.clear();
    for (int32_t move : c.moves) key<EvtVKeyDown>(*warning, move);
    EXPECT_EQ(warning->GetChoice(), static_cast<int32_t>(c.moves.size() % 2 == 0 ? 1 : 0));
    key<EvtVKeyDown>(*warning, c.key);
    EXPECT_FALSE(warning->IsVisible());
    EXPECT_EQ(opener->answers, (std::vector<uintptr_t>{c.answer}));
    // An ASSERT, because back() on an empty list would be undefined.
    ASSERT_FALSE(sounds_.played.empty());
    EXPECT_EQ(sounds_.played.back(), c.sound);
    // One sound for each move and one for the answer.
    EXPECT_EQ(sounds_.played.size(), c.moves.size() + 1);
  }
}

TEST_F(CraftDialogsTest, TheWarningBodyStaysCentredAboveThePanelsMiddle) {
  auto* warning = add(new ObbertFusionWarningDialog(0));
  for (const char* text : {"ONE LINE", "FIRST\nSECOND\nTHIRD\nFOURTH"}) {
    SCOPED_TRACE(text);
    warning->SetText(text);
    TextLabel& body = *warning->GetBody();
    const UIRect& r = body.GetTextRect();
    // The body is placed by its top left corner: a text 200 wide and 40 high would sit at x = -100
    // and y = -26 - 20 = -46. Its centre therefore stays put whatever the number of lines.
    EXPECT_FLOAT_EQ(body.GetLocalX() + (r.maxX - r.minX) / 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(body.GetLocalY() + (r.maxY - r.minY) / 2.0f, -26.0f);
  }
  EXPECT_EQ(warning->GetPanel()->GetWorldPosition(), (std::pair<float, float>{640.0f, 360.0f}));
}

TEST_F(CraftDialogsTest, ConfirmFramesByKindAndTheirChoice) {
  struct Case {
    int32_t kind;
    bool money;
  };
  for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.kind);
    auto* frame = add(new ObbertFusionConfirmFrame(c.kind, 1));
    tree_.Update(kFrame);
    // Stops the test on a mismatch, since the money frame is dereferenced below when one is
    // expected.
    ASSERT_EQ(frame->GetMoneyFrame() != nullptr, c.money);
    // Called for every kind, because a frame without a money frame must accept a cost as well.
    frame->SetCost(1234, false);
    if (c.money) {
      EXPECT_EQ(frame->GetMoneyFrame()->GetLocalX(), 148.0f);
      EXPECT_EQ(frame->GetMoneyFrame()->GetLocalY(), 386.0f);
    }
    EXPECT_EQ(frame->GetChoice(), 1);
    EXPECT_TRUE(isWhite(*frame->GetCaption(1)));
    frame->ToggleChoice();
    EXPECT_EQ(frame->GetChoice(), 0);
    EXPECT_TRUE(isWhite(*frame->GetCaption(0)));
    EXPECT_TRUE(isBlack(*frame->GetCaption(1)));
    frame->ToggleChoice();
    EXPECT_EQ(frame->GetChoice(), 1) << "two toggles return";
    // Leaves the choice on 0, so that the reset has something to bring back.
    frame->ToggleChoice();
    frame->ResetChoice();
    EXPECT_EQ(frame->GetChoice(), 1) << "back to the default";
    EXPECT_EQ(frame->GetButton(1)->GetLocalX(), 331.0f);
    // No caption belongs to 5, so the number is kept while the highlight stays where the reset put
    // it.
    frame->SetChoice(5);
    EXPECT_EQ(frame->GetChoice(), 5) << "stored";
    EXPECT_TRUE(isWhite(*frame->GetCaption(1))) << "no colours changed";
  }
}

TEST_F(CraftDialogsTest, TheResultFrameOfDismantlingCarriesTheGain) {
  auto* plain = add(new ObbertFusionResultFrame(0));
  EXPECT_EQ(plain->GetMoneyFrame(), nullptr);
  // There is no money frame to write to, and the call must simply have no effect.
  plain->SetCost(10);
  auto* dismantle = add(new ObbertFusionResultFrame(1));
  ASSERT_NE(dismantle->GetMoneyFrame(), nullptr);
  EXPECT_FLOAT_EQ(dismantle->GetMoneyFrame()->GetLocalX(), 224.5f);
  EXPECT_FLOAT_EQ(dismantle->GetMoneyFrame()->GetLocalY(), 344.0f);
  EXPECT_EQ(dismantle->GetContent()->GetLocalY(), 180.0f);
}

TEST_F(CraftDialogsTest, TheCaptionFollowsItsItemAndShrinksALongOneIntoItsBox) {
  auto* caption = add(new ObbertFusionCaptionLabel());
  CraftCaptionItem item;
  item.caption = "A PLAIN BLADE";
  caption->SetItem(&item);
  EXPECT_TRUE(caption->GetCaption()->IsVisible());
  EXPECT_EQ(caption->GetCaption()->GetLines(), (std::vector<std::string>{"A PLAIN BLADE"}));
  EXPECT_EQ(caption->GetCaption()->GetTextScale(), 1.0f);
  // The reading exists as a label but has no parent, so it is neither updated nor drawn with the
  // tree.
  EXPECT_EQ(caption->GetReading()->GetParent(), nullptr) << "the reading stays out of the tree";
  caption->SetItem(nullptr);
  EXPECT_FALSE(caption->GetCaption()->IsVisible());
  std::string longer;
  // Twelve long lines overflow the box, so the label has to scale the text down until both width
  // and height fit.
  for (int i = 0; i < 12; ++i) longer += "A VERY LONG LINE OF DESCRIPTION TEXT\n";
  item.caption = longer;
  // The item's address is the same as the first time and only its text changed, so the label must
  // read the description again.
  caption->SetItem(&item);
  EXPECT_TRUE(caption->GetCaption()->IsVisible()) << "shown again with the new text";
  const UIRect& r = caption->GetCaption()->GetTextRect();
  EXPECT_LT(caption->GetCaption()->GetTextScale(), 1.0f);
  EXPECT_LE(r.maxX - r.minX, ObbertFusionCaptionLabel::kBoxWidth);
  EXPECT_LE(r.maxY - r.minY, ObbertFusionCaptionLabel::kBoxHeight);
  caption->ShowUnblended();
  EXPECT_FALSE(caption->GetCaption()->IsVisible());
}

}  // namespace
