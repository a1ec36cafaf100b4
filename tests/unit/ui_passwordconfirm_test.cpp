// The password confirmation over a script state the test writes: the body's
// layout and height for the texts present (each text function answering a
// string, nothing, a number or an error), No preselected every time, OK and
// cancel while the band still opens, the notice for a bad password, and the
// password entry carrying a confirmed password out through the real screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/passwordmenu.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/title/barlabel.h"
#include "game/title/titlewidgets.h"
#include "game/ui/password/passwordconfirm.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "support/const_texts.h"
#include "support/log_capture.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

constexpr float kPasswordFrame = 1.0f / 60.0f;
// The font's line height: every one-line text is this high.
constexpr int kLine = 24;

// Runs the screens against a real Lua state, with recorded sounds and scripted keys. screens_ is
// created last in SetUp and released first in TearDown, since it draws on the other members.
class PasswordConfirmTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[0] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    // The captions and button texts come from these constant texts. They must be set before a
    // screen is shown, and the notice test expects the sixth one word for word.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"QuelsworthPasswordInput_01", "Found"},
        {"QuelsworthPasswordInput_02", "It brings"},
        {"QuelsworthPasswordInput_03", "Use it?"},
        {"QuelsworthPasswordInput_04", "Main"},
        {"QuelsworthPasswordInput_05", "Side"},
        {"QuelsworthPasswordInput_06", "Not a password"},
        {"dialog_window_113", "Use"},
        {"dialog_window_112", "Keep"},
    }));
    ASSERT_TRUE(scripts_.Initialize());
    // The screens get a function that asks for the Lua state when called, not a stored state
    // pointer. The lambda captures the fixture, so the screens must not outlive it.
    screens_ = std::make_unique<PasswordConfirmScreens>([this] { return scripts_.GetState(); });
  }
  void TearDown() override {
    screens_.reset();
    UITest::TearDown();
  }
  // A failed ASSERT only leaves this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well. The leading = makes Lua use the rest of the chunk name as it stands
  // in error messages.
  void lua(const std::string& code) { ASSERT_TRUE(scripts_.RunChunk(code.data(), code.size(), "=test")); }
  // Each parsed entry is the set of keys held for one frame. The keys are set before Update so
  // that the screens see them in that same frame; the tests write a dash for a frame without a
  // key.
  void Play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      keys_.frame(held);
      screens_->Update(kPasswordFrame);
      screens_->Draw();
    }
  }
  // Valid only after a Show call, since the root they go through is made by the first one.
  QuelsworthPasswordConfirmWindow& Confirm() { return *screens_->GetRoot()->GetConfirm(); }
  QuelsworthPasswordConfirmBarLabel& Body() { return *Confirm().GetBody(); }

  UITestFont font_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  ScriptManager scripts_;
  std::unique_ptr<PasswordConfirmScreens> screens_;
};

// The screens are made when first shown: until then they ask for no
// picture, draw nothing and answer no.
TEST_F(PasswordConfirmTest, TheScreensAreMadeWhenFirstShown) {
  screens_->Update(kPasswordFrame);
  screens_->Draw();
  screens_->HideAll();
  EXPECT_FALSE(screens_->IsConfirmationDone());
  EXPECT_FALSE(screens_->IsBadPasswordDone());
  EXPECT_EQ(screens_->GetConfirmationAnswer(), QuelsworthPasswordConfirmWindow::Declined);
  EXPECT_TRUE(store_.requests.empty());
  EXPECT_TRUE(renderer_.calls.empty());

  screens_->ShowConfirmation("MAIN");
  EXPECT_NE(std::find(store_.requests.begin(), store_.requests.end(), "13,3,2"), store_.requests.end());
  QuelsworthPasswordConfirmRoot* root = screens_->GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->IsVisible());
  // Counted after the first showing, so the equal count at the end proves that the second one
  // reuses the same root and asks for no further pictures.
  const size_t requests = store_.requests.size();
  screens_->HideAll();
  screens_->ShowBadPassword();
  EXPECT_EQ(screens_->GetRoot(), root);
  EXPECT_EQ(store_.requests.size(), requests);
}

TEST_F(PasswordConfirmTest, TheBodyShowsTheTextsPresentAndSizesItsPlateToThem) {
  struct Case {
    const char* what;
    const char* script;
    bool main;
    bool sub;
    bool description;
  };
  // A text counts as present only when its function returns a single non-empty string. A number,
  // no result, two strings, an error and a missing function all hide the text, and in the first
  // two blocks the caption above it goes too.
  const Case cases[] = {
      {"all three texts", "M = function() return 'gift' end S = M D = M", true, true, true},
      {"all empty", "M = function() return '' end S = M D = M", false, false, false},
      {"a number, nothing and two strings", "M = function() return 7 end S = function() end "
                                           "D = function() return 'a', 'b' end", false, false, false},
      {"an error counts as empty", "M = function() error('no') end S = function() return 'side' end D = M",
       false, true, false},
      {"a missing function", "M = nil S = nil D = function() return 'desc' end", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case assigns M, S and D before they are copied to the three function names, so nothing
    // carries over from the case before. Assigning nil removes the function.
    ASSERT_NO_FATAL_FAILURE(lua(std::string(c.script) +
                                " get_mainscenario_text_from_password = M get_subscenario_text_from_password = S"
                                " get_description_text_from_password = D"));
    screens_->ShowConfirmation("Ab");
    EXPECT_EQ(Body().GetMainCaption()->IsVisible(), c.main);
    EXPECT_EQ(Body().GetMainText()->IsVisible(), c.main);
    EXPECT_EQ(Body().GetSubCaption()->IsVisible(), c.sub);
    EXPECT_EQ(Body().GetSubText()->IsVisible(), c.sub);
    EXPECT_EQ(Body().GetDescription()->IsVisible(), c.description);
    // 50, title and second line, the texts, 40, question, 75.
    const int height = 50 + 2 * kLine + (c.main ? kLine : 0) + (c.sub ? kLine : 0) +
                       (c.description ? 10 + kLine + 10 : 0) + 40 + kLine + 75;
    EXPECT_EQ(Body().GetPlateHeight(), height);
    EXPECT_EQ(Body().GetPlate()->GetHeight(), static_cast<float>(height));
    // The halving is done in integers before the cast: 329 / 2 is 164, so the top is -139, not
    // -139.5. For 237 the top is -93.
    const float top = static_cast<float>(25 - height / 2);
    EXPECT_EQ(Body().GetTitle()->GetLocalY(), top);
    // Walks down from the title past whatever is shown. With all texts y is -139 + 48 + 24 + 24 +
    // 44 = 1, which puts the question at 41 and the button row at 41 + 24 + 10 = 75.
    float y = top + 2 * kLine + (c.main ? kLine : 0) + (c.sub ? kLine : 0) + (c.description ? 20 + kLine : 0);
    EXPECT_EQ(Body().GetQuestion()->GetLocalY(), y + 40.0f);
    EXPECT_EQ(Confirm().GetRowY(), y + 40.0f + kLine + 10.0f);
    EXPECT_EQ(Confirm().GetYes()->GetLocalX(), -220.0f);
    EXPECT_EQ(Confirm().GetNo()->GetLocalX(), 220.0f);
    EXPECT_EQ(Confirm().GetNo()->GetLocalY(), Confirm().GetRowY());
    screens_->HideAll();
  }
}

TEST_F(PasswordConfirmTest, NoIsPreselectedAndCancelDeclines) {
  struct Case {
    const char* what;
    const char* keys;
    int answer;
    int sound;
  };
  // No is where the cursor starts, so one move to either side reaches Yes; a key held for two
  // frames stands for one move. Cancel answers 0 even with Yes selected.
  const Case cases[] = {
      {"OK on No", "- ok", 0, SoundCancel},
      {"left to Yes, OK", "- left left - ok", 1, SoundDecide},
      {"Yes, then cancel", "- right right - cancel", 0, SoundCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screens_->ShowConfirmation("Ab");
    // Checked in every case, so the third one also shows that the Yes chosen in the second is not
    // remembered.
    EXPECT_TRUE(Confirm().GetNo()->IsSelected());
    EXPECT_FALSE(Confirm().GetYes()->IsSelected());
    sounds_.played.clear();
    Play(c.keys);
    ASSERT_FALSE(sounds_.played.empty());
    // Only the last sound is compared, because moving the cursor may add sounds before it.
    EXPECT_EQ(sounds_.played.back(), c.sound);
    // Done once the band has folded up.
    EXPECT_FALSE(screens_->IsConfirmationDone());
    // The limit of 30 frames turns a band that never finishes into a failed expectation instead of
    // an endless loop.
    for (int i = 0; i < 30 && !screens_->IsConfirmationDone(); ++i) Play("-");
    EXPECT_TRUE(screens_->IsConfirmationDone());
    EXPECT_EQ(screens_->GetConfirmationAnswer(), c.answer);
    screens_->HideAll();
  }
}

TEST_F(PasswordConfirmTest, OkWhileTheBandOpensClosesFromWhereItIs) {
  screens_->ShowConfirmation("Ab");
  // Two frames leave the band partly open, which the two assertions confirm before OK is pressed.
  // The progress must already drop in the frame that takes the key.
  Play("- -");
  const float opened = Body().GetProgress();
  ASSERT_GT(opened, 0.0f);
  ASSERT_LT(opened, 1.0f);
  Play("ok");
  EXPECT_LT(Body().GetProgress(), opened);
  int frames = 0;
  while (!screens_->IsConfirmationDone() && frames < 30) {
    Play("-");
    ++frames;
  }
  EXPECT_TRUE(screens_->IsConfirmationDone());
  EXPECT_LT(frames, 7) << "it folds from its progress, not from fully open";
  EXPECT_FALSE(Body().IsVisible());
}

// Both keys are treated alike: OK also plays the cancel sound, and exactly one sound is expected.
// The confirmation window stays hidden while the notice uses the same root.
TEST_F(PasswordConfirmTest, TheNoticeClosesOnOkOrCancel) {
  for (const char* key : {"ok", "cancel"}) {
    SCOPED_TRACE(key);
    screens_->ShowBadPassword();
    EXPECT_FALSE(Confirm().IsVisible());
    TitleUIObject::BarLabel& notice = *screens_->GetRoot()->GetNotice()->GetNotice();
    EXPECT_TRUE(notice.IsVisible());
    EXPECT_EQ(notice.GetLabel()->GetLines(), (std::vector<std::string>{"Not a password"}));
    sounds_.played.clear();
    Play(std::string("- - - ") + key);
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCancel}));
    for (int i = 0; i < 30 && !screens_->IsBadPasswordDone(); ++i) Play("-");
    EXPECT_TRUE(screens_->IsBadPasswordDone());
    screens_->HideAll();
    EXPECT_FALSE(screens_->GetRoot()->IsVisible());
  }
}

// The password entry over the real screens: a known password is shown, Yes
// carries it out once and the entry closes.
TEST_F(PasswordConfirmTest, TheEntryCarriesOutAConfirmedPassword) {
  // ran counts the calls of the carrying-out function. The sub scenario and description functions
  // are left undefined, which the body accepts as empty texts.
  ASSERT_NO_FATAL_FAILURE(
      lua("ran = 0 function exists_password(t) return t == '' end"
          " function exec_function_from_password(t) ran = ran + 1 end"
          " function get_mainscenario_text_from_password(t) return 'a gift' end"));
  DungeonMenuHost host;
  host.script = [this] { return scripts_.GetState(); };
  // The menu is driven through its own Update, not through Play, and is given its keys by way of
  // the game services. The pointer is cleared at the end because keys_ dies with the fixture.
  GameServices::getInstance().keys = &keys_.keys();
  QuelsworthPasswordMenu menu(host);
  menu.Open(0);
  int32_t code = MenuCode::Stay;
  // Function 3 submits the empty text; left and OK say Yes.
  for (const std::set<int>& held : ScriptedMenuKeys::parse("- f3 - - - - - - - - left left - ok - - - - - - - - - -")) {
    keys_.frame(held);
    code = menu.Update(kPasswordFrame);
    // Stops at the first code other than Stay, so that code is the one checked and later frames
    // cannot overwrite it.
    if (code != MenuCode::Stay) break;
  }
  EXPECT_EQ(code, MenuCode::CloseAll);
  EXPECT_EQ(LuaEvalString(scripts_.GetState(), "return ran").value.d, 1.0);
  GameServices::getInstance().keys = nullptr;
}

}  // namespace
}  // namespace orrin::test
