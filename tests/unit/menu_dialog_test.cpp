// The dungeon's dialog window: its options by kind, the answers of decide
// and cancel (with and without a cancel answer of its own), a result that
// stays until hidden, silence without sounds, a kind with no option, and
// showing again.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/menu/dialogwindow.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "support/const_texts.h"
#include "support/frame_step.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::UI::SoundCancel;
using Orrin::UI::SoundCursor;
using Orrin::UI::SoundDecide;
using Orrin::UI::TextLabel;

class DialogWindowTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    // Options() reads these words back from the window, so the lists expected below are made of
    // them.
    ASSERT_NO_FATAL_FAILURE(texts_.set(
        {{"dialog_window_g_strYes", "Yes"}, {"dialog_window_g_strNo", "No"}, {"dialog_window_g_strOK", "OK"}}));
  }
  // Frames of the key script, each an update and a poll as the controller runs
  // them. A cursor key acts on its repeat, the second frame it is held.
  void Play(DialogWindow& dialog, const std::string& script) {
    // One entry of the script is one frame, and "-" is a frame with no key. In "- up up - ok" the
    // cursor moves in the third frame, and the empty frame after it separates the two keys.
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      keys_.frame(held);
      dialog.Update(kFrame);
      // Overwritten in each frame, so a test sees the answer of the last one. That shows whether
      // Poll still gives the result some frames after the decision.
      polled_ = dialog.Poll();
      dialog.Draw();
    }
  }
  std::vector<std::string> Options(const DialogWindow& dialog) {
    std::vector<std::string> lines;
    const Orrin::UI::UIGrid* grid = dialog.GetRoot()->GetGrid();
    for (int i = 0; i < grid->CountChildren(); ++i) {
      // The cast is unchecked and relies on the option grid holding text labels and nothing else.
      // A label with several lines would add several entries.
      const auto* label = static_cast<const TextLabel*>(grid->GetChild(i));
      for (const std::string& line : label->GetLines()) lines.push_back(line);
    }
    return lines;
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  int32_t polled_ = -1;  // the last Poll of Play
  ScopedConstTexts texts_;
};

TEST_F(DialogWindowTest, AnswersByKindKeysAndCancelAnswer) {
  struct Case {
    const char* what;
    int32_t kind;
    bool cursorOnNo;
    bool ownCancel;
    const char* keys;
    int32_t result;
  };
  // First is the upper option and Second the lower. Cancel gives Second unless the window was
  // asked for an answer of its own, and it does so even for OK alone or for a kind with no option.
  // Decide needs an option to choose, so the kind 9 rows stay undecided on it.
  const Case cases[] = {
      {"yes/no, cursor on No, decide at once", DialogWindow::YesNo, true, false, "- ok", DialogWindow::Second},
      {"yes/no, cursor on No, up and decide", DialogWindow::YesNo, true, false, "- up up - ok", DialogWindow::First},
      {"yes/no, cursor on Yes, decide", DialogWindow::YesNoAlso, false, false, "- ok", DialogWindow::First},
      {"yes/no, cancel is No", DialogWindow::YesNo, true, false, "- cancel", DialogWindow::Second},
      {"OK, decide", DialogWindow::Ok, false, false, "- ok", DialogWindow::First},
      {"OK, cancel gives 2, not 1", DialogWindow::Ok, false, false, "- cancel", DialogWindow::Second},
      {"OK, cancel with its own answer", DialogWindow::Ok, false, true, "- cancel", DialogWindow::Cancelled},
      {"no option: decide does nothing", 9, false, false, "- ok ok -", DialogWindow::NoAnswer},
      {"no option: cancel leaves it", 9, false, false, "- ok - cancel", DialogWindow::Second},
      {"negative kind: cancel leaves it", -3, false, true, "- cancel", DialogWindow::Cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogWindow dialog;
    // After the text and the kind come the switches for sounds, for the cursor starting on No, for
    // a separate cancel answer and for dimming what lies behind.
    dialog.Show("Sure?", c.kind, true, c.cursorOnNo, c.ownCancel, false);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.GetResult(), DialogWindow::NoAnswer);
    Play(dialog, c.keys);
    EXPECT_EQ(dialog.GetResult(), c.result);
    // Until there is an answer Poll gives -1, which is also the value polled_ starts with.
    EXPECT_EQ(polled_, c.result == DialogWindow::NoAnswer ? -1 : c.result) << "Poll answers what it kept";
  }
}

TEST_F(DialogWindowTest, ListsYesAboveNoOrOkAlone) {
  DialogWindow dialog;
  dialog.Show("Sure?", DialogWindow::YesNo, true, true, false, false);
  EXPECT_EQ(Options(dialog), (std::vector<std::string>{"Yes", "No"}));
  // Index 0 is Yes and 1 is No, so the cursor starts on the lower option as asked.
  EXPECT_EQ(dialog.GetRoot()->GetCursorIndex(), 1);
  // The same window is used again: the list must hold OK alone, with Yes and No gone, although the
  // cursor was asked to start on a second option that this kind lacks.
  dialog.Show("Done.", DialogWindow::Ok, true, true, false, true);
  EXPECT_EQ(Options(dialog), std::vector<std::string>{"OK"});
  EXPECT_TRUE(dialog.GetRoot()->GetShade()->IsVisible()) << "dimmed";
  // A kind without options gives an empty list, and the dimming of the call before must not
  // linger.
  dialog.Show("Nothing", 5, true, false, false, false);
  EXPECT_TRUE(Options(dialog).empty());
  EXPECT_FALSE(dialog.GetRoot()->GetShade()->IsVisible());
}

TEST_F(DialogWindowTest, TheResultStaysUntilHiddenAndShowingAgainStartsOver) {
  DialogWindow dialog;
  dialog.Show("Sure?", DialogWindow::YesNo, true, true, false, false);
  // The cursor goes from No up to Yes and decides; the three idle frames after that must leave the
  // answer alone.
  Play(dialog, "- up up - ok - - -");
  EXPECT_EQ(dialog.GetResult(), DialogWindow::First);
  Play(dialog, "down - down");
  EXPECT_EQ(dialog.GetResult(), DialogWindow::First) << "decided: later keys change nothing";
  dialog.Hide();
  EXPECT_FALSE(dialog.IsShown());
  // Hiding does not clear the answer, so a caller can close the window first and read the result
  // afterwards. The next Show() is what clears it.
  EXPECT_EQ(dialog.GetResult(), DialogWindow::First) << "kept after hiding";
  dialog.Show("Again?", DialogWindow::YesNo, true, true, false, false);
  EXPECT_EQ(dialog.GetResult(), DialogWindow::NoAnswer);
  // Idle frames give a decision left over from the first showing the chance to come back.
  Play(dialog, "- - -");
  EXPECT_EQ(dialog.GetResult(), DialogWindow::NoAnswer) << "the old decision is gone";
  // Shown again while still shown and decided.
  Play(dialog, "ok");
  // Fatal, because the next step is about showing a window that is already decided and has not
  // been hidden.
  ASSERT_EQ(dialog.GetResult(), DialogWindow::Second);
  dialog.Show("Once more?", DialogWindow::YesNo, true, false, false, false);
  Play(dialog, "- -");
  EXPECT_EQ(dialog.GetResult(), DialogWindow::NoAnswer);
  EXPECT_EQ(dialog.GetRoot()->GetCursorIndex(), 0) << "the cursor on Yes as asked";
}

TEST_F(DialogWindowTest, SoundsOnlyWhenAsked) {
  for (const bool sounds : {true, false}) {
    SCOPED_TRACE(sounds);
    sounds_.played.clear();
    DialogWindow dialog;
    dialog.Show("Sure?", DialogWindow::YesNo, sounds, true, false, false);
    Play(dialog, "- up up - ok");
    dialog.Show("Sure?", DialogWindow::YesNo, sounds, true, false, false);
    Play(dialog, "- cancel");
    // Holding up for two frames moves the cursor once, so there is one cursor sound. The whole
    // list is compared, which also means that Show() itself makes no sound.
    const std::vector<int32_t> expected =
        sounds ? std::vector<int32_t>{SoundCursor, SoundDecide, SoundCancel} : std::vector<int32_t>{};
    EXPECT_EQ(sounds_.played, expected);
  }
}

}  // namespace
}  // namespace orrin::test
