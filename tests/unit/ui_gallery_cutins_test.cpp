// The gallery's cut-in grid: seen and locked cut-ins, the scroll bar, the
// grid's wraps and pages, the viewer taking the keys first, the screen's
// hand-back to the top menu and the trophy check as it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/services/gameservices.h"
#include "game/state/playrecord.h"
#include "game/ui/gallery/cutinmenu.h"
#include "game/ui/gallery/cutintables.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/scrollbar.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::RecordingSoundPlayer;
using orrin::test::ScopedConstTexts;
using orrin::test::ScriptedMenuKeys;
using orrin::test::UITest;

// Drives the gallery's cut-in grid with scripted keys, frame by frame, and checks what the cells,
// scroll bar, viewer and sounds do in answer. A test first sets the progress bits it wants, then
// calls openCutIns, because the grid reads the bits while it is being built. That helper walks
// from the top menu to the settled screen and empties the sound log. From there a test presses
// keys, or uses place to jump to a page and cursor, and reads the state back through the fixture's
// pointers into the tree.
constexpr float kCutInTestFrame = 1.0f / 60.0f;

class GalleryCutInsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Set after the base set-up, so that the sounds land in this fixture's recorder, which the
    // tests read.
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().playRecord = &record_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"CutInTypes_kCutInName_49", "Forty-nine"},
                                        {"CutInTypes_kUnknownCutInName_0", "???"}}));
  }
  void TearDown() override {
    // The tree goes first, while the play record and the services its screens use are still in
    // place.
    tree_.Destroy();
    GameServices::getInstance().playRecord = nullptr;
    UITest::TearDown();
  }
  // The gallery built (the grid reads the progress bits now), opened and
  // settled on the cut-in screen.
  void openCutIns() {
    screen_ = new VCCutInsMenu();
    // The screen sits in the third slot, which the top menu opens as entry 2; the two null slots
    // stay without a screen.
    root_ = new VendalmoorChroniclesRoot({nullptr, nullptr, screen_});
    tree_.SetRoot(root_);
    root_->Show();
    root_->PlayBackgroundSlide();
    // Sixty frames are one second at this step, and the ninety below are a second and a half: time
    // for the opening movements to end before the next key or check.
    frames(60);
    press(MenuCursorRight);  // entry 2
    press(MenuOk);
    frames(90);
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_EQ(screen_->GetState(), VCCutInsMenu::Shown);
    sounds_.played.clear();
  }
  void frame(std::set<int> held = {}) {
    // The keys are set before the update, so the tree sees them in this same frame. The default
    // empty set means that no key is held.
    keys_.frame(std::move(held));
    tree_.Update(kCutInTestFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A key held for two frames (a cursor key repeats on the second), then let go.
  void press(int key) {
    frame({key});
    frame({key});
    // The empty frame releases the key, so pressing the same one again counts as a new press. In
    // the grid one such press makes one move: right takes the cursor from 0 to 1.
    frame();
  }
  VCCutInList& list() { return *screen_->GetList(); }
  // Writes the fields directly, past the key handling, so Refresh is needed to bring the cells and
  // the scroll bar in line. Nothing is checked here: the caller picks a cursor that lies on the
  // page starting at top.
  void place(int32_t top, int32_t cursor) {
    list().top = top;
    list().cursor = cursor;
    list().Refresh();
  }
  // The rectangle cell k's thumbnail shows.
  UvRect thumb(int32_t k) {
    // k counts cells on the page, not entries: with top at 12, cell 0 shows entry 12.
    const SpriteFrame& f = list().GetCell(k)->GetThumbnail()->frames_[0];
    return {f.left, f.top, f.right, f.bottom};
  }
  static bool same(const UvRect& a, const UvRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  PlayRecord record_;
  ScopedConstTexts texts_;
  UITree tree_;
  VendalmoorChroniclesRoot* root_ = nullptr;
  VCCutInsMenu* screen_ = nullptr;
};

TEST_F(GalleryCutInsTest, NothingSeenShowsPlaceholdersEverywhereAndOkIsRefused) {
  ASSERT_NO_FATAL_FAILURE(openCutIns());
  ASSERT_EQ(list().Entries().size(), 93u);
  // 93 entries in rows of three make 31 rows, of which the 12 cells show 4.
  EXPECT_FLOAT_EQ(list().GetScrollBar()->GetThumbRatio(), 4.0f / 31.0f);
  // 81 is 93 - 12, the top of the last full page; the scroll position is measured against it and
  // reaches 1 there.
  for (int32_t top : {0, 12, 81}) {
    place(top, top);
    for (int32_t k = 0; k < VCCutInList::kCellCount; ++k) {
      const CutInEntry& entry = list().Entries()[static_cast<size_t>(top + k)];
      // The placeholder goes by the cut-in's id, not by its place in the grid; the two differ, as
      // entry 1 is cut-in 49.
      const int32_t piece = entry.id >= 88 ? galleryart::kCutInPlaceholderLate : galleryart::kCutInPlaceholder;
      EXPECT_TRUE(same(thumb(k), galleryart::CutInPieceRect(piece))) << "cut-in " << entry.id;
      EXPECT_STREQ(entry.name, "???");
    }
    EXPECT_FLOAT_EQ(list().GetScrollBar()->GetScrollPosition(), static_cast<float>(top) / 81.0f);
  }
  for (int32_t at : {0, 40, 92}) {
    // Integer division finds the page that holds the entry: 40 / 12 * 12 is 36, so entry 40 sits
    // in cell 4.
    place(at / 12 * 12, at);
    press(MenuOk);
  }
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCancel, SoundCancel, SoundCancel}));
  EXPECT_FALSE(list().GetViewer()->IsVisible());
}

TEST_F(GalleryCutInsTest, ASeenCutInShowsItsThumbnailAndNameAndOpensTheViewer) {
  record_.SetProgressBit(49);
  ASSERT_NO_FATAL_FAILURE(openCutIns());
  EXPECT_TRUE(same(thumb(1), galleryart::CutInPieceRect(cutins::ThumbPiece(49)))) << "entry 1 is cut-in 49";
  EXPECT_STREQ(list().Entries()[1].name, "Forty-nine");
  press(MenuCursorRight);
  EXPECT_TRUE(list().GetCell(1)->GetHighlight()->IsVisible());
  EXPECT_FALSE(list().GetCell(0)->GetHighlight()->IsVisible());
  sounds_.played.clear();
  press(MenuOk);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide}));
  EXPECT_TRUE(list().GetViewer()->IsVisible());
  EXPECT_NE(std::find(store_.requests.begin(), store_.requests.end(), "5,54,1"), store_.requests.end())
      << "group 5, entry 49 + 5, a queued load";
  // The viewer holds the keys: cursor keys do nothing, cancel closes only the viewer.
  press(MenuCursorDown);
  // Had the grid received the key, the cursor would have gone down a row, from 1 to 4.
  EXPECT_EQ(list().cursor, 1);
  press(MenuCancel);
  EXPECT_FALSE(list().GetViewer()->IsVisible());
  EXPECT_EQ(screen_->GetState(), VCCutInsMenu::Shown);
  press(MenuCancel);
  EXPECT_EQ(screen_->GetState(), VCCutInsMenu::Closing);
  frames(45);
  EXPECT_EQ(screen_->GetState(), VCCutInsMenu::Closed);
  EXPECT_FALSE(screen_->IsVisible());
  EXPECT_TRUE(root_->GetTopMenu()->IsVisible());
  // The top menu is already back in view but still opening when the screen reports Closed.
  EXPECT_EQ(root_->GetTopMenu()->GetState(), VCTopMenu::Opening);
}

TEST_F(GalleryCutInsTest, TheGridWrapsStopsAndPages) {
  ASSERT_NO_FATAL_FAILURE(openCutIns());
  struct Case {
    const char* name;
    int32_t top, cursor;
    int key;
    int32_t wantTop, wantCursor;
  };
  // Up and down move by a row of three, and a step past either end first stops on the end entry:
  // 91 + 3 is beyond 92, so the cursor lands on 92, and only a further press wraps. From 10, down
  // gives 13 and the top moves by one row to 3. Tabs shift top and cursor together by 12, so 72
  // and 79 become 84 and 91; from 81 and 85 they would be 93 and 97, past the last entry, and
  // nothing moves.
  const Case cases[] = {
      {"up from 0 wraps", 0, 0, MenuCursorUp, 81, 92},
      {"left from 0 wraps", 0, 0, MenuCursorLeft, 81, 92},
      {"up from 1 stops at 0", 0, 1, MenuCursorUp, 0, 0},
      {"up from 2 stops at 0", 0, 2, MenuCursorUp, 0, 0},
      {"down from 91 goes to the last", 81, 91, MenuCursorDown, 81, 92},
      {"down from the last wraps", 81, 92, MenuCursorDown, 0, 0},
      {"right from the last wraps", 81, 92, MenuCursorRight, 0, 0},
      {"down past the page puts the row at the bottom", 0, 10, MenuCursorDown, 3, 13},
      {"tab right", 72, 79, MenuTabRight, 84, 91},
      {"tab right near the end moves nothing", 81, 85, MenuTabRight, 81, 85},
      {"tab left on the first page moves nothing", 0, 5, MenuTabLeft, 0, 5},
      {"tab left", 12, 20, MenuTabLeft, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.top, c.cursor);
    sounds_.played.clear();
    press(c.key);
    EXPECT_EQ(list().top, c.wantTop);
    EXPECT_EQ(list().cursor, c.wantCursor);
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor})) << "every move sounds, a refused one too";
  }
  // After tab right from 79: cells 0 to 8 show 84 to 92, the rest are hidden.
  place(72, 79);
  press(MenuTabRight);
  for (int32_t k = 0; k < VCCutInList::kCellCount; ++k) EXPECT_EQ(list().GetCell(k)->IsVisible(), k < 9) << k;
  // The top is now 84, beyond the last full page at 81, and the position is held at 1 instead of
  // passing it.
  EXPECT_FLOAT_EQ(list().GetScrollBar()->GetScrollPosition(), 1.0f);
}

TEST_F(GalleryCutInsTest, OpeningTheScreenChecksTheCutInTrophyWithTheBitsAlreadySet) {
  int listed = 0;
  for (int bit = 0; listed < PlayRecord::kCutInTrophyThreshold; ++bit) {
    // Bit 41 is passed over without being counted, so the loop still sets as many other bits as
    // the threshold asks for.
    if (bit == 41) continue;
    record_.SetProgressBit(bit);
    ++listed;
  }
  std::vector<int> unlocked;
  // The sink is attached after the bits are set, so the one unlock it hears comes from opening the
  // screen.
  record_.SetTrophySink([&](int trophy) { unlocked.push_back(trophy); });
  ASSERT_NO_FATAL_FAILURE(openCutIns());
  EXPECT_EQ(unlocked, (std::vector<int>{PlayRecord::kCutInTrophyId}));
}

}  // namespace
