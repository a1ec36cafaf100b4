// The title screen's message and save-slot windows driven by scripted keys:
// the copy question's second option, a key while the band closes reopening
// it, a message without keys, the fitted question's layout, the help pages,
// the outcome windows' one key; the slot window's refusals on empty slots,
// its copy and delete requests, the warning's answers, the slot lines and the
// word an empty slot shows.
#include <gtest/gtest.h>

#include "game/title/barlabel.h"
#include "game/title/commonconfirmwindow.h"
#include "game/title/messagewindows.h"
#include "game/title/saveslotwindow.h"
#include "game/title/titlewidgets.h"
#include "game/ui/helpbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "support/title_fixture.h"

namespace {

using namespace Orrin::UI;
using namespace TitleUIObject;
using orrin::test::TitleTreeTest;

using MessageWindows = TitleTreeTest;
using SlotWindows = TitleTreeTest;

// A label without lines gives an empty string, so a missing text fails the comparison instead of
// indexing an empty list.
std::string line(const TextLabel& label) { return label.GetLines().empty() ? "" : label.GetLines()[0]; }

// Shows the confirm window with a copy question, as the title scene asks it.
CommonConfirmWindow& askCopy(TitleRoot& root) {
  CommonConfirmWindow& w = *root.confirm;
  w.Show();
  w.SetQuestion("Copy slot 1 to slot 2?", "OK", "Cancel", true, false);
  // Show leaves the first option selected, so the second has to be picked after it on every
  // opening.
  w.SelectOption(2);
  w.SetIcon(CommonConfirmWindow::CopyIcon);
  return w;
}

TEST_F(MessageWindows, TheCopyQuestionStartsOnItsSecondOption) {
  TitleRoot& root = build();
  CommonConfirmWindow& w = askCopy(root);
  EXPECT_TRUE(w.GetOption(2)->IsSelected());
  EXPECT_TRUE(w.GetHeader()->IsVisible());
  frames("- ok");
  // The answer doesn't close the window at once: the band takes several frames to close, and
  // IsClosed is true only when it has, hence the idle frames before the check.
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), CommonConfirmWindow::SecondOption);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide}));
  // Hidden and shown again: the mode is forgotten, the first option selected.
  w.Hide();
  EXPECT_EQ(w.GetIconMode(), CommonConfirmWindow::NoIcon);
  w.Show();
  EXPECT_FALSE(w.IsClosed());
  // Cancelled is also the value before any answer, so a caller must wait for IsClosed before it
  // takes the result for a real cancel.
  EXPECT_EQ(w.GetResult(), CommonConfirmWindow::Cancelled);
  EXPECT_TRUE(w.GetOption(1)->IsSelected());
}

TEST_F(MessageWindows, AKeyWhileTheBandClosesReopensItAndTheLaterKeyStands) {
  TitleRoot& root = build();
  CommonConfirmWindow& w = askCopy(root);
  // The band gets time to open first. Otherwise a progress between 0 and 1 below could also mean a
  // band still on its way up.
  idle(8);
  frames("cancel - -");
  // These two stop the test unless the band is caught half closed, because a key pressed before or
  // after the closing would exercise another case.
  ASSERT_LT(w.GetBand()->GetOpenProgress(), 1.0f);
  ASSERT_GT(w.GetBand()->GetOpenProgress(), 0.0f);
  // The second option is still the selected one, so this key replaces the cancel's result with
  // SecondOption.
  frames("ok");
  idle(12);
  // Reopened: open again and not closed, with the later key's result.
  EXPECT_FALSE(w.IsClosed());
  EXPECT_EQ(w.GetBand()->GetOpenProgress(), 1.0f);
  // The result is already set while the window stands open, so it can't serve as a sign that the
  // window is done.
  EXPECT_EQ(w.GetResult(), CommonConfirmWindow::SecondOption);
  // From the reopened band a cancel works as usual: it overwrites SecondOption, and with no
  // further key the band closes fully.
  frames("cancel");
  idle(12);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), CommonConfirmWindow::Cancelled);
}

TEST_F(MessageWindows, AfterShowMessageKeysDoNothingUntilTheNextQuestion) {
  TitleRoot& root = build();
  CommonConfirmWindow& w = *root.confirm;
  w.Show();
  // A message leaves nothing to answer with: both options and the key guide go, and the keys below
  // neither close the window nor make a sound.
  w.ShowMessage("Saving...");
  EXPECT_FALSE(w.GetOption(1)->IsVisible());
  EXPECT_FALSE(w.GetOption(2)->IsVisible());
  EXPECT_FALSE(w.GetHelpBar()->IsVisible());
  idle(8);
  frames("ok - cancel -");
  idle(10);
  EXPECT_FALSE(w.IsClosed());
  EXPECT_TRUE(sounds_.played.empty());
  // The notice is set on the window as it stands, without a Hide and Show between. It brings the
  // keys back, but only the first option.
  w.SetNotice("Done", "OK", false);
  EXPECT_TRUE(w.AreOptionsActive());
  EXPECT_TRUE(w.GetOption(1)->IsVisible());
  EXPECT_FALSE(w.GetOption(2)->IsVisible());
  frames("ok");
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.GetResult(), CommonConfirmWindow::FirstOption);
}

TEST_F(MessageWindows, AQuestionFittedToA30PixelTextIsLaidOutAroundItsBand) {
  font_.font.setScale(1.25f);  // a 30-pixel line
  TitleRoot& root = build();
  CommonConfirmWindow& w = *root.confirm;
  w.Show();
  // Here the picture is set before the question, in askCopy after it; the header shows either way.
  w.SetIcon(CommonConfirmWindow::DeleteIcon);
  w.SetQuestion("Delete?", "Yes", "No", true, false);
  EXPECT_EQ(w.GetBand()->GetHeight(), 180);
  // The fourth argument of SetQuestion, true here, puts the options side by side: mirrored about x
  // = 0 and at one height.
  EXPECT_EQ(w.GetOption(1)->GetLocalX(), -320.0f);
  EXPECT_EQ(w.GetOption(1)->GetLocalY(), 132.0f);
  EXPECT_EQ(w.GetOption(2)->GetLocalX(), 320.0f);
  EXPECT_EQ(w.GetOption(2)->GetLocalY(), 132.0f);
  // The picture sits on the band's upper edge.
  EXPECT_TRUE(w.GetHeader()->IsVisible());
  // With y growing downwards and the band's middle at 360, half of its height of 180 puts the
  // upper edge at 270, where the picture's lower edge must lie.
  EXPECT_EQ(w.GetHeader()->GetWorldBounds().maxY, 360.0f - 90.0f);
  // Side by side, the key guide names left and right; one above the other, up and down.
  EXPECT_EQ(w.GetHelpBar()->GetLabel()->GetLines(), std::vector<std::string>{"Left Right OK Back"});
  // Asking again lays the open window out anew. With false the options stand in one column: the
  // first keeps its y of 132 and the second goes 70 lower, to 202.
  w.SetQuestion("Delete?", "Yes", "No", false, false);
  EXPECT_EQ(w.GetOption(1)->GetLocalX(), 0.0f);
  EXPECT_EQ(w.GetOption(1)->GetLocalY(), 132.0f);
  EXPECT_EQ(w.GetOption(2)->GetLocalY(), 202.0f);
  EXPECT_EQ(w.GetHelpBar()->GetLabel()->GetLines(), std::vector<std::string>{"OK Back"});
}

TEST_F(MessageWindows, TheHelpWindowTurnsItsTwoPages) {
  TitleRoot& root = build();
  HelpWindow& w = *root.help;
  w.Show();
  EXPECT_EQ(w.GetPage(), 0);
  EXPECT_TRUE(w.GetRightArrow()->IsVisible());
  EXPECT_FALSE(w.GetLeftArrow()->IsVisible());
  EXPECT_EQ(line(*w.GetBand()->GetLabel()), "Page one");
  idle(1);
  // There is no page to the left of the first, so the page stays, yet the key still plays the
  // cursor sound.
  frames("left");
  EXPECT_EQ(w.GetPage(), 0);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor}));
  // The second press finds no third page and must stay on page 1 rather than wrap round or run
  // past the end.
  frames("right - right");
  EXPECT_EQ(w.GetPage(), 1);
  EXPECT_TRUE(w.GetLeftArrow()->IsVisible());
  EXPECT_FALSE(w.GetRightArrow()->IsVisible());
  EXPECT_EQ(line(*w.GetBand()->GetLabel()), "Page two");
  frames("cancel");
  // No idle frames are needed here: unlike the confirm window, this one counts as closed right
  // after the key.
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(sounds_.played.back(), SoundCancel);
}

TEST_F(MessageWindows, OutcomeWindowsCloseOnOkOnly) {
  TitleRoot& root = build();
  // The casts give the braced list one element type, which the range loop needs to deduce it.
  for (OutcomeWindow* w : {static_cast<OutcomeWindow*>(root.success), static_cast<OutcomeWindow*>(root.failure)}) {
    sounds_.played.clear();
    w->Show();
    idle(2);
    // Cancel is ignored without a sound, so the player can't leave an outcome unacknowledged. The
    // one option is selected from the start and OK alone answers it.
    frames("cancel - cancel");
    idle(10);
    EXPECT_FALSE(w->IsClosed());
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_TRUE(w->GetOption()->IsSelected());
    frames("ok");
    idle(10);
    EXPECT_TRUE(w->IsClosed());
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide}));
    w->Hide();
  }
}

TEST_F(MessageWindows, ThePleaseWaitWindowTurnsItsRing) {
  TitleRoot& root = build();
  ProcessingWindow& w = *root.processing;
  w.Show();
  w.SetIndicatorVisible(false);
  w.SetTexts("Working", "Please wait");
  idle(60);
  // A quarter turn in 60 frames is 1.5 degrees a frame; the tolerance takes up the rounding of the
  // repeated float steps.
  EXPECT_NEAR(w.GetRing()->GetLocalRotation(), 1.5707964f, 1e-3f);
  // Without the indicator the backdrop is not shown, but the window itself stays opaque and its
  // ring has gone on turning.
  EXPECT_FALSE(w.GetBackdrop()->IsVisible());
  EXPECT_EQ(w.GetAlpha(), 1.0f);
  EXPECT_EQ(line(*w.GetTitle()), "Working");
}

// The slot window as the title scene opens it: slot 2 holds a game.
SelectSaveSlotWindow& openSlots(TitleRoot& root) {
  SelectSaveSlotWindow& w = *root.saveSlots;
  root.backGround->Show();
  w.Show();
  // The setters number the slots 2 and 3, while the getters and the chosen slot count from 0: slot
  // 2 is index 0 and slot 3 is index 1.
  w.SetSlotVisible(2, true);
  w.SetSlotInfo(2, 13'300'000'000'000'000, 3661, 12, 34, "Forest");
  w.SetSlotVisible(3, false);
  w.SetSlotInfo(3, 0, 0, 0, 0, "");
  w.SelectSlot(3);
  return w;
}

TEST_F(SlotWindows, CopyAndDeleteOnAnEmptySlotAreRefusedWithTheDecideSound) {
  // Only slot 2 is present and openSlots puts the cursor on slot 3, so both keys in the loop fall
  // on the empty one.
  slots_.present = {2};
  TitleRoot& root = build();
  SelectSaveSlotWindow& w = openSlots(root);
  idle(1);
  for (const char* key : {"f1", "f2"}) {
    SCOPED_TRACE(key);
    sounds_.played.clear();
    frames(key);
    idle(10);
    EXPECT_FALSE(w.IsClosed());
    // -1 stands for no slot chosen. A refused key must leave it so and keep the window usable, as
    // the second key and the later copy rely on it.
    EXPECT_EQ(w.GetChosenSlot(), -1);
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide}));
    EXPECT_EQ(w.GetBand()->GetOpenProgress(), 1.0f);
  }
  // Back to the first slot, which holds a game: copy asks for slot 0 onto 1.
  frames("left left f1");
  idle(10);
  EXPECT_TRUE(w.IsClosed());
  // The empty slot, refused as the source of a copy, is accepted as its target.
  EXPECT_EQ(w.GetCommand(), SelectSaveSlotWindow::Copy);
  EXPECT_EQ(w.GetChosenSlot(), 0);
  EXPECT_EQ(w.GetTargetSlot(), 1);
}

TEST_F(SlotWindows, OkCancelAndDeleteReportWhatWasAsked) {
  slots_.present = {2, 3};
  TitleRoot& root = build();
  struct Case {
    const char* name;
    const char* script;
    int32_t command;
    int32_t chosen;
    int32_t sound;
  };
  const Case cases[] = {{"ok on the second", "ok", 0, 1, SoundDecide},
                        {"cancel", "cancel", -1, -1, SoundCancel},
                        {"delete the first", "left left f2", 2, 0, SoundDecide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same window is reused for each row, so a command or slot left from the row before would
    // show: the cancel row must give -1 after a row that chose 1.
    SelectSaveSlotWindow& w = openSlots(root);
    idle(1);
    sounds_.played.clear();
    frames(c.script);
    idle(10);
    EXPECT_TRUE(w.IsClosed());
    EXPECT_EQ(w.GetCommand(), c.command);
    EXPECT_EQ(w.GetChosenSlot(), c.chosen);
    // Only the last sound counts, since the keys that move the cursor may add their own before it.
    EXPECT_EQ(sounds_.played.back(), c.sound);
    w.Hide();
  }
}

TEST_F(SlotWindows, AFilledSlotShowsItsLinesAndAnEmptySlotsLinesAreHidden) {
  TitleRoot& root = build();
  SelectSaveSlotWindow& w = openSlots(root);
  SaveDataSlotInfo& filled = *w.GetSlotInfo(0);
  // 13 300 000 000 000 000 microseconds after 1601 is 2022-06-18 04:26:40.
  EXPECT_EQ(line(*filled.GetLine(SaveDataSlotInfo::DateLine)), "2022/06/18 04:26");
  // 3661 seconds are 3600 + 60 + 1; minutes and seconds are padded to two digits, hours are not.
  EXPECT_EQ(line(*filled.GetLine(SaveDataSlotInfo::PlayTimeLine)), "1h01m01s");
  EXPECT_EQ(line(*filled.GetLine(SaveDataSlotInfo::FirstTotalLine)), "Turns 12");
  EXPECT_EQ(line(*filled.GetLine(SaveDataSlotInfo::SecondTotalLine)), "Runs 34");
  EXPECT_EQ(line(*filled.GetLine(SaveDataSlotInfo::PlaceLine)), "Forest");
  EXPECT_TRUE(filled.IsVisible());
  EXPECT_FALSE(w.GetSlotInfo(1)->IsVisible());
  // The empty slot says so where the lines would stand; the filled one does not.
  EXPECT_FALSE(w.GetEmptyLabel(0)->IsVisible());
  EXPECT_TRUE(w.GetEmptyLabel(1)->IsVisible());
  EXPECT_EQ(line(*w.GetEmptyLabel(1)), "Empty");
  // Shown filled again, the slot's word goes.
  w.SetSlotVisible(3, true);
  EXPECT_FALSE(w.GetEmptyLabel(1)->IsVisible());
  EXPECT_TRUE(w.GetSlotInfo(1)->IsVisible());
  // Slot 3 is made empty again, so the checks below see the window as openSlots left it.
  w.SetSlotVisible(3, false);
  // The slot under the cursor glows; the other is dimmed.
  EXPECT_TRUE(w.GetOption(1)->GetGlow()->IsVisible());
  EXPECT_FALSE(w.GetOption(0)->GetGlow()->IsVisible());
  idle(10);
  EXPECT_EQ(w.GetOption(1)->GetPicture()->GetColorR(), 1.0f);
  EXPECT_LT(w.GetOption(0)->GetPicture()->GetColorR(), 0.6f);
  // The guide names copy and delete even with the cursor on the empty slot, where both are
  // refused.
  EXPECT_EQ(w.GetHelpBar()->GetLabel()->GetLines(), std::vector<std::string>{"OK Copy Delete"});
}

TEST_F(SlotWindows, TheWarningsBackOptionReportsZeroLikeCancel) {
  TitleRoot& root = build();
  SaveDataWarningWindow& w = *root.saveDataWarning;
  w.SetMode(SaveDataWarningWindow::OverwriteWarning);
  struct Case {
    const char* name;
    const char* script;
    int32_t result;
    int32_t sound;
  };
  // Result 0 covers both the back option and cancel, down to the sound, so a caller can tell only
  // going on (1) from not going on (0).
  const Case cases[] = {{"ok on back", "ok", 0, SoundCancel},
                        {"cancel", "cancel", 0, SoundCancel},
                        {"ok on proceed", "left left ok", 1, SoundDecide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.Show();
    idle(1);
    // Back is the option selected at each Show, so an OK pressed without looking does not proceed.
    EXPECT_TRUE(w.GetBackOption()->IsSelected());
    sounds_.played.clear();
    frames(c.script);
    idle(10);
    EXPECT_TRUE(w.IsClosed());
    EXPECT_EQ(w.GetResult(), c.result);
    EXPECT_EQ(sounds_.played.back(), c.sound);
    w.Hide();
  }
  w.SetMode(SaveDataWarningWindow::TakeOverWarning);
  EXPECT_EQ(w.GetHeader()->frames_[0].top, 949.0f);
  // A mode that is neither of the two warnings must clear the header's frames instead of keeping
  // the picture of the mode before.
  w.SetMode(5);
  EXPECT_TRUE(w.GetHeader()->frames_.empty());
}

}  // namespace
