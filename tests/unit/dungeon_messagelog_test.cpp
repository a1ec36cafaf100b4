// The message log: the texts it keeps, its two boxes, and the view that
// slides the on-screen rows in and hides them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/render/richtextlayout.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/messagelogview.h"
#include "support/allocation_count.h"
#include "support/log_capture.h"
#include "support/richtext_fonts.h"
#include "support/services_record.h"

namespace {

// Drives the one shared message log and its view through added texts, passing time and changed
// settings, then checks counts, timers, colours and recorded glyphs. The first tests use the log
// without boxes; the later ones share a fixture that supplies fonts, makes the boxes and registers
// a view. An added text goes to the kept lines, the backlog box and, unless flagged or empty, the
// on-screen box, whose rows the view reveals slide by slide. Because the log outlives each test,
// views and listeners that belong to a test are unhooked before it ends.
TEST(MessageLog, KeepsLinesWithTheirBacklogFlag) {
  MessageLog& log = MessageLog::getInstance();
  log.Clear();
  log.AddMessage("shown");
  log.AddMessage("backlog only", 1);
  log.AddMessage("other flag", 2);  // only 1 keeps a line off the screen
  ASSERT_EQ(log.GetLines().size(), 3u);
  EXPECT_EQ(log.GetLines()[0].text, "shown");
  EXPECT_FALSE(log.GetLines()[0].backlogOnly);
  EXPECT_TRUE(log.GetLines()[1].backlogOnly);
  EXPECT_FALSE(log.GetLines()[2].backlogOnly);
  log.Clear();
  EXPECT_TRUE(log.GetLines().empty());
}

TEST(MessageLog, KeepsTheLastLinesAndTellsTheListener) {
  MessageLog& log = MessageLog::getInstance();
  log.Clear();
  std::vector<std::string> heard;
  log.SetListener([&](const MessageLog::Line& line) { heard.push_back(line.text); });
  for (size_t i = 0; i < MessageLog::kCapacity + 2; ++i) log.AddMessage("line " + std::to_string(i));
  // The listener holds a reference to the local vector, so it has to go before the test returns.
  // It also lets the next text show that an unhooked listener hears nothing.
  log.SetListener({});
  log.AddMessage("unheard");
  ASSERT_EQ(log.GetLines().size(), MessageLog::kCapacity);
  EXPECT_EQ(log.GetLines().front().text, "line 3") << "the oldest lines go first";
  EXPECT_EQ(log.GetLines().back().text, "unheard");
  ASSERT_EQ(heard.size(), MessageLog::kCapacity + 2);
  EXPECT_EQ(heard.front(), "line 0");
  log.Clear();
}

TEST(MessageLog, WithoutFontsInitializeFailsOnceAndTheLogShowsNothing) {
  orrin::test::ServicesRecord services;
  MessageLog& log = MessageLog::getInstance();
  MessageLogView view;
  // Registered before Initialize fails, so the calls below run with a view but no box behind it.
  log.SetView(&view);
  orrin::test::LogCapture capture;
  EXPECT_FALSE(log.Initialize());
  EXPECT_EQ(capture.count("Message log: its text boxes cannot be made"), 1) << capture.text();
  EXPECT_FALSE(log.IsInitialized());
  log.AttachRenderer();
  log.AddMessage("a line");
  log.Clear();
  view.Draw();
  EXPECT_EQ(view.GetShown(), 0) << "no box, no rows";
  log.SetView(nullptr);
}

// A log over the three fixture fonts, with a view registered as the dungeon does.
class MessageLogBoxes : public ::testing::Test {
 protected:
  // The order matters. Initialize fails without fonts, so they go into the services first; the
  // view needs the on-screen box that Initialize makes; and the view is registered last, once it
  // is ready to be told of lines.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    GameServices::getInstance().fonts = fonts_.fonts;
    ASSERT_TRUE(log().Initialize());
    log().Clear();
    view_.SetTurnSource([this] { return turn_; });
    view_.Initialize(log().GetScreenBox());
    log().SetView(&view_);
  }
  // The view is a member of the fixture, so the log must let go of it before the fixture is
  // destroyed. Clear then drops the kept texts, which the next test would otherwise find in the
  // shared log.
  void TearDown() override {
    log().SetView(nullptr);
    log().Destroy();
    log().Clear();
  }
  static MessageLog& log() { return MessageLog::getInstance(); }
  // Looks the box up on each call instead of storing it, because a second Initialize replaces it.
  // Valid only while the log is initialized.
  RichTextLayout& screen() { return *log().GetScreenBox(); }
  RichTextLayout& backlog() { return *log().GetBacklogBox(); }
  // Advances the view in whole steps, so the time that passes is rounded up to a multiple of step.
  // With the default 1/64 s, Run(0.2f) makes 13 updates, or 0.203125 s.
  void Run(float seconds, float step = 1.0f / 64.0f) {
    for (float t = 0.0f; t < seconds; t += step) view_.Update(step);
  }
  // 25 five-character words: three rows of the standard on-screen box.
  static std::string ThreeRows() {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "word ";
    return text;
  }

  // Declared first, so it is destroyed last, after the fonts and the view.
  orrin::test::ServicesRecord services_;
  orrin::test::RichTextFontSet<3> fonts_;
  MessageLogView view_;
  // The view reads this through the lambda set in SetUp, so assigning to it is all a test does to
  // change the turn.
  int32_t turn_ = 0;
};

TEST_F(MessageLogBoxes, BacklogOnlyAndEmptyTextsStayOffTheScreen) {
  log().AddMessage("quietly noted", MessageLog::kBacklogOnly);
  EXPECT_EQ(backlog().GetUsed(), 1);
  EXPECT_EQ(screen().GetUsed(), 0);
  EXPECT_EQ(view_.GetShown(), 0);
  EXPECT_EQ(view_.GetScrollTimer(), 0.0f) << "no slide starts";
  EXPECT_FALSE(view_.IsVisible());

  log().AddMessage("");
  EXPECT_EQ(backlog().GetUsed(), 1) << "an empty text adds nothing";
  EXPECT_EQ(screen().GetUsed(), 0);
  EXPECT_EQ(log().GetLines().size(), 2u) << "kept among the texts as handed in";
  EXPECT_FALSE(view_.IsVisible());
}

// Rows that come from one text are revealed together: shown jumps to 3 with nothing pending, and a
// single slide interval covers them all.
TEST_F(MessageLogBoxes, ThreeWrappedRowsSlideInAsOneBlock) {
  log().AddMessage(ThreeRows());
  EXPECT_EQ(screen().GetUsed(), 3) << "one row per on-screen entry";
  EXPECT_EQ(backlog().GetUsed(), 2) << "at 34 columns the text takes three rows, two to a page";
  EXPECT_EQ(view_.GetShown(), 3);
  EXPECT_EQ(view_.GetPending(), 0);
  EXPECT_FLOAT_EQ(view_.GetScrollTimer(), MessageLogView::kScrollInterval);
  EXPECT_TRUE(view_.IsVisible());
}

TEST_F(MessageLogBoxes, QuickLinesQueueAndComeInOnePerSlideThenTheBlockGoes) {
  for (int i = 0; i < 5; ++i) log().AddMessage("line " + std::to_string(i));
  EXPECT_EQ(view_.GetShown(), 1);
  EXPECT_EQ(view_.GetPending(), 4);
  struct Step {
    float seconds;
    int shown, pending;
    bool visible;
  };
  // The queue empties at 0.8 s, the last slide ends at 1.0 s, the block goes 3.0 s later.
  const Step steps[] = {{0.21f, 2, 3, true}, {0.2f, 3, 2, true}, {0.2f, 4, 1, true},
                        {0.2f, 5, 0, true},  {2.9f, 5, 0, true}, {0.3f, 5, 0, false}};
  for (const Step& s : steps) {
    Run(s.seconds);
    EXPECT_EQ(view_.GetShown(), s.shown);
    EXPECT_EQ(view_.GetPending(), s.pending);
    EXPECT_EQ(view_.IsVisible(), s.visible) << view_.GetElapsed();
  }
}

TEST_F(MessageLogBoxes, ANewTurnDropsTheQueueOnlyWithTheRestartOption) {
  for (bool restart : {false, true}) {
    // Resets shown and pending between the two passes, so the second starts from the same state as
    // the first.
    view_.Clear();
    view_.SetRestartOnNewTurn(restart);
    turn_ = 1;
    for (int i = 0; i < 3; ++i) log().AddMessage("old turn");
    ASSERT_EQ(view_.GetPending(), 2);
    turn_ = 2;
    log().AddMessage("new turn");
    // No time passes here, so the turn change takes effect while the line is being added. Without
    // the option the new line joins the two waiting, making 3. With it those two are dropped and
    // the new line is revealed at once, so shown goes from 1 to 2.
    EXPECT_EQ(view_.GetPending(), restart ? 0 : 3) << restart;
    EXPECT_EQ(view_.GetShown(), restart ? 2 : 1) << restart;
  }
}

TEST_F(MessageLogBoxes, ResetTimerRestartsTheSlideAndDropsTheQueue) {
  for (int i = 0; i < 3; ++i) log().AddMessage("queued");
  // Two steps of 0.05 s leave the first slide half done, so the full interval checked below can
  // only come from the restart.
  Run(0.1f, 0.05f);
  ASSERT_EQ(view_.GetPending(), 2);
  view_.ResetTimer();
  EXPECT_EQ(view_.GetPending(), 0);
  EXPECT_EQ(view_.GetShown(), 1);
  EXPECT_FLOAT_EQ(view_.GetScrollTimer(), MessageLogView::kScrollInterval);
}

// The view is not initialized again here; the log passes the new box on to its registered view,
// and the rows counted for the old box are forgotten.
TEST_F(MessageLogBoxes, ANewInitializeHandsTheViewTheNewBox) {
  log().AddMessage("before");
  ASSERT_TRUE(log().Initialize());
  EXPECT_EQ(view_.GetShown(), 0);
  log().AddMessage("after");
  EXPECT_EQ(view_.GetShown(), 1);
  fonts_.drawers[0].drawn.clear();
  view_.Draw();
  // Five glyphs are the letters of "after" alone.
  EXPECT_EQ(fonts_.drawers[0].drawn.size(), 5u) << "drawn from the new box";
}

TEST_F(MessageLogBoxes, AQueueAsLongAsTheRingShowsTheNewestAtOnce) {
  log().AddMessage("first");
  for (int i = 0; i < 253; ++i) log().AddMessage("queued");
  EXPECT_EQ(view_.GetPending(), 253);
  // One line is shown and 254 wait, which fills the 255 entries the ring can hold. The next line
  // would make the queue as long as the ring, so the queue is given up and the newest line slides
  // in directly.
  log().AddMessage("one short of the ring");
  EXPECT_EQ(view_.GetPending(), 254);
  log().AddMessage("the ring is full");
  EXPECT_EQ(view_.GetPending(), 0);
  EXPECT_EQ(view_.GetShown(), 2);
  EXPECT_FLOAT_EQ(view_.GetScrollTimer(), MessageLogView::kScrollInterval);
}

TEST_F(MessageLogBoxes, RowsFadeAtTheEdgesAndDimTowardsTheTop) {
  for (int i = 0; i < 6; ++i) {
    log().AddMessage("row" + std::to_string(i));
    // Longer than one 0.2 s slide, so each row has settled before the next arrives and none is
    // queued.
    Run(0.25f);
  }
  log().AddMessage("row6");
  Run(0.1f, 0.05f);  // half way through the slide: a = 0.5
  struct Row {
    int j;
    float brightness, alpha;
  };
  // Row 0 is the newest, at the bottom, and row 3 is the top one of the four. In mid-slide both
  // edge rows are partly transparent, while the two between them stay opaque.
  const Row rows[] = {{0, 1.0f, 0.75f}, {1, 1.0f, 1.0f}, {2, 1.0f, 1.0f}, {3, 0.4f, 0.25f}};
  for (const Row& r : rows) {
    float colour[4];
    view_.RowColour(r.j, colour);
    EXPECT_NEAR(colour[0], r.brightness, 1e-4f) << r.j;
    EXPECT_EQ(colour[0], colour[2]);
    EXPECT_NEAR(colour[3], r.alpha, 0.01f) << r.j;
  }
  // Only the newest four revealed rows are drawn: four entries' glyphs, bottom row newest.
  fonts_.drawers[0].drawn.clear();
  view_.Draw();
  EXPECT_EQ(fonts_.drawers[0].drawn.size(), 4u * 4u) << "four rows of four characters";
  const float bottomY = fonts_.drawers[0].drawn.front().destination.y;
  const float topY = fonts_.drawers[0].drawn.back().destination.y;
  EXPECT_GT(bottomY, topY) << "the newest row is drawn first, at the bottom";
}

TEST_F(MessageLogBoxes, AfterClearNothingIsDrawnUntilTheNextLine) {
  log().AddMessage("before");
  // Called while the slide of "before" is still running, to show that clearing the view empties
  // the on-screen box but leaves the backlog alone.
  view_.Clear();
  fonts_.drawers[0].drawn.clear();
  view_.Draw();
  EXPECT_TRUE(fonts_.drawers[0].drawn.empty());
  EXPECT_EQ(screen().GetUsed(), 0) << "the on-screen box is emptied";
  EXPECT_EQ(backlog().GetUsed(), 1) << "the backlog keeps it";
  Run(0.25f);  // the slide that was running ends
  EXPECT_FALSE(view_.IsVisible());
  log().AddMessage("after");
  view_.Draw();
  // The new line is drawn before any update, at the very start of its slide.
  EXPECT_EQ(fonts_.drawers[0].drawn.size(), 5u);
}

TEST_F(MessageLogBoxes, TheRingOverwritesItsOldestLine) {
  for (int i = 0; i < 256; ++i) log().AddMessage("n" + std::to_string(i));
  EXPECT_EQ(backlog().GetUsed(), 255);
  EXPECT_EQ(screen().GetUsed(), 255);
  EXPECT_EQ(log().BacklogText(0), "n255");
  // Index 0 gives the newest entry alone. Index 254 reaches back to the oldest one kept, and its
  // text carries on into the following entries, joined by spaces.
  EXPECT_EQ(log().BacklogText(254).substr(0, 6), "n1 n2 ") << "n0 is gone";
}

// With the boxes made, the listener gets the laid-out text instead of the raw one: colour and icon
// tags vanish and the words stay. A text that spans several backlog pages still arrives as one
// line.
TEST_F(MessageLogBoxes, TheListenerHearsTheBacklogWithoutTags) {
  std::vector<MessageLog::Line> heard;
  log().SetListener([&](const MessageLog::Line& line) { heard.push_back(line); });
  log().AttachRenderer();
  log().AddMessage("<color = 255, 130, 140>Moss Crawler</color> hit <icon = 3><color = 134, 184, 245>Wren</color>!");
  log().AddMessage(ThreeRows() + ThreeRows(), MessageLog::kBacklogOnly);
  log().SetListener({});
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].text, "Moss Crawler hit Wren!");
  EXPECT_FALSE(heard[0].backlogOnly);
  EXPECT_EQ(heard[1].text, ThreeRows() + ThreeRows()) << "pages are joined";
  EXPECT_TRUE(heard[1].backlogOnly);
}

// A frame of the view while rows slide in and stand: updating and drawing
// allocate nothing.
TEST_F(MessageLogBoxes, ASteadyFrameAllocatesNothing) {
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "no allocator hooks in this build";
  log().AttachRenderer();
  for (int i = 0; i < 6; ++i) log().AddMessage("<color = 255, 130, 140>row</color> " + std::to_string(i));
  // Reserved ahead, and emptied with clear, which keeps the capacity, so the recorder's own growth
  // is not counted against the view.
  fonts_.drawers[0].drawn.reserve(256);  // the recording drawer's own list
  for (const float dt : {0.05f, 0.2f, 1.0f}) {
    fonts_.drawers[0].drawn.clear();
    // Made anew in each pass, after the list is emptied, so it covers just the update and the
    // draw.
    orrin::test::AllocationCount count;
    view_.Update(dt);
    view_.Draw();
    EXPECT_EQ(count.allocations(), 0) << dt;
  }
  // The list still holds the last pass's glyphs. Without this check, a view that drew nothing
  // would pass too.
  EXPECT_FALSE(fonts_.drawers[0].drawn.empty()) << "rows were drawn";
}

TEST_F(MessageLogBoxes, BothLayoutsTakeTheirSettings) {
  GameSetting& setting = *GameServices::getInstance().setting;
  struct Case {
    uint8_t statusLayout, alignment;
    int lineSpace, align;
    int16_t x, y, rows;
    float displayTime;
    bool standard;
  };
  // The alignment setting counts only in the easy layout: the first and third cases both set it to
  // 1, yet only the third aligns right.
  const Case cases[] = {
      {1, 1, 34, RichTextLayout::AlignLeft, 180, 500, 4, 3.0f, true},
      {0, 0, 29, RichTextLayout::AlignLeft, 23, 140, 14, 3.0f, false},
      {0, 1, 29, RichTextLayout::AlignRight, 23, 140, 14, 3.0f, false},
  };
  for (const Case& c : cases) {
    setting.standardStatusLayout = c.statusLayout;
    setting.logStyle = c.alignment;
    // Puts a row on screen first, so that the checks for a hidden block and an emptied box have
    // something to prove.
    log().AddMessage("before");
    log().ApplySettings(c.statusLayout == 0);
    EXPECT_EQ(screen().GetLineSpace(), c.lineSpace);
    EXPECT_EQ(screen().GetAlign(), c.align);
    EXPECT_EQ(view_.GetX(), c.x);
    EXPECT_EQ(view_.GetY(), c.y);
    EXPECT_EQ(view_.GetRows(), c.rows);
    EXPECT_EQ(view_.GetDisplayTime(), c.displayTime);
    EXPECT_EQ(view_.IsStandardLayout(), c.standard);
    EXPECT_FALSE(view_.IsVisible()) << "the block is hidden";
    EXPECT_EQ(screen().GetUsed(), 0) << "and the box emptied";
    // Standard: 27 columns of (20 + 3) pixels; easy: 20 columns of font 1's (10 + 3).
    EXPECT_EQ(screen().GetWidthLimit(), c.standard ? 27 * 23 : 20 * 13);
    // When aligned right, x is the margin from the right edge of a 1280-pixel screen: 1280 - 23 -
    // 260 = 997, where 260 is the width limit of 20 * 13. Otherwise the text starts at x itself.
    const float left = c.align == RichTextLayout::AlignRight ? 1280.0f - 23.0f - 260.0f : c.x;
    EXPECT_EQ(view_.TextLeft(), left);
  }
  EXPECT_EQ(backlog().GetLineSpace(), RichTextLayout::DefaultLineSpace) << "the backlog keeps its own";
}

}  // namespace
