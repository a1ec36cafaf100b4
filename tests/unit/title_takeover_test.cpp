// The take-over, sign-in and online-save windows: OK on an unselected source
// closes silently with 0; the confirmation's sounds and results; masked and
// too-wide fields (cut by whole characters, ending in ".."); OK on a field
// keeps the sign-in window open; the online screen's pages.
#include <gtest/gtest.h>

#include "game/title/barlabel.h"
#include "game/title/inheritwindows.h"
#include "game/title/signinwindow.h"
#include "game/title/titlewidgets.h"
#include "game/title/tusscreen.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "support/title_fixture.h"

namespace {

using namespace Orrin::UI;
using namespace TitleUIObject;
using orrin::test::TitleTreeTest;

using TakeOverWindows = TitleTreeTest;

TEST_F(TakeOverWindows, OkOnAnUnselectedSourceClosesWithZeroSilently) {
  TitleRoot& root = build();
  SelectInheritWindow& w = *root.selectInherit;
  w.Show();
  idle(1);
  ASSERT_TRUE(w.GetOption()->IsSelected());
  // A ring of one: left and right find no other choice.
  frames("left left");
  EXPECT_TRUE(sounds_.played.empty());
  w.GetOption()->OnToggle(false);
  frames("ok");
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), 0);
  EXPECT_TRUE(sounds_.played.empty());
  w.Hide();
  w.GetOption()->Select();
  w.Show();
  idle(1);
  frames("ok");
  idle(10);
  EXPECT_EQ(w.GetResult(), 1);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCancel}));
}

TEST_F(TakeOverWindows, TheConfirmationsKeysAndSounds) {
  TitleRoot& root = build();
  InheritConfirmWindow& w = *root.inheritConfirm;
  struct Case {
    const char* key;
    int32_t result;
    int32_t sound;
  };
  const Case cases[] = {{"ok", InheritConfirmWindow::Confirmed, SoundCancel},
                        {"f2", InheritConfirmWindow::HelpAsked, SoundDecide},
                        {"cancel", InheritConfirmWindow::Cancelled, SoundCancel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    w.Show();
    idle(1);
    sounds_.played.clear();
    frames(c.key);
    idle(10);
    EXPECT_TRUE(w.IsClosed());
    EXPECT_EQ(w.GetResult(), c.result);
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{c.sound}));
    w.Hide();
  }
}

TEST_F(TakeOverWindows, FieldsMaskAndCutTheirText) {
  TitleRoot& root = build();
  InputBox& name = *root.signIn->GetUserName();
  InputBox& password = *root.signIn->GetPassword();
  password.SetText("abcde");
  EXPECT_EQ(password.GetShownText(), "*****");
  EXPECT_EQ(password.GetText(), "abcde");
  password.SetText("");
  EXPECT_EQ(password.GetShownText(), "");

  // The field is 500 wide: a text must measure under 492; capitals measure 10.
  const auto width = [&](const std::string& s) { return name.GetLabel()->MeasureWidth(s.c_str()); };
  name.SetText("SHORT");
  EXPECT_EQ(name.GetShownText(), "SHORT");
  const std::string wide(60, 'W');
  name.SetText(wide);
  const std::string& shown = name.GetShownText();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.substr(shown.size() - 2), "..");
  EXPECT_LT(width(shown), 492);
  EXPECT_GE(width(shown.substr(0, shown.size() - 2) + "W.."), 492);
  EXPECT_EQ(name.GetText(), wide);

  // A character outside the basic plane (a surrogate pair) is dropped whole,
  // never split: what is left is the text cut at a character's end.
  std::string astral;
  for (int i = 0; i < 60; ++i) astral += "W\xF0\x9F\x98\x80";
  name.SetText(astral);
  const std::string& cut = name.GetShownText();
  ASSERT_GE(cut.size(), 2u);
  EXPECT_EQ(cut.substr(cut.size() - 2), "..");
  const size_t kept = cut.size() - 2;
  EXPECT_EQ(astral.compare(0, kept, cut, 0, kept), 0);
  EXPECT_TRUE(kept % 5 == 0 || kept % 5 == 1) << kept;
}

TEST_F(TakeOverWindows, AFieldNarrowerThanTwoDotsStopsWhenNothingIsLeft) {
  auto* root = new UIObject(0, true);
  auto* field = new InputBox(0, nullptr, 5.0f, 20.0f);
  root->AddChild(field);
  UITree tree;
  tree.SetRoot(root);
  field->SetText("ABC");
  EXPECT_EQ(field->GetShownText(), "..");
}

TEST_F(TakeOverWindows, OkOnAFieldKeepsTheSignInWindowOpen) {
  TitleRoot& root = build();
  SinginWindow& w = *root.signIn;
  w.Show();
  idle(2);
  ASSERT_TRUE(w.GetUserName()->IsSelected());
  frames("ok");
  idle(10);
  EXPECT_FALSE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), SinginWindow::UserNameChosen);
  EXPECT_EQ(w.GetUserName()->GetText(), "");
  frames("down down ok");
  idle(10);
  EXPECT_FALSE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), SinginWindow::PasswordChosen);
  // Down once more reaches the sign-in choice, which closes.
  frames("- down down ok");
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), SinginWindow::SignIn);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide, SoundCursor, SoundDecide, SoundCursor, SoundDecide}));
}

TEST_F(TakeOverWindows, TheOnlineScreenTurnsPagesAndFades) {
  TitleRoot& root = build();
  TusScreen& screen = *root.onlineSave;
  SaveDataInfo& panel = *screen.GetPanel();
  EXPECT_TRUE(panel.GetHeader(1)->IsVisible());
  EXPECT_FALSE(panel.GetHeader(2)->IsVisible());
  EXPECT_EQ(panel.GetLine(0, 0)->GetLines(), std::vector<std::string>{"2016/01/22 20:30:59"});
  screen.Show();
  idle(30);
  EXPECT_EQ(screen.GetTitleStrip()->GetAlpha(), 1.0f);
  EXPECT_EQ(screen.GetTitleStrip()->GetPage(1)->GetWorldPosition().first, 640.0f);
  // Page 0 slides in but leaves the panel's pages as they were.
  screen.SetPage(0, false);
  idle(15);
  EXPECT_EQ(screen.GetTitleStrip()->GetPage(0)->GetWorldPosition().first, 640.0f);
  EXPECT_EQ(screen.GetTitleStrip()->GetPage(1)->GetWorldPosition().first, -2560.0f);
  EXPECT_TRUE(panel.GetHeader(1)->IsVisible());
  screen.SetPage(2, true);
  EXPECT_TRUE(panel.GetHeader(2)->IsVisible());
  EXPECT_FALSE(panel.GetRowPicture(0)->IsVisible());
  screen.SetHelpText("Next page");
  EXPECT_TRUE(screen.GetHelpBar()->IsVisible());
  screen.SetHelpText(nullptr);
  EXPECT_FALSE(screen.GetHelpBar()->IsVisible());
  screen.Close();
  idle(30);
  EXPECT_TRUE(screen.IsClosed());
}

}  // namespace
