// The option window: its frame and options, one selected option moved by
// the cursor keys round a ring past invisible options, OK from the selected
// option only, option texts given before or after the options exist, and the
// toggle group.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/configurationselectwindow.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using orrin::test::RecordingSoundPlayer;
using orrin::test::UITest;
using orrin::test::UITestFont;
using Window = ConfigurationSelectWindow;

// The owner: records the chosen indices and may give texts once built.
class Owner : public UIRoot {
 public:
  // The root only borrows the window as a raw pointer; it joins the tree when Build adds it as a
  // child. The fixture keeps the same pointer, so tests can reach the window without searching the
  // tree.
  explicit Owner(Window* window) : UIRoot(1), window_(window) {}
  void Build() override { AddChild(window_); }
  // The callback is empty unless a test passes one to build(), and calling an empty std::function
  // throws, hence the check.
  void OnTreeBuilt() override {
    if (onBuilt) onBuilt(*window_);
  }
  // The type id is compared before the static_cast, so the cast is only reached for the event type
  // it names. Any other event is reported as not handled.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    if (event->GetTypeId() == EvtSelectOptionMsg::kTypeId) {
      chosen.push_back(static_cast<const EvtSelectOptionMsg&>(*event).value);
      return true;
    }
    return false;
  }
  std::function<void(Window&)> onBuilt;
  std::vector<int32_t> chosen;

 private:
  Window* window_;
};

class OptionWindowTest : public UITest {
 protected:
  // The services hold addresses of members of this fixture, so they are valid only while the test
  // object lives. A font that fails to load ends SetUp before the services are filled.
  void SetUp() override {
    UITest::SetUp();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[0] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(3);
  }
  // The tree goes first, while the font and the sound recorder it may use still exist and before
  // the base fixture takes down its own part.
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }
  // A window of `count` options under an owner, built and started.
  Window* build(int32_t count, std::function<void(Window&)> before = {},
                std::function<void(Window&)> onBuilt = {}) {
    // Order matters here: before runs on a window that has no parent yet, and onBuilt is stored in
    // the owner before SetRoot, so it is in place whenever the tree gets built. The single update
    // then brings the window to its started state.
    window_ = new Window(count);
    if (before) before(*window_);
    owner_ = new Owner(window_);
    owner_->onBuilt = std::move(onBuilt);
    tree_.SetRoot(owner_);
    tree_.Update(1.0f / 60.0f);
    return window_;
  }
  // The event takes a pointer to the by-value parameter keys, which stays valid for the whole
  // BroadcastEvent call and no longer.
  template <class Event>
  void send(std::vector<int32_t> keys) {
    owner_->BroadcastEvent(std::make_shared<Event>(&keys));
  }
  // Scans every option instead of stopping at the first hit, so a second selected option fails the
  // test. Returns -1 when none is selected.
  int selected() const {
    int found = -1;
    for (int i = 0; i < window_->GetOptionCount(); ++i) {
      if (window_->GetOption(i)->IsSelected()) {
        EXPECT_EQ(found, -1) << "two options selected";
        found = i;
      }
    }
    return found;
  }
  static std::vector<std::string> textOf(Window& w, int i) { return w.GetOption(i)->GetLabel()->GetLines(); }

  UITestFont font_;
  RecordingSoundPlayer sounds_;
  UITree tree_;
  Window* window_ = nullptr;
  Owner* owner_ = nullptr;
};

// The frame grows by 54 for each option: three give 54 * 3 + 76 = 238. The options sit at y 40, 94
// and 148 inside it, and an index equal to the count yields null.
TEST_F(OptionWindowTest, FrameAndOptionsArePlacedAndTheFirstIsSelected) {
  Window* w = build(3);
  SlicedSprite* frame = w->GetFrame();
  EXPECT_EQ(frame->GetWorldPosition(), std::make_pair(221.0f, 141.0f));
  EXPECT_EQ(frame->LocalRect().maxX, 838.0f);
  EXPECT_EQ(frame->LocalRect().maxY, 54.0f * 3 + 76.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w->GetOption(i)->GetParent(), frame);
    EXPECT_EQ(w->GetOption(i)->GetLocalX(), 420.0f);
    EXPECT_EQ(w->GetOption(i)->GetLocalY(), 40.0f + 54.0f * float(i));
  }
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(w->GetToggleGroup().size(), 3u);
  EXPECT_EQ(w->GetOption(3), nullptr);
}

TEST_F(OptionWindowTest, ThreeOptionsFormARing) {
  build(3);
  struct Step {
    int32_t key;
    int expected;
  };
  // Each step starts from the selection the previous one left: up from 0 wraps to 2, and down from
  // 2 wraps back to 0. Six keys give five sounds, because left moves nothing.
  const Step steps[] = {{MenuCursorUp, 2}, {MenuCursorDown, 0}, {MenuCursorDown, 1}, {MenuCursorDown, 2},
                        {MenuCursorDown, 0}, {MenuCursorLeft, 0}};
  for (const Step& s : steps) {
    send<EvtVKeyRepeat>({s.key});
    EXPECT_EQ(selected(), s.expected) << "key " << s.key;
  }
  EXPECT_EQ(sounds_.played, std::vector<int32_t>(5, SoundCursor)) << "left has no link: no move, no sound";
}

// With a single option the ring has no other place to go, and a key that moves nothing must also
// stay silent.
TEST_F(OptionWindowTest, OneOptionNeitherMovesNorSounds) {
  build(1);
  send<EvtVKeyRepeat>({MenuCursorUp});
  send<EvtVKeyRepeat>({MenuCursorDown});
  EXPECT_EQ(selected(), 0);
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(OptionWindowTest, InvisibleOptionsAreSkipped) {
  Window* w = build(4);
  // Down from 0 passes the invisible 1 and lands on 2. Once 3 and 0 are invisible too, the search
  // from 2 finds nothing in either direction, so the sound count stays at the one real move.
  w->GetOption(1)->SetInvisible();
  send<EvtVKeyRepeat>({MenuCursorDown});
  EXPECT_EQ(selected(), 2);
  w->GetOption(3)->SetInvisible();
  w->GetOption(0)->SetInvisible();
  send<EvtVKeyRepeat>({MenuCursorDown});
  EXPECT_EQ(selected(), 2) << "every other option invisible: the selection stays";
  send<EvtVKeyRepeat>({MenuCursorUp});
  EXPECT_EQ(selected(), 2);
  EXPECT_EQ(sounds_.played.size(), 1u);
}

// The list of chosen indices is not cleared between the keys, so the second comparison shows that
// cancel added nothing to it.
TEST_F(OptionWindowTest, OkSendsTheIndexOfTheSelectedOptionOnly) {
  build(3);
  send<EvtVKeyRepeat>({MenuCursorDown});
  send<EvtVKeyDown>({MenuOk});
  EXPECT_EQ(owner_->chosen, std::vector<int32_t>{1});
  send<EvtVKeyDown>({MenuCancel});
  EXPECT_EQ(owner_->chosen, std::vector<int32_t>{1});
}

TEST_F(OptionWindowTest, TextsGivenBeforeOrAfterTheOptionsExist) {
  Window* w = build(
      3, [](Window& win) { EXPECT_TRUE(win.SetOptionText(0, "AB")); },
      [](Window& win) { EXPECT_TRUE(win.SetOptionText(1, "CD")); });
  EXPECT_EQ(textOf(*w, 0), std::vector<std::string>{"AB"}) << "kept until the option existed";
  EXPECT_EQ(textOf(*w, 1), std::vector<std::string>{"CD"}) << "given in the owner's OnTreeBuilt";
  EXPECT_TRUE(textOf(*w, 2).empty());
  EXPECT_TRUE(w->SetOptionText(2, "EF"));
  EXPECT_EQ(textOf(*w, 2), std::vector<std::string>{"EF"});
  // Valid indices for three options are 0 to 2; the first value past each end is refused.
  EXPECT_FALSE(w->SetOptionText(3, "GH"));
  EXPECT_FALSE(w->SetOptionText(-1, "GH"));
  // The label fits its 760 x 50 box, centred both ways.
  TextLabel* label = w->GetOption(0)->GetLabel();
  EXPECT_EQ(label->LocalRect().maxX, 760.0f);
  EXPECT_EQ(label->GetTextScale(), 1.0f);
}

TEST_F(OptionWindowTest, AnInactiveOptionLeavesTheGroup) {
  Window* w = build(3);
  // Hiding takes the option out of the group, from 3 members to 2, whereas SetInvisible is what
  // the cursor tests use. Selecting 1 must still clear 0 in the smaller group, and showing the
  // option again puts it at the back.
  w->GetOption(2)->Hide();
  EXPECT_EQ(w->GetToggleGroup().size(), 2u);
  w->GetOption(1)->Select();
  EXPECT_TRUE(w->GetOption(1)->IsSelected());
  EXPECT_FALSE(w->GetOption(0)->IsSelected());
  w->GetOption(2)->Show();
  EXPECT_EQ(w->GetToggleGroup().size(), 3u);
  EXPECT_EQ(w->GetToggleGroup().back(), w->GetOption(2));
}

}  // namespace
