#include "vx/platform/textinput.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/null/fakeclock.h"
#include "platform/null/recordingclipboard.h"
#include "platform/null/recordinginputmethod.h"
#include "vx/input/keycodes.h"
#include "vx/platform/clipboard.h"
#include "vx/system/frametimer.h"

namespace {

using vx::TextInput;

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor_.setClipboard(&clipboard_);
    editor_.setKeyState(&keys_);
    editor_.setInputMethod(&ime_);
    // type() depends on this: an inactive editor ignores inputCharacter().
    editor_.setActive(true);
  }

  // Presses a key as the window procedure would: virtual key minus 8.
  void key(uint16_t virtualKey, bool shift = false, bool control = false) {
    // Modifiers must be down before the key is handled, and are released afterwards so that they
    // do not leak into the next key.
    if (shift) keys_.press(vx::VK_SHIFT);
    if (control) keys_.press(vx::VK_CONTROL);
    editor_.handleKey(virtualKey - 8);
    keys_.releaseAll();
  }
  void type(vx::WStringView text) {
    for (char16_t c : text) editor_.inputCharacter(c);
  }
  // Equal start and end mean a bare caret with nothing selected.
  void expectSelection(int32_t start, int32_t end) {
    EXPECT_EQ(editor_.getSelectionStart(), start);
    EXPECT_EQ(editor_.getSelectionEnd(), end);
  }

  TextInput editor_;
  vx::null::RecordingClipboard clipboard_;
  vx::null::RecordingKeyState keys_;
  vx::null::RecordingInputMethod ime_;
};

TEST_F(TextInputTest, InitialState) {
  TextInput fresh;
  EXPECT_EQ(fresh.getText(), u"");
  EXPECT_EQ(fresh.getMaxLength(), TextInput::NoLimit);
  EXPECT_EQ(fresh.getSelectionStart(), 0);
  EXPECT_EQ(fresh.getSelectionEnd(), 0);
  // -1 means that no selection is being extended; a position from 0 up is the end that stays
  // fixed.
  EXPECT_EQ(fresh.getAnchor(), -1);
  // Empty text has no lines at all, not one empty line, so code that indexes getLines() has to
  // check first.
  EXPECT_EQ(fresh.getLineCount(), 0u);
  EXPECT_FALSE(fresh.isActive());
  EXPECT_FALSE(fresh.isAutoActivate());
  EXPECT_FALSE(fresh.isMultiline());
  EXPECT_TRUE(fresh.isCaretBlink());
  EXPECT_FALSE(fresh.isCaretVisible());
  EXPECT_EQ(fresh.getBlinkTimer(), 0.0f);
  EXPECT_EQ(fresh.getCompositionPoint(), (std::pair<int16_t, int16_t>{1, 1}));
  EXPECT_EQ(fresh.getLastCompositionPoint(), (std::pair<int16_t, int16_t>{1, 1}));
  EXPECT_EQ(fresh.getWindow(), nullptr);
}

TEST_F(TextInputTest, ResetRestoresEverythingButTheWindow) {
  int token = 0;
  editor_.setWindow(&token);
  editor_.setMultiline(true);
  editor_.setAutoActivate(true);
  editor_.setMaxLength(16);
  editor_.setCompositionPoint(40, 50);
  type(u"ab\ncd");
  // Shift+Left sets an anchor, so that the -1 expected after reset() proves something. The line
  // feed typed before it needs multiline mode, or it would be refused.
  key(vx::VK_LEFT, true);
  editor_.reset();

  EXPECT_EQ(editor_.getWindow(), &token);
  EXPECT_EQ(editor_.getText(), u"");
  EXPECT_EQ(editor_.getMaxLength(), TextInput::NoLimit);
  EXPECT_EQ(editor_.getAnchor(), -1);
  EXPECT_EQ(editor_.getLineCount(), 0u);
  EXPECT_FALSE(editor_.isActive());
  EXPECT_FALSE(editor_.isMultiline());
  EXPECT_FALSE(editor_.isAutoActivate());
  EXPECT_EQ(editor_.getCompositionPoint(), (std::pair<int16_t, int16_t>{1, 1}));
  expectSelection(0, 0);
}

// ---- Insertion ----

TEST_F(TextInputTest, TypingInsertsAtTheCaretAndReplacesTheSelection) {
  type(u"helo");
  key(vx::VK_LEFT);
  type(u"l");
  EXPECT_EQ(editor_.getText(), u"hello");
  expectSelection(4, 4);

  editor_.setSelection(4, 1);  // ordered
  expectSelection(1, 4);
  // Replaces units 1 to 3, ell, and leaves the caret behind the new unit, at 2.
  type(u"E");
  EXPECT_EQ(editor_.getText(), u"hEo");
  expectSelection(2, 2);
  EXPECT_EQ(editor_.getAnchor(), -1);
}

TEST_F(TextInputTest, InactiveEditorTakesNoCharactersButTheGamesCallsWork) {
  editor_.setActive(false);
  type(u"ab");
  EXPECT_EQ(editor_.getText(), u"");
  editor_.insertText(u"x\ny");  // not filtered
  EXPECT_EQ(editor_.getText(), u"x\ny");
  // A single-line editor can therefore hold several lines; the mode only limits what is typed.
  EXPECT_EQ(editor_.getLineCount(), 2u);
}

TEST_F(TextInputTest, ReturnIsRefusedInSingleLineAndALineFeedInMultiline) {
  type(u"ab");
  editor_.inputCharacter(13);
  editor_.inputCharacter(10);
  EXPECT_EQ(editor_.getText(), u"ab");
  EXPECT_EQ(editor_.getLineCount(), 1u);

  editor_.setMultiline(true);
  editor_.inputCharacter(13);
  // Carriage return is stored as a line feed. Being last in the text, it already opens a second,
  // empty line.
  EXPECT_EQ(editor_.getText(), u"ab\n");
  EXPECT_EQ(editor_.getLineCount(), 2u);
}

TEST_F(TextInputTest, ControlCharactersAreNotInserted) {
  // Windows reports Backspace both as a key and as character 8. The key does the deleting, so the
  // character must not be inserted as well; 127 is refused like the codes below 32.
  for (char16_t c : {char16_t{1}, char16_t{8}, char16_t{9}, char16_t{27}, char16_t{31}, char16_t{127}}) {
    editor_.inputCharacter(c);
  }
  EXPECT_EQ(editor_.getText(), u"");
  editor_.inputCharacter(u' ');
  editor_.inputCharacter(0x3042);
  EXPECT_EQ(editor_.getText(), u" \u3042");
}

TEST_F(TextInputTest, LengthLimit) {
  editor_.setMaxLength(4);
  type(u"abcd");
  type(u"e");  // at the limit, typing at the end does nothing
  EXPECT_EQ(editor_.getText(), u"abcd");
  expectSelection(4, 4);

  editor_.setSelection(1, 1);
  type(u"X");  // inside, the last code unit is pushed out
  EXPECT_EQ(editor_.getText(), u"aXbc");
  expectSelection(2, 2);

  editor_.setSelection(3, 3);
  // At position 3 the text would become aXb123c and is cut to four units, aXb1. The caret stops at
  // the limit, 4, not at 6, and the result is true because a part went in.
  EXPECT_TRUE(editor_.replaceSelection(u"123", 3));  // only what fits of the insertion stays
  EXPECT_EQ(editor_.getText(), u"aXb1");
  expectSelection(4, 4);
}

TEST_F(TextInputTest, ZeroLengthLimitInsertsNothing) {
  editor_.setMaxLength(0);
  type(u"a");
  EXPECT_EQ(editor_.getText(), u"");
  // Zero is a real limit, distinct from NoLimit.
  EXPECT_FALSE(editor_.replaceSelection(u"a", 1));
}

TEST_F(TextInputTest, FailedInsertionKeepsTheTextAndCollapsesTheSelection) {
  type(u"abcdef");
  editor_.setMaxLength(3);  // a text already longer than the limit
  editor_.setSelection(4, 5);
  // The selected e is removed before the insertion at 4 is refused for lying beyond the limit of
  // 3, so false does not mean that the text is unchanged. The rest, though longer than the limit,
  // is not cut.
  EXPECT_FALSE(editor_.replaceSelection(u"x", 1));
  EXPECT_EQ(editor_.getText(), u"abcdf");
  expectSelection(4, 4);

  // Lowering the limit to zero refuses insertion but does not throw the text away.
  editor_.setMaxLength(0);
  editor_.setSelection(0, 0);
  EXPECT_FALSE(editor_.replaceSelection(u"x", 1));
  EXPECT_EQ(editor_.getText(), u"abcdf");
}

// ---- Caret moves and selection ----

TEST_F(TextInputTest, LeftAndRightStayInsideTheText) {
  type(u"ab");
  key(vx::VK_RIGHT);
  expectSelection(2, 2);
  key(vx::VK_LEFT);
  key(vx::VK_LEFT);
  key(vx::VK_LEFT);
  expectSelection(0, 0);
}

TEST_F(TextInputTest, ShiftSelectionGrowsFromTheAnchorAndSwapsEnds) {
  type(u"abcdefgh");
  editor_.setSelection(5, 5);
  key(vx::VK_LEFT, true);
  key(vx::VK_LEFT, true);
  expectSelection(3, 5);
  EXPECT_EQ(editor_.getAnchor(), 5);

  // The moving end goes from 3 over 4 and 5 to 6 while the anchor stays at 5. Start and end stay
  // ordered, so the anchor turns from the end into the start.
  key(vx::VK_RIGHT, true);
  key(vx::VK_RIGHT, true);
  key(vx::VK_RIGHT, true);
  expectSelection(5, 6);
  EXPECT_EQ(editor_.getAnchor(), 5);
}

TEST_F(TextInputTest, LeftCollapsesAShiftSelectionToItsStartFirst) {
  type(u"abcdefgh");
  editor_.setSelection(5, 5);
  key(vx::VK_LEFT, true);
  key(vx::VK_LEFT, true);
  // Collapsing uses up the key press: the caret lands on 3, not on 2.
  key(vx::VK_LEFT);
  expectSelection(3, 3);
  EXPECT_EQ(editor_.getAnchor(), -1);
  key(vx::VK_LEFT);
  expectSelection(2, 2);

  key(vx::VK_RIGHT, true);
  key(vx::VK_RIGHT);
  expectSelection(3, 3);  // Right collapses to the end
}

TEST_F(TextInputTest, ControlMovesByWord) {
  type(u"ab  cd");
  key(vx::VK_LEFT, false, true);
  expectSelection(4, 4);
  key(vx::VK_LEFT, false, true);
  expectSelection(0, 0);
  // Right passes the word and the blanks after it, to the start of the next word; Left from 4
  // passed the blanks first and then ab.
  key(vx::VK_RIGHT, false, true);
  expectSelection(4, 4);
  key(vx::VK_RIGHT, true, true);  // Shift+Control selects the word
  expectSelection(4, 6);
}

TEST_F(TextInputTest, HomeEndUpAndDownFollowLines) {
  editor_.setMultiline(true);
  // The lines start at 0, 5 and 8, and the text ends at 14.
  type(u"abcd\nxy\nlonger");
  // Caret at the end of line 2 (column 6).
  key(vx::VK_UP);
  expectSelection(7, 7);  // line 1 is shorter: its end
  // The column is taken anew from the caret at each move. Had the 6 from the last line been
  // remembered, this would land on 4, the end of abcd.
  key(vx::VK_UP);
  expectSelection(2, 2);  // same column 2 on line 0
  key(vx::VK_UP);
  expectSelection(2, 2);  // first line: stays in the column
  key(vx::VK_END);
  expectSelection(4, 4);
  key(vx::VK_DOWN);
  expectSelection(7, 7);
  key(vx::VK_HOME);
  expectSelection(5, 5);
  key(vx::VK_DOWN, true);
  expectSelection(5, 8);
  EXPECT_EQ(editor_.getAnchor(), 5);
  key(vx::VK_END, true);
  expectSelection(5, 14);
  key(vx::VK_DOWN);
  expectSelection(14, 14);  // last line: keeps the column on it
  EXPECT_EQ(editor_.getAnchor(), -1);
}

TEST_F(TextInputTest, NavigationKeysFromTheGame) {
  type(u"abc");
  editor_.pressNavigationKey(vx::KeyLeftArrow);
  expectSelection(2, 2);
  editor_.pressNavigationKey(vx::KeyHome);
  expectSelection(0, 0);
  keys_.press(vx::VK_SHIFT);
  editor_.pressNavigationKey(vx::KeyEnd);  // the keyboard's Shift applies
  keys_.releaseAll();
  expectSelection(0, 3);
  editor_.pressNavigationKey(vx::KeyRightArrow);
  expectSelection(3, 3);
  editor_.pressNavigationKey(vx::KeyReturn);  // not a navigation key
  // On the only line Up and Down keep the column, so the caret stays at 3.
  editor_.pressNavigationKey(vx::KeyUpArrow);
  editor_.pressNavigationKey(vx::KeyDownArrow);
  expectSelection(3, 3);
}

TEST_F(TextInputTest, SelectAll) {
  type(u"abc");
  key(vx::VK_A, false, true);
  expectSelection(0, 3);
  EXPECT_EQ(editor_.getAnchor(), 0);
  // The letter itself would arrive through inputCharacter(), so the key alone must not touch the
  // selection.
  key(vx::VK_A);  // without Control, A is not an editing key
  expectSelection(0, 3);
  editor_.selectAll();
  EXPECT_EQ(editor_.getAnchor(), 0);
}

// ---- Deletion ----

TEST_F(TextInputTest, BackspaceAndDelete) {
  type(u"abcd");
  editor_.setSelection(2, 2);
  key(vx::VK_BACK);
  EXPECT_EQ(editor_.getText(), u"acd");
  expectSelection(1, 1);
  key(vx::VK_DELETE);
  EXPECT_EQ(editor_.getText(), u"ad");
  expectSelection(1, 1);

  editor_.setSelection(0, 0);
  key(vx::VK_BACK);  // nothing before the caret
  editor_.setSelection(2, 2);
  key(vx::VK_DELETE);  // nothing after it
  EXPECT_EQ(editor_.getText(), u"ad");

  // With true it deletes backwards, like Backspace.
  editor_.pressDeleteKey(true);
  EXPECT_EQ(editor_.getText(), u"a");
}

TEST_F(TextInputTest, DeletingASelectionRemovesIt) {
  type(u"abcdef");
  editor_.setSelection(1, 4);
  key(vx::VK_DELETE);
  EXPECT_EQ(editor_.getText(), u"aef");
  expectSelection(1, 1);

  editor_.setSelection(0, 2);
  editor_.pressDeleteKey(true);
  EXPECT_EQ(editor_.getText(), u"f");
  expectSelection(0, 0);
}

// Uses the same boundaries as the Control moves: from the end of abc def the first press stops at
// 4, the second takes the blank and abc together, and Delete at 0 removes the blank after one too.
TEST_F(TextInputTest, ControlBackspaceAndDeleteRemoveWords) {
  type(u"abc def");
  key(vx::VK_BACK, false, true);
  EXPECT_EQ(editor_.getText(), u"abc ");
  key(vx::VK_BACK, false, true);
  EXPECT_EQ(editor_.getText(), u"");

  type(u"one two");
  editor_.setSelection(0, 0);
  key(vx::VK_DELETE, false, true);
  EXPECT_EQ(editor_.getText(), u"two");
  expectSelection(0, 0);
}

// ---- Clipboard ----

TEST_F(TextInputTest, CopyWritesCrLfAndKeepsTheText) {
  editor_.insertText(u"one\ntwo three");
  // Seven units with the line feed; the clipboard gets eight, since the line feed becomes two.
  // insertText() is used because typing a line feed is refused here.
  editor_.setSelection(0, 7);
  key(vx::VK_C, false, true);
  EXPECT_EQ(clipboard_.writes(), std::vector<vx::WString>{u"one\r\ntwo"});
  EXPECT_EQ(editor_.getText(), u"one\ntwo three");

  editor_.setSelection(2, 2);
  key(vx::VK_C, false, true);  // nothing selected: nothing copied
  key(vx::VK_C);               // no Control: not a copy
  EXPECT_EQ(clipboard_.writes().size(), 1u);
}

TEST_F(TextInputTest, PasteDropsCarriageReturnsEvenInASingleLineEditor) {
  // Only the carriage returns go, so a lone one is no line break and b and c join. Four units
  // remain and go in at 1, which puts the caret at 5.
  clipboard_.putText(u"a\r\nb\rc");
  type(u"[]");
  key(vx::VK_LEFT);
  key(vx::VK_V, false, true);
  EXPECT_EQ(editor_.getText(), u"[a\nbc]");
  expectSelection(5, 5);
  EXPECT_EQ(editor_.getLineCount(), 2u);
}

TEST_F(TextInputTest, PasteOfNothingChangesNothing) {
  type(u"abc");
  editor_.setSelection(0, 3);
  // A paste replaces the selection, so everything is selected here to show that an empty paste
  // does not delete it.
  clipboard_.putText(u"\r");  // empty once the carriage return is gone
  key(vx::VK_V, false, true);
  clipboard_.putText(u"zz");
  clipboard_.setAvailable(false);
  key(vx::VK_V, false, true);
  EXPECT_EQ(editor_.getText(), u"abc");
  expectSelection(0, 3);
}

TEST_F(TextInputTest, CutCopiesThenDeletesAlsoWhenTheClipboardFails) {
  type(u"abcdef");
  editor_.setSelection(1, 3);
  key(vx::VK_X, false, true);
  EXPECT_EQ(clipboard_.text(), u"bc");
  EXPECT_EQ(editor_.getText(), u"adef");

  clipboard_.setAvailable(false);
  editor_.setSelection(0, 2);
  // The deletion does not wait for the copy to succeed: ad leaves the text while the clipboard
  // still holds bc.
  key(vx::VK_X, false, true);
  EXPECT_EQ(editor_.getText(), u"ef");
  EXPECT_EQ(clipboard_.text(), u"bc");
}

TEST_F(TextInputTest, WithoutAClipboardPasteIsEmptyAndCopyIsNothing) {
  editor_.setClipboard(nullptr);
  type(u"abc");
  editor_.setSelection(0, 3);
  key(vx::VK_C, false, true);
  key(vx::VK_V, false, true);
  EXPECT_EQ(editor_.getText(), u"abc");
  // Works only because the empty paste before it left the selection in place.
  key(vx::VK_X, false, true);
  EXPECT_EQ(editor_.getText(), u"");
}

TEST(ClipboardTextTest, LineEndRules) {
  vx::null::RecordingClipboard clipboard;
  EXPECT_TRUE(vx::setClipboardText(&clipboard, u"a\nb\n\nc"));
  EXPECT_EQ(clipboard.text(), u"a\r\nb\r\n\r\nc");
  EXPECT_EQ(vx::getClipboardText(&clipboard), u"a\nb\n\nc");
  EXPECT_FALSE(vx::setClipboardText(nullptr, u"x"));
  EXPECT_EQ(vx::getClipboardText(nullptr), u"");
}

// ---- Word boundaries and lines ----

TEST(WordBoundaryTest, Classes) {
  // Line feed has a class of its own, apart from the blanks, so a word move stops at a line break
  // instead of passing it as space.
  EXPECT_EQ(vx::classifyCharacter(u'\n'), 1);
  EXPECT_EQ(vx::classifyCharacter(u' '), 0);
  EXPECT_EQ(vx::classifyCharacter(u'\t'), 0);
  EXPECT_EQ(vx::classifyCharacter(u'\r'), 0);
  EXPECT_EQ(vx::classifyCharacter(u'a'), 2);
  EXPECT_EQ(vx::classifyCharacter(u'Z'), 2);
  EXPECT_EQ(vx::classifyCharacter(u'7'), 2);
  EXPECT_EQ(vx::classifyCharacter(u'_'), 2);
  EXPECT_EQ(vx::classifyCharacter(0x80), 2);
  EXPECT_EQ(vx::classifyCharacter(0x3042), 2);
  EXPECT_EQ(vx::classifyCharacter(u'.'), 3);
  EXPECT_EQ(vx::classifyCharacter(u'-'), 3);
  EXPECT_EQ(vx::classifyCharacter(127), 3);
}

TEST(WordBoundaryTest, LeftAndRight) {
  struct Case {
    const char16_t* text;
    int32_t position;
    int direction;
    int32_t expected;
  };
  // Left skips blanks and then one run of a single class; Right skips one run and then the blanks.
  // In a, blank, line feed, blank, b, Left from 3 finds the line feed as its run and stops at 2,
  // leaving the blank before it alone.
  const Case cases[] = {
      {u"ab  cd", 6, -1, 4},  {u"ab  cd", 4, -1, 0},   {u"ab  cd", 0, 1, 4},  {u"ab  cd", 4, 1, 6},
      {u"ab  cd", 6, 1, 6},   {u"ab  cd", 0, -1, 0},   {u"a..b", 3, -1, 1},   {u"a..b", 1, 1, 3},
      {u"a\n\n\nb", 4, -1, 1}, {u"a\n\n\nb", 1, 1, 4}, {u"a \n b", 3, -1, 2}, {u"x  ", 1, 1, 3},
  };
  for (const Case& c : cases) {
    const vx::WString text(c.text);
    EXPECT_EQ(vx::findWordBoundary(text.data(), static_cast<uint32_t>(text.size()), c.position, c.direction),
              c.expected)
        << "position " << c.position << " direction " << c.direction;
  }
}

TEST_F(TextInputTest, LinesAndPositions) {
  editor_.insertText(u"ab\n\ncde");
  ASSERT_EQ(editor_.getLineCount(), 3u);
  // A length leaves out the line feed, so the next line starts at start + length + 1: 0 + 2 + 1 =
  // 3.
  EXPECT_EQ(editor_.getLines()[0].start, 0u);
  EXPECT_EQ(editor_.getLines()[0].length, 2u);
  EXPECT_EQ(editor_.getLines()[1].start, 3u);
  EXPECT_EQ(editor_.getLines()[1].length, 0u);
  EXPECT_EQ(editor_.getLines()[2].start, 4u);
  EXPECT_EQ(editor_.getLines()[2].length, 3u);

  // Column comes first, then line. A position past the end gives column 0 of the last line, not
  // its end, whereas positionOf() clamps line and column: (9, 9) becomes 4 + 3 = 7.
  EXPECT_EQ(editor_.lineColumnOf(2), (std::pair<int32_t, int32_t>{2, 0}));
  EXPECT_EQ(editor_.lineColumnOf(3), (std::pair<int32_t, int32_t>{0, 1}));
  EXPECT_EQ(editor_.lineColumnOf(6), (std::pair<int32_t, int32_t>{2, 2}));
  EXPECT_EQ(editor_.lineColumnOf(99), (std::pair<int32_t, int32_t>{0, 2}));
  EXPECT_EQ(editor_.positionOf(5, 0), 2);
  EXPECT_EQ(editor_.positionOf(1, -4), 1);
  EXPECT_EQ(editor_.positionOf(9, 9), 7);

  TextInput empty;
  // With no lines the line is -1, which must not be used as an index.
  EXPECT_EQ(empty.lineColumnOf(0), (std::pair<int32_t, int32_t>{0, -1}));
  EXPECT_EQ(empty.positionOf(3, 0), 0);
}

// ---- Per frame ----

TEST_F(TextInputTest, CaretBlinksAfterAPauseAndEveryEditRestartsIt) {
  type(u"a");
  EXPECT_FLOAT_EQ(editor_.getBlinkTimer(), TextInput::BlinkRestart);
  struct Step {
    float delta;
    bool visible;
  };
  // From -0.3: shown until 0.8, hidden until 1.2, shown again.
  const Step steps[] = {{0.2f, true}, {0.5f, true}, {0.3f, true}, {0.2f, false}, {0.2f, false}, {0.2f, true}};
  // The steps add up: -0.1, 0.4 and 0.7 are shown, 0.9 and 1.1 hidden, and 1.3 is past the hidden
  // part. Starting below zero keeps the caret visible longer after an edit.
  for (const Step& s : steps) {
    editor_.update(s.delta);
    EXPECT_EQ(editor_.isCaretVisible(), s.visible) << editor_.getBlinkTimer();
  }
  key(vx::VK_LEFT);
  EXPECT_FLOAT_EQ(editor_.getBlinkTimer(), TextInput::BlinkRestart);

  editor_.setCaretBlink(false);
  editor_.update(1.3f);  // 1.0 s: would be hidden time when blinking
  EXPECT_TRUE(editor_.isCaretVisible());
  editor_.setCaretBlink(true);
  // A zero step leaves the timer at 1.0, so the caret disappears only because blinking is on
  // again.
  editor_.update(0.0f);
  EXPECT_FALSE(editor_.isCaretVisible());
}

TEST_F(TextInputTest, UpdateReadsTheFrameTimer) {
  vx::null::FakeClock clock;
  vx::FrameTimer::create(clock, 0, true);
  clock.advance(500'000'000);
  vx::FrameTimer::get()->pace();
  // The timer's own delta is the yardstick, so the test does not depend on how the timer gets it.
  // Nothing was typed, so the blink timer started at 0 and not at BlinkRestart.
  const float delta = vx::FrameTimer::get()->getDelta();
  editor_.update();
  vx::FrameTimer::destroy();
  EXPECT_GT(delta, 0.0f);
  EXPECT_FLOAT_EQ(editor_.getBlinkTimer(), delta);

  editor_.update();  // no frame timer: no time passes
  EXPECT_FLOAT_EQ(editor_.getBlinkTimer(), delta);
}

TEST_F(TextInputTest, CompositionWindowMovesOnlyWhenThePointChanges) {
  int token = 0;
  editor_.setWindow(&token);
  editor_.update(0.0f);
  EXPECT_TRUE(ime_.moves().empty());  // still at the initial (1, 1)

  editor_.setCompositionPoint(120, -8);
  editor_.update(0.0f);
  editor_.update(0.0f);
  ASSERT_EQ(ime_.moves().size(), 1u);
  EXPECT_EQ(ime_.moves()[0], (vx::null::RecordingInputMethod::Move{&token, 120, -8}));
  EXPECT_EQ(editor_.getLastCompositionPoint(), (std::pair<int16_t, int16_t>{120, -8}));

  // Without an input context the point still counts as given.
  ime_.setHasContext(false);
  // The attempt without a context is recorded once, for two moves in all. The point is remembered
  // even so, which keeps the editor from trying again every frame.
  editor_.setCompositionPoint(5, 5);
  editor_.update(0.0f);
  editor_.update(0.0f);
  EXPECT_EQ(ime_.moves().size(), 2u);
  EXPECT_EQ(editor_.getLastCompositionPoint(), (std::pair<int16_t, int16_t>{5, 5}));
}

TEST_F(TextInputTest, CompositionPointWithoutAWindowMovesNothing) {
  editor_.setCompositionPoint(10, 10);
  editor_.update(0.0f);
  EXPECT_TRUE(ime_.moves().empty());
  // Hence this is the last point handled, not the last one sent to the input method.
  EXPECT_EQ(editor_.getLastCompositionPoint(), (std::pair<int16_t, int16_t>{10, 10}));
}

// Starts from no record, so no earlier test in the process may leave one behind. A second create
// returns the existing record, and destroying when there is none is allowed.
TEST(TextInputRecordTest, CreateGetDestroy) {
  EXPECT_EQ(vx::getTextInput(), nullptr);
  TextInput* first = vx::createTextInput();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(vx::createTextInput(), first);
  EXPECT_EQ(vx::getTextInput(), first);
  vx::destroyTextInput();
  EXPECT_EQ(vx::getTextInput(), nullptr);
  vx::destroyTextInput();
}

}  // namespace
