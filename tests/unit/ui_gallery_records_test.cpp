// The gallery's records screen: which dungeons are listed and in what order,
// the list's wraps and pages, the ranking panel following the cursor, the
// rows (best five, stars, time, faces), the capped totals, the panel's keys,
// the result window taking the keys and giving them back, and the hand-back
// to the top menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/services/gameservices.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gallery/rankingmenu.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/numberlabel.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/ranking_tables.h"
#include "support/script_state.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::MakeRankedResult;

// Checks the gallery's records screen from its data to its keys: dungeon list, ranking panel,
// totals and result window. A test describes routes, which useRoutes turns into a script table and
// loads, and ranks runs or fills character records in the fixture's play record. Only then does it
// call openRecords, since the list is filled while the gallery is being built. Keys go in through
// press, and decide moves the focus from the list to the panel. Tests with several cases call
// reset between them, which takes the old tree down before the data it was built from is replaced.
constexpr float kRecordsTestFrame = 1.0f / 60.0f;

// The defaults describe an ordinary dungeon that is listed once it has a run. Tests fill the
// fields by position, as in {"Camp", 5, true}, so their order must not change.
struct RecordsRoute {
  std::string name;
  int32_t order = 0;
  bool stronghold = false;
  bool recordResult = true;
  int32_t difficulty = 1;
};

class GalleryRecordsTest : public orrin::test::ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    // The renderer, textures and sounds are members of the fixture, handed over as plain pointers;
    // TearDown has to take them out again.
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().playRecord = &record_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"HelpBar_HXhelp4", "records help"}}));
  }
  void TearDown() override {
    // Destroyed before the play record and services are withdrawn, so that the screens come down
    // while what they use is still there.
    tree_.Destroy();
    GameServices::getInstance().playRecord = nullptr;
    // Resets the whole services object, so no pointer to this fixture's members is left for the
    // next test.
    UIServices::getInstance() = {};
  }

  // A route's place in the vector becomes its route number, the one addRuns takes. Names are put
  // between quotes as they are, so a name must not hold a quote or a backslash.
  void useRoutes(const std::vector<RecordsRoute>& routes) {
    std::string chunk = "RouteDescTable = {\n";
    for (const RecordsRoute& r : routes) {
      chunk += "{ name = \"" + r.name + "\", order = " + std::to_string(r.order) +
               ", stronghold = " + (r.stronghold ? "true" : "false") +
               ", record_result = " + (r.recordResult ? "true" : "false") +
               ", difficulty = " + std::to_string(r.difficulty) +
               ", floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },\n";
    }
    chunk += "}\n";
    ASSERT_TRUE(routes_.LoadChunk(&manager_, chunk.data(), chunk.size(), "routes"));
  }
  // Routes "R0".."Rn-1" in index order, each with `runs` runs.
  void useListedRoutes(int32_t n, int32_t runs = 1) {
    std::vector<RecordsRoute> routes;
    // The order equals the index, so list position, route number and the digits in the name agree:
    // entry 15 is route 15, "R15".
    for (int32_t i = 0; i < n; ++i) routes.push_back({"R" + std::to_string(i), i});
    ASSERT_NO_FATAL_FAILURE(useRoutes(routes));
    for (int32_t i = 0; i < n; ++i) addRuns(static_cast<uint16_t>(i), runs);
  }
  // Runs scored 100, 200, ... (ranked best first), partnerless from `partners` on.
  void addRuns(uint16_t route, int32_t runs, size_t partners = 1) {
    // Runs are added worst first, so the ranking has to do the sorting: with 7 runs the scores go
    // in as 100 to 700 and come out from 700 down. Times grow by a minute per run, and partners is
    // passed on unchanged to each of them.
    for (int32_t k = 1; k <= runs; ++k) {
      record_.Ranking().Rank(MakeRankedResult(route, 100 * k, RunOutcome::Defeated, 60 * k, partners), true);
    }
    record_.Ranking().ResetPending();
  }

  // Another case: no tree, runs, characters or routes.
  void reset() {
    // The tree goes first because its screen was built with a callback into routes_. Until
    // openRecords runs again, screen_ and root_ hold the old addresses and must not be used.
    tree_.Destroy();
    record_.Clear();
    routes_ = RouteDescSet();
    sounds_.played.clear();
  }
  // The gallery built (the list is filled now), opened and settled on the records.
  void openRecords() {
    // The screen gets a callback that returns the address of routes_, not a copy of the routes, so
    // the fixture must outlive the tree.
    screen_ = new VCRankingMenu([this] { return &routes_; });
    // The records take the first slot, so OK on the top menu's starting entry opens them without a
    // cursor move.
    root_ = new VendalmoorChroniclesRoot({screen_, nullptr, nullptr});
    tree_.SetRoot(root_);
    root_->Show();
    root_->PlayBackgroundSlide();
    // One second for the opening, then a second and a half after OK for the screen to settle; the
    // state check below would fail on a screen still in motion.
    frames(60);
    press(MenuOk);  // entry 0
    frames(90);
    ASSERT_EQ(screen_->GetState(), VCRankingMenu::Shown);
    sounds_.played.clear();
  }
  void frame(std::set<int> held = {}) {
    keys_.frame(std::move(held));
    tree_.Update(kRecordsTestFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A key held for two frames (a cursor key repeats on the second), then let go.
  void press(int key) {
    frame({key});
    frame({key});
    frame();
  }
  VCDungeonNameList& list() { return *screen_->GetDungeonList(); }
  VCRankingList& panel() { return *screen_->GetRankingList(); }
  // Into the ranking panel of the dungeon under the list's cursor.
  void decide() {
    // Needs a dungeon under the cursor, since OK on an empty list does nothing. The sound of this
    // step is cleared, so a test hears just what it causes afterwards.
    press(MenuOk);
    ASSERT_TRUE(panel().HasFlag(UIObject::Focused));
    sounds_.played.clear();
  }
  // Compares the floats exactly, so an expected colour has to be written as the same quotient,
  // such as 84.0f / 255.0f, and not as a rounded decimal.
  static bool painted(UIObject& node, float r, float g, float b, float a) {
    return node.GetColorR() == r && node.GetColorG() == g && node.GetColorB() == b && node.GetAlpha() == a;
  }
  // The colour of the row under the cursor, in the list and in the ranking panel alike; plain
  // below is the colour of the other rows.
  static bool lit(UIObject& node) { return painted(node, 0.0f, 0.0f, 1.0f, 1.0f); }
  static bool plain(UIObject& node) { return painted(node, 84.0f / 255.0f, 0.0f, 0.0f, 0.6f); }

  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::RecordingSoundPlayer sounds_;
  orrin::test::ScriptedMenuKeys keys_;
  orrin::test::ScopedConstTexts texts_;
  PlayRecord record_;
  RouteDescSet routes_;
  UITree tree_;
  VendalmoorChroniclesRoot* root_ = nullptr;
  VCRankingMenu* screen_ = nullptr;
};

TEST_F(GalleryRecordsTest, DungeonsAreListedByOrderWithoutStrongholdsUnrecordedOrEmptyRoutes) {
  // Each dropped route fails for one reason: the Camp is a stronghold, Unrecorded does not record
  // results, and Untried gets no runs. The two left are sorted by order, so route 2 with order 1
  // comes before route 1 with order 3.
  ASSERT_NO_FATAL_FAILURE(useRoutes({{"Camp", 5, true},
                                     {"Glass Steps", 3},
                                     {"Lantern Caves", 1, false, true, 2},
                                     {"Unrecorded", 2, false, false},
                                     {"Untried", 0}}));
  // The stronghold and the unrecorded route get runs as well, so a lack of runs cannot be what
  // keeps them out.
  for (uint16_t route : {0, 1, 2, 3}) addRuns(route, 2);
  ASSERT_NO_FATAL_FAILURE(openRecords());
  const std::vector<DungeonNameEntry>& entries = list().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].route, 2);
  EXPECT_EQ(entries[0].name, "Lantern Caves");
  EXPECT_EQ(entries[0].difficulty, 2);
  EXPECT_EQ(entries[1].route, 1);
  EXPECT_TRUE(list().GetRow(0)->IsVisible());
  EXPECT_TRUE(list().GetRow(1)->IsVisible());
  for (int32_t k = 2; k < VCDungeonNameList::kVisibleRows; ++k) EXPECT_FALSE(list().GetRow(k)->IsVisible()) << k;
  EXPECT_TRUE(lit(*list().GetRow(0)->GetBackground()));
  EXPECT_TRUE(plain(*list().GetRow(1)->GetBackground()));
  // Two entries fit into the visible rows, so the thumb fills the whole bar.
  EXPECT_FLOAT_EQ(list().GetScrollBar()->GetThumbRatio(), 1.0f);
  // The panel is filled for the first dungeon as the screen opens, before any key in the list.
  EXPECT_EQ(panel().GetTitle()->GetLines(), std::vector<std::string>{"Lantern Caves"});
}

TEST_F(GalleryRecordsTest, WithNoDungeonOnlyCancelDoesAnythingAndItHandsBackToTheTopMenu) {
  // Both routes could be listed, but neither has a run, and that alone leaves the list empty.
  ASSERT_NO_FATAL_FAILURE(useRoutes({{"Lantern Caves", 1}, {"Glass Steps", 2}}));
  ASSERT_NO_FATAL_FAILURE(openRecords());
  EXPECT_TRUE(list().Entries().empty());
  for (int32_t k = 0; k < VCDungeonNameList::kVisibleRows; ++k) EXPECT_FALSE(list().GetRow(k)->IsVisible()) << k;
  // An empty list gives a full thumb too, the same as a list that fits.
  EXPECT_FLOAT_EQ(list().GetScrollBar()->GetThumbRatio(), 1.0f);
  for (int key : {MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight, MenuOk}) press(key);
  // Silence marks the empty list: with entries, even a cursor key that cannot move any further
  // plays its sound.
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_FALSE(panel().HasFlag(UIObject::Focused));
  for (int32_t r = 0; r < VCRankingLabel::kRowCount; ++r) EXPECT_FALSE(panel().GetRow(r)->IsVisible());
  press(MenuCancel);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCancel});
  EXPECT_EQ(screen_->GetState(), VCRankingMenu::Closing);
  // One second at this step, enough for the closing movement to end and the top menu to come back.
  frames(60);
  EXPECT_EQ(screen_->GetState(), VCRankingMenu::Closed);
  EXPECT_FALSE(screen_->IsVisible());
  EXPECT_TRUE(root_->GetTopMenu()->IsVisible());
  EXPECT_EQ(root_->GetState(), VendalmoorChroniclesRoot::Shown);
}

TEST_F(GalleryRecordsTest, CursorKeysWrapAndPageAndTheRankingFollowsEveryMove) {
  struct Case {
    int32_t entries, top, cursor, key, wantTop, wantCursor;
  };
  // With 20 entries and 12 rows the last top is 8. Up and down wrap at the ends: up from 0 lands
  // on 19 with top 8. Right and left jump by 12 and stop at the ends instead: 3 becomes 15, 15
  // would be 27 and stops at 19, and 10 would be -2 and stops at 0. Down from 11 leaves the page
  // by one row, so the top moves to 1. With 5 entries the top stays at 0.
  const Case cases[] = {
      {20, 0, 0, MenuCursorUp, 8, 19},     {20, 8, 19, MenuCursorDown, 0, 0},  {20, 0, 3, MenuCursorRight, 8, 15},
      {20, 8, 15, MenuCursorRight, 8, 19}, {20, 8, 19, MenuCursorRight, 8, 19}, {20, 8, 10, MenuCursorLeft, 0, 0},
      {20, 0, 0, MenuCursorLeft, 0, 0},    {20, 0, 11, MenuCursorDown, 1, 12}, {5, 0, 1, MenuCursorRight, 0, 4},
      {5, 0, 3, MenuCursorLeft, 0, 0},     {5, 0, 4, MenuCursorDown, 0, 0},    {5, 0, 0, MenuCursorUp, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entries << " entries, top " << c.top << " cursor " << c.cursor << " key "
                                    << c.key);
    // Each case starts from an empty record and a new tree, because the list takes its entries at
    // build time and the cases differ in their number.
    reset();
    ASSERT_NO_FATAL_FAILURE(useListedRoutes(c.entries));
    ASSERT_NO_FATAL_FAILURE(openRecords());
    list().top = c.top;
    list().cursor = c.cursor;
    // The fields were set past the key handling; this brings the rows in line before the press.
    list().Refresh();
    press(c.key);
    EXPECT_EQ(list().top, c.wantTop);
    EXPECT_EQ(list().cursor, c.wantCursor);
    // Exactly one sound per press, also for the cases where the cursor was already at the end and
    // stays there.
    EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCursor});
    EXPECT_EQ(panel().GetTitle()->GetLines(), std::vector<std::string>{"R" + std::to_string(c.wantCursor)});
    // Rows are counted from the top of the page: cursor 12 with top 1 is row 11.
    EXPECT_TRUE(lit(*list().GetRow(c.wantCursor - c.wantTop)->GetBackground()));
    if (c.entries > VCDungeonNameList::kVisibleRows) {
      EXPECT_FLOAT_EQ(list().GetScrollBar()->GetThumbRatio(), 12.0f / 20.0f);
      // The 8 is 20 - 12, the furthest top, so the bar reads 1 on the last page.
      EXPECT_FLOAT_EQ(list().GetScrollBar()->GetScrollPosition(), static_cast<float>(c.wantTop) / 8.0f);
    }
  }
}

TEST_F(GalleryRecordsTest, ThePanelShowsTheBestFiveWithStarsTimeScoreAndFaces) {
  ASSERT_NO_FATAL_FAILURE(useRoutes({{"Lantern Caves", 1, false, true, 3}}));
  addRuns(0, 7);
  // Best of all: cleared, no partner, an hour, two minutes and five seconds.
  record_.Ranking().Rank(MakeRankedResult(0, 5000, RunOutcome::Cleared, 3725, 0), true);
  record_.Ranking().ResetPending();
  ASSERT_NO_FATAL_FAILURE(openRecords());
  ASSERT_EQ(panel().Records().size(), 5u);
  // Eight runs are on record; the panel keeps the best five, so 300, 200 and 100 drop out.
  const uint64_t scores[] = {5000, 700, 600, 500, 400};
  for (int32_t r = 0; r < VCRankingLabel::kRowCount; ++r) {
    VCRankingLabel& row = *panel().GetRow(r);
    EXPECT_TRUE(row.IsVisible()) << r;
    EXPECT_TRUE(row.IsLaidOut()) << r;
    EXPECT_EQ(row.GetScore()->GetValue(), scores[r]) << r;
    // The badge follows the row's place in the ranking, not the score or the outcome of the run.
    const SpriteFrame& badge = row.GetRank()->frames_[0];
    EXPECT_EQ(badge.left, galleryart::kResultRanks[r].rect.left) << r;
    EXPECT_EQ(row.GetCleared()->IsVisible(), r == 0) << r;
    EXPECT_EQ(row.GetPartnerFace()->IsVisible(), r != 0) << r;
    ASSERT_EQ(row.GetPlayerFace()->frames_.size(), 1u);
  }
  VCRankingLabel& best = *panel().GetRow(0);
  EXPECT_EQ(best.GetHours()->GetValue(), 1u);
  EXPECT_EQ(best.GetMinutes()->GetValue(), 2u);
  EXPECT_EQ(best.GetSeconds()->GetValue(), 5u);
  // The time line reads right to left from the seconds, each unit after its number.
  EXPECT_LT(best.GetHours()->GetLocalX(), best.GetMinutes()->GetLocalX());
  // The seconds have a fixed place and the other units are laid out to their left, so a wider
  // number pushes outwards and not into the seconds.
  EXPECT_EQ(best.GetSeconds()->GetLocalX(), 544.0f);

  struct StarCase {
    int32_t difficulty, full;
  };
  // The number of full stars is the difficulty held between 0 and 5: -4 gives none and 8 gives
  // five. The remaining stars stay visible but use the black piece.
  for (const StarCase& c : {StarCase{3, 3}, StarCase{0, 0}, StarCase{-4, 0}, StarCase{8, 5}, StarCase{5, 5}}) {
    // Called directly with a made-up entry, so the star cases need neither new routes nor a
    // rebuilt gallery.
    panel().ShowDungeon({0, c.difficulty, "Lantern Caves"});
    for (int32_t i = 0; i < VCRankingList::kStarCount; ++i) {
      UISprite& star = *panel().GetStar(i);
      EXPECT_TRUE(star.IsVisible());
      const UvRect& want = (i < c.full ? galleryart::kResultStar : galleryart::kResultStarBlack).rect;
      EXPECT_EQ(star.frames_[0].left, want.left) << "difficulty " << c.difficulty << " star " << i;
    }
  }
}

TEST_F(GalleryRecordsTest, TotalsSumEveryCharacterAndStopAtTheirCaps) {
  struct Case {
    std::vector<int64_t> times;
    int32_t clears;
    uint64_t hours, minutes, seconds, clearSum;
  };
  // The first case adds up plainly: 3725 seconds, and 4 + 4 clears. In the second the times sum to
  // 3153600000 seconds, exactly 876000 hours, and the display stops one second short, at
  // 875999:59:59. In the third one character alone has already reached that sum. Clears stop at
  // 999999999, which 600000000 twice would pass.
  const Case cases[] = {
      {{3600, 125}, 4, 1, 2, 5, 8},
      {{3153599000, 1000}, 999999999, 875999, 59, 59, 999999999},
      {{3153600000, 5}, 600000000, 875999, 59, 59, 999999999},
  };
  for (const Case& c : cases) {
    reset();
    ASSERT_NO_FATAL_FAILURE(useRoutes({{"Lantern Caves", 1}}));
    int32_t actor = 1;
    for (int64_t t : c.times) {
      // One record per time in the case, under actor numbers counted from 1, so the totals have to
      // add up different characters.
      CharacterPlayRecord& r = record_.FindOrAddCharacterPlayRecord(actor++);
      r.playTime = t;
      r.clears = c.clears;
      r.turns = 7;
    }
    ASSERT_NO_FATAL_FAILURE(openRecords());
    VCTotalScore& totals = *screen_->GetTotalScore();
    EXPECT_EQ(totals.GetHours()->GetValue(), c.hours);
    EXPECT_EQ(totals.GetMinutes()->GetValue(), c.minutes);
    EXPECT_EQ(totals.GetSeconds()->GetValue(), c.seconds);
    EXPECT_EQ(totals.GetTotal(VCTotalScore::Clears)->GetValue(), c.clearSum);
    // Two characters with 7 turns each, far from a cap, show that a plain sum is unaffected by the
    // capped ones beside it.
    EXPECT_EQ(totals.GetTotal(VCTotalScore::Turns)->GetValue(), 14u);
    // The hours show their four lowest digits (5999 of 875999).
    EXPECT_EQ(totals.GetHours()->GetMaxDigits(), 4);
  }
}

TEST_F(GalleryRecordsTest, ThePanelKeysAndTheResultWindowTakeTurnsWithTheList) {
  ASSERT_NO_FATAL_FAILURE(useRoutes({{"Lantern Caves", 1}, {"Glass Steps", 2}}));
  addRuns(0, 3);
  addRuns(1, 1);
  ASSERT_NO_FATAL_FAILURE(openRecords());
  ASSERT_NO_FATAL_FAILURE(decide());
  EXPECT_FALSE(list().IsActive());
  // The chosen dungeon keeps a third colour, neither lit nor plain, while the panel has the keys,
  // and the text of the other rows is dimmed to 127 / 255.
  EXPECT_TRUE(painted(*list().GetRow(0)->GetBackground(), 84.0f / 255.0f, 1.0f, 217.0f / 255.0f, 1.0f));
  EXPECT_EQ(list().GetRow(1)->GetText()->GetColorR(), 127.0f / 255.0f);
  EXPECT_TRUE(lit(*panel().GetRow(0)->GetBackground()));

  press(MenuCursorRight);
  // Right and left go to the last and first run, here 2 and 0 of three, while up and down go one
  // row at a time.
  EXPECT_EQ(panel().cursor, 2);
  EXPECT_TRUE(lit(*panel().GetRow(2)->GetBackground()));
  EXPECT_TRUE(plain(*panel().GetRow(0)->GetBackground()));
  press(MenuCursorLeft);
  EXPECT_EQ(panel().cursor, 0);
  press(MenuCursorDown);
  EXPECT_EQ(panel().cursor, 1);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor, SoundCursor, SoundCursor}));

  sounds_.played.clear();
  press(MenuOk);
  ResultMenu& window = *panel().GetResultMenu();
  EXPECT_TRUE(window.IsVisible());
  EXPECT_EQ(window.GetState(), ResultMenu::Ready);
  // The window shows the run under the panel's cursor, which the down key has just put on row 1.
  EXPECT_EQ(window.GetRecord(), panel().Records()[1]);
  EXPECT_TRUE(panel().GetOverlay()->IsVisible());
  // The gallery's scroll is hidden for as long as the window and its overlay are up, and must come
  // back when they go.
  EXPECT_FALSE(root_->GetScroll()->IsVisible());
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundDecide});
  // The panel and the list hear nothing while the window is up.
  press(MenuCursorDown);
  press(MenuCancel);
  // Down would have moved the panel's cursor to 2, and cancel would have left the panel; neither
  // happens, and cancel does not close the window either.
  EXPECT_EQ(panel().cursor, 1);
  EXPECT_EQ(screen_->GetState(), VCRankingMenu::Shown);
  EXPECT_TRUE(window.IsVisible());

  sounds_.played.clear();
  // OK is the key that closes the window here, though the sound it gives is the cancel sound.
  // Focus goes back to the panel, not to the list.
  press(MenuOk);  // the window asks to close
  EXPECT_FALSE(window.IsVisible());
  EXPECT_FALSE(panel().GetOverlay()->IsVisible());
  EXPECT_TRUE(root_->GetScroll()->IsVisible());
  EXPECT_TRUE(panel().HasFlag(UIObject::Focused));
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCancel});
  press(MenuCursorUp);
  EXPECT_EQ(panel().cursor, 0);

  sounds_.played.clear();
  // The first cancel only steps back from the panel to the list, so the screen stays Shown.
  press(MenuCancel);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCancel});
  EXPECT_TRUE(list().IsActive());
  EXPECT_FALSE(panel().HasFlag(UIObject::Focused));
  EXPECT_EQ(screen_->GetState(), VCRankingMenu::Shown);
  EXPECT_TRUE(lit(*list().GetRow(0)->GetBackground()));
  // Full brightness again: the dimming lasts only while the panel has the keys.
  EXPECT_EQ(list().GetRow(1)->GetText()->GetColorR(), 1.0f);
  // Without focus the panel lights no row, not even the one its cursor is on.
  for (int32_t r = 0; r < 3; ++r) EXPECT_TRUE(plain(*panel().GetRow(r)->GetBackground())) << r;
}

TEST_F(GalleryRecordsTest, ACursorLeftPastAShorterRankingLightsNothingUntilMovedBack) {
  ASSERT_NO_FATAL_FAILURE(useRoutes({{"Lantern Caves", 1}, {"Glass Steps", 2}}));
  addRuns(0, 5);
  addRuns(1, 2);
  ASSERT_NO_FATAL_FAILURE(openRecords());
  ASSERT_NO_FATAL_FAILURE(decide());
  // Jumps to the last of five runs, so the cursor is at 4 when the panel is left.
  press(MenuCursorRight);
  ASSERT_EQ(panel().cursor, 4);
  press(MenuCancel);
  press(MenuCursorDown);  // the Glass Steps, two runs
  ASSERT_EQ(panel().count, 2);
  // The cursor is kept when another dungeon is shown, even if that ranking is shorter: 4 now lies
  // past the two runs there.
  EXPECT_EQ(panel().cursor, 4);
  ASSERT_NO_FATAL_FAILURE(decide());
  for (int32_t r = 0; r < 2; ++r) EXPECT_TRUE(plain(*panel().GetRow(r)->GetBackground())) << r;
  // No run lies under the cursor, so OK opens nothing and makes no sound.
  press(MenuOk);
  EXPECT_FALSE(panel().GetResultMenu()->IsVisible());
  EXPECT_TRUE(sounds_.played.empty());
  struct Case {
    int key, from, want;
  };
  // With two runs, down from 4 goes to the first row. Up takes a single step to 3, which is still
  // past the end, right leaves the cursor at 4, and left returns it to 0.
  for (const Case& c : {Case{MenuCursorDown, 4, 0}, Case{MenuCursorUp, 4, 3}, Case{MenuCursorRight, 4, 4},
                        Case{MenuCursorLeft, 4, 0}}) {
    // Set anew for each case, so that one case's result does not become the next one's start.
    panel().cursor = c.from;
    press(c.key);
    EXPECT_EQ(panel().cursor, c.want) << c.key;
  }
}

}  // namespace
