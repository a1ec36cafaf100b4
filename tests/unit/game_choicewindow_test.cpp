// The choice window: answers and cursor, the confirmation timer, and what
// it draws before, during and after the confirmation animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/choicewindow.h"
#include "game/ui/uitextures.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/recording_sprite_draw.h"
#include "support/ui_font.h"

namespace {

using orrin::test::RecordingSpriteDraw;

// Drives the choice window through its life: answers are added, the cursor is moved directly or by
// keys, a decision starts the timer, and Update carries it to the end. Draw takes its picture from
// that same state, so the drawing tests set up cursor, decision and time first and then look at
// the recorded sprite calls. Adding an answer resets the cursor and the decision, so answers have
// to be complete before either is set.
ChoiceWindow withAnswers(int count) {
  ChoiceWindow window;
  for (int i = 0; i < count; ++i) window.Add(("Answer " + std::to_string(i)).c_str());
  return window;
}

TEST(ChoiceWindowTest, HoldsUpToFourAnswers) {
  ChoiceWindow window;
  EXPECT_EQ(window.GetCount(), 0);
  EXPECT_EQ(window.GetCursor(), 0);
  window.Add(nullptr);
  EXPECT_EQ(window.GetCount(), 0);
  // The fifth answer is dropped without disturbing the others, so the last slot still holds "Run".
  for (const char* answer : {"Go", "Stay", "Wait", "Run", "Hide"}) window.Add(answer);
  EXPECT_EQ(window.GetCount(), 4);
  EXPECT_EQ(window.GetOption(3), "Run");

  // Adding puts the cursor on the first answer and clears a confirmation.
  ChoiceWindow again;
  again.Add("Yes");
  again.SetCursor(1);
  again.Decide();
  again.Add("No");
  EXPECT_FALSE(again.IsDecided());
  EXPECT_EQ(again.GetCursor(), 0);
}

TEST(ChoiceWindowTest, TheCursorWrapsAround) {
  ChoiceWindow window;
  for (const char* answer : {"A", "B", "C"}) window.Add(answer);
  struct Case {
    int index;
    uint8_t cursor;
  };
  // Wrapping is not a remainder: anything past the end goes to the first answer and anything below
  // zero to the last. With three answers 7 gives 0, where 7 % 3 would give 1, and -5 gives 2.
  for (const Case& c : {Case{-1, 2}, Case{3, 0}, Case{7, 0}, Case{1, 1}, Case{-5, 2}}) {
    SCOPED_TRACE(c.index);
    window.SetCursor(c.index);
    EXPECT_EQ(window.GetCursor(), c.cursor);
    EXPECT_TRUE(window.IsCursorValid());
  }
  // Having no cursor is a state of its own, not an index, and the wrapping of SetCursor does not
  // lead to it.
  window.ClearCursor();
  EXPECT_TRUE(window.HasNoCursor());
  EXPECT_FALSE(window.IsCursorValid());
}

TEST(ChoiceWindowTest, OneFrameOfChoiceKeysMovesDecidesOrRefuses) {
  struct Case {
    const char* name;
    bool noCursor;
    uint8_t start;
    bool up, down, decide;
    uint8_t cursor;
    bool moved, decided, refused;
  };
  // Movement is handled before the decision, so down and decide together from answer 1 confirm
  // answer 2. Without a cursor the directions look reversed: up enters at the first answer and
  // down at the last. Deciding without a cursor is reported as refused and leaves the window
  // undecided.
  const Case cases[] = {
      {"up wraps to the last", false, 0, true, false, false, 2, true, false, false},
      {"down wraps to the first", false, 2, false, true, false, 0, true, false, false},
      {"up from no cursor: the first", true, 0, true, false, false, 0, true, false, false},
      {"down from no cursor: the last", true, 0, false, true, false, 2, true, false, false},
      {"decide on an answer", false, 1, false, false, true, 1, false, true, false},
      {"move then decide in one frame", false, 1, false, true, true, 2, true, true, false},
      {"decide without a cursor is refused", true, 0, false, false, true, ChoiceWindow::NoCursor, false, false, true},
      {"no keys", false, 1, false, false, false, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChoiceWindow window = withAnswers(3);
    window.SetCursor(c.start);
    // Clearing has to follow SetCursor, which would otherwise put a valid cursor back.
    if (c.noCursor) window.ClearCursor();
    const ChoiceWindow::KeyStep step = window.StepKeys(c.up, c.down, c.decide);
    EXPECT_EQ(window.GetCursor(), c.cursor);
    EXPECT_EQ(step.moved, c.moved);
    EXPECT_EQ(step.decided, c.decided);
    EXPECT_EQ(step.refused, c.refused);
    EXPECT_EQ(window.IsDecided(), c.decided);
  }
  // Once decided the keys do nothing.
  ChoiceWindow decided = withAnswers(2);
  decided.Decide();
  // All three keys are pressed at once to show that a decision locks the window: no step is
  // reported and the cursor stays on 0.
  const ChoiceWindow::KeyStep step = decided.StepKeys(true, true, true);
  EXPECT_FALSE(step.moved || step.decided || step.refused);
  EXPECT_EQ(decided.GetCursor(), 0);
}

TEST(ChoiceWindowTest, FinishesExactlyAtNineTenthsOfASecond) {
  ChoiceWindow window;
  window.Add("Yes");
  window.Add("No");
  window.Update(1.0f);  // not decided: no time passes
  EXPECT_EQ(window.GetTimer(), 0.0f);
  window.Decide();
  // The first two steps add up to 0.89 s, just short of the end, and the next 0.01 s completes the
  // 0.9 s.
  window.Update(0.45f);
  window.Update(0.44f);
  EXPECT_FALSE(window.IsFinished());
  window.Update(0.01f);
  EXPECT_TRUE(window.IsFinished());
  // Five more seconds must not push the timer past its cap. The exact comparison below relies on
  // it being set to the limit rather than left near it.
  for (int i = 0; i < 10; ++i) window.Update(0.5f);
  EXPECT_EQ(window.GetTimer(), ChoiceWindow::AnimationSeconds);
  EXPECT_TRUE(window.IsFinished());

  // Clear drops the answers and the confirmation; Reset keeps only the lowered bit.
  window.Clear();
  EXPECT_EQ(window.GetCount(), 0);
  EXPECT_FALSE(window.IsDecided());
  EXPECT_EQ(window.GetTimer(), 0.0f);
  window.SetLowered();
  window.Hide();
  // Hiding and deciding come first so that Reset has something to remove. The flags are then
  // compared as a whole, so any other bit left over fails the test.
  window.Decide();
  window.Reset();
  EXPECT_EQ(window.GetFlags(), ChoiceWindow::Lowered);
}

// Draws a window into a recorder instead of onto a device. The null texture serves as a tag: its
// address tells plate draws from any other sprite calls.
class ChoiceWindowDrawTest : public ::testing::Test {
 protected:
  // A fatal failure while the font loads is passed on here, and the test body is then not run with
  // a half-made font.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(font_.load()); }

  // The plate draws (this window's texture), in order.
  std::vector<RecordingSpriteDraw::Call> plates(const ChoiceWindow& window) {
    // Everything recorded earlier is dropped first, so that the counts and colours read after a
    // call belong to a single Draw.
    sprites_.calls.clear();
    sprites_.resetState();
    font_.drawer.drawn.clear();
    font_.drawer.begun = 0;
    window.Draw(&sprites_, &texture_, font_.font);
    std::vector<RecordingSpriteDraw::Call> out;
    for (const auto& call : sprites_.calls) {
      if (call.texture == &texture_) out.push_back(call);
    }
    return out;
  }
  // Plates are recognised by the part of the texture they are cut from, since position and size
  // change during the animation.
  static bool is(const RecordingSpriteDraw::Call& call, const Orrin::UI::SliceBox& source) {
    return call.source.left == source.left && call.source.top == source.top && call.source.right == source.right &&
           call.source.bottom == source.bottom;
  }

  orrin::test::UITestFont font_;
  RecordingSpriteDraw sprites_;
  vx::null::NullTexture texture_{1};
};

TEST_F(ChoiceWindowDrawTest, StacksThePlatesAndMarksTheCursor) {
  struct Case {
    int count;
    bool lowered;
    float firstY;
  };
  // Plates are 100 apart, so three answers stand at 111, 211 and 311. Lowering moves the whole
  // stack down by 110 whatever the count: 161 becomes 271, and 81 becomes 191.
  const Case cases[] = {{2, false, 161}, {3, false, 111}, {4, false, 81},
                        {2, true, 271},  {3, true, 221},  {4, true, 191}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << (c.lowered ? " lowered" : ""));
    ChoiceWindow window = withAnswers(c.count);
    if (c.lowered) window.SetLowered();
    window.SetCursor(1);
    const auto drawn = plates(window);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      EXPECT_FLOAT_EQ(drawn[i].destination.top, c.firstY + 100.0f * i);
      EXPECT_TRUE(is(drawn[i], i == 1 ? Orrin::UI::kChoiceCursorPlateRect : Orrin::UI::kChoicePlateRect)) << i;
      EXPECT_FLOAT_EQ(drawn[i].destination.left + drawn[i].destination.right, 1280.0f);  // centred on 640
      EXPECT_EQ(drawn[i].color.a, 1.0f);
      EXPECT_EQ(drawn[i].blendKind, 2);
    }
    // The texts sit centred in (290, y)-(990, y + 71): "Answer 0" is 10 + 5 x 8 + 10 + 10 = 70 wide,
    // plus a pitch of 3 after each of its 8 characters.
    ASSERT_FALSE(font_.drawer.drawn.empty());
    // With the pitch the text is 70 + 24 = 94 wide, which leaves (700 - 94) / 2 = 303 on each side
    // and starts it at x = 593. In height, a first plate at 161 puts the 24 high text at 161 +
    // 23.5 = 184.5.
    EXPECT_FLOAT_EQ(font_.drawer.drawn[0].destination.x, 290.0f + (700.0f - (70.0f + 8 * 3.0f)) / 2.0f);
    EXPECT_FLOAT_EQ(font_.drawer.drawn[0].destination.y, c.firstY + (71.0f - 24.0f) / 2.0f);
  }
}

TEST_F(ChoiceWindowDrawTest, DrawsNothingHiddenOrWithOneAnswer) {
  // A single answer is no choice, so neither its plate nor its text appears.
  EXPECT_TRUE(plates(withAnswers(1)).empty());
  EXPECT_TRUE(font_.drawer.drawn.empty());
  EXPECT_TRUE(plates(withAnswers(0)).empty());
  ChoiceWindow hidden = withAnswers(3);
  hidden.Hide();
  EXPECT_TRUE(plates(hidden).empty());
  // Hiding keeps the answers, so showing the window again brings back all three plates.
  hidden.Show();
  EXPECT_EQ(plates(hidden).size(), 3u);
}

TEST_F(ChoiceWindowDrawTest, TheConfirmedPlateGlowsSwellsAndTheStackFades) {
  ChoiceWindow window = withAnswers(3);
  window.SetCursor(2);
  window.Decide();
  // The confirmed answer is the third, two steps of 100 below the first plate at 111, so its top
  // is at 311.
  const float y = 111.0f + 200.0f;

  // A quarter second in: glow 0.7 - (3 - 2b) b^2 0.7 with b = 0.5 is 0.35, scale 1 + b(2 - b)/2 = 1.375.
  window.Update(0.25f);
  std::vector<RecordingSpriteDraw::Call> drawn = plates(window);
  // Order matters, as later draws cover earlier ones: three plates, then the glow, the swollen
  // plate and the swollen glow, all for the confirmed answer.
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_TRUE(is(drawn[0], Orrin::UI::kChoicePlateRect));
  EXPECT_TRUE(is(drawn[2], Orrin::UI::kChoiceCursorPlateRect));
  EXPECT_EQ(drawn[2].color.a, 1.0f);
  const auto& glow = drawn[3];
  EXPECT_TRUE(is(glow, Orrin::UI::kChoiceGlowRect));
  EXPECT_FLOAT_EQ(glow.destination.top, y + 5.0f);
  EXPECT_FLOAT_EQ(glow.color.a, 0.35f);
  const auto& swollen = drawn[4];
  EXPECT_TRUE(is(swollen, Orrin::UI::kChoiceCursorPlateRect));
  EXPECT_FLOAT_EQ(swollen.destination.right - swollen.destination.left, 876.0f * 1.375f);
  // The plate swells about its own middle. Its 72 units grow by 27, half above and half below, so
  // it runs from 297.5 to 396.5.
  EXPECT_FLOAT_EQ(swollen.destination.top, y - 0.375f * 72.0f / 2.0f);
  EXPECT_FLOAT_EQ(swollen.destination.bottom, y + 72.0f + 0.375f * 72.0f / 2.0f);
  EXPECT_FLOAT_EQ(swollen.color.a, 0.35f);
  EXPECT_TRUE(is(drawn[5], Orrin::UI::kChoiceGlowRect));
  EXPECT_FLOAT_EQ(drawn[5].destination.right - drawn[5].destination.left, 871.0f * 1.375f);
  // The confirmed text is drawn twice, the second time in the glow's alpha.
  EXPECT_EQ(font_.drawer.begun, 4);
  EXPECT_FLOAT_EQ(font_.drawer.color[3], 0.35f);

  // Between 0.5 and 0.7 s the stack stands still without a glow.
  window.Update(0.35f);
  drawn = plates(window);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].color.a, 1.0f);

  // From 0.7 s everything fades: at 0.8 s, 1 - 0.5^2.
  window.Update(0.2f);
  drawn = plates(window);
  ASSERT_EQ(drawn.size(), 3u);
  for (const auto& call : drawn) EXPECT_FLOAT_EQ(call.color.a, 0.75f);
  EXPECT_FLOAT_EQ(font_.drawer.color[3], 0.75f);

  // The drawer's colour is the same afterwards.
  sprites_.setColor(0.5f, 0.5f, 0.5f, 0.5f);
  // Draw is called directly because plates() resets the recorder's state first. The window is
  // still fading, so it uses its own alpha of 0.75 and has to put 0.5 back.
  window.Draw(&sprites_, &texture_, font_.font);
  EXPECT_EQ(sprites_.getColor().a, 0.5f);
}

}  // namespace
