// The puzzle select screen and menu. The screen: pages of eight, the cursor
// opening on the newest puzzle, pages and rows turning round, one page taking
// no left or right, picking and leaving. The menu over the sample gallery's
// nine puzzles: what the progress lists, the question and its answers, what a
// confirmed start sets, and the lists that close the menu at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/pazzledesc.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/files/filesystem.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/pazzleselectmenu.h"
#include "game/script/scriptmanager.h"
#include "game/state/consttext.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/pazzleselectscreen.h"
#include "game/ui/textlabel.h"
#include "game/ui/uitree.h"
#include "support/log_capture.h"
#include "support/run_folder.h"
#include "support/storage_menu_fixture.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuCursorLeft;
using Orrin::UI::MenuCursorRight;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;
using Orrin::UI::PazzleUIObject::PazzleSelectRoot;
using Orrin::UI::PazzleUIObject::SelectWindow;

// The sound id expected for one cursor move. The tests compare the whole list of played sounds, so
// a second sound for the same move would fail them as surely as a missing one.
constexpr int32_t kSoundCursor = 2;

// Gives each entry an index equal to its place in the list, so FocusedIndex() can be read as a
// position. The last field, cleared, starts at 0, and a test that needs a solved puzzle sets it
// afterwards.
std::vector<PazzleDesc> PuzzleEntries(int n) {
  std::vector<PazzleDesc> entries;
  for (int i = 0; i < n; ++i) entries.push_back({"P" + std::to_string(i), "about " + std::to_string(i), i, 0});
  return entries;
}

class PazzleSelectScreenTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    // The fixture keeps only a plain pointer and never deletes the root. tree_.Destroy() in
    // TearDown is its one clean-up, so root_ must not be used after that.
    root_ = new PazzleSelectRoot();
    tree_.SetRoot(root_);
    root_->Deactivate();
  }
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }
  // The window is given the address of entries_, not of the argument, because the argument is gone
  // when this returns. One frame without keys runs before a test looks at the screen.
  void Open(std::vector<PazzleDesc> entries) {
    entries_ = std::move(entries);
    Window().SetEntries(&entries_);
    root_->Activate();
    Frame();
  }
  // The keys are set before the tree updates, so the update already sees what is held in this
  // frame.
  void Frame(std::set<int> held = {}) {
    keys_.frame(std::move(held));
    tree_.Update(1.0f / 60.0f);
  }
  // Let go, held two frames (a cursor key acts on its first repeat), let go.
  void Tap(int key) {
    // This free frame ends a press left over from an earlier step, so the key below counts as
    // newly pressed.
    Frame();
    Frame({key});
    Frame({key});
    Frame();
  }
  SelectWindow& Window() { return *root_->GetSelectWindow(); }
  // A row must be visible as well as focused to count, so focus left on a hidden row of a short
  // page is not reported. The result is -1 when no row qualifies.
  int32_t FocusedRow() {
    for (int32_t row = 0; row < SelectWindow::kRowsPerPage; ++row) {
      if (Window().GetOption(row)->IsVisible() && Window().GetOption(row)->IsFocused()) return row;
    }
    return -1;
  }
  int32_t ShownRows() {
    int32_t shown = 0;
    for (int32_t row = 0; row < SelectWindow::kRowsPerPage; ++row) shown += Window().GetOption(row)->IsVisible();
    return shown;
  }
  int32_t FocusedIndex() {
    const PazzleDesc* entry = Window().GetFocusedEntry();
    return entry != nullptr ? entry->index : -1;
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  Orrin::UI::UITree tree_;
  PazzleSelectRoot* root_ = nullptr;
  std::vector<PazzleDesc> entries_;
};

TEST_F(PazzleSelectScreenTest, PagesHoldEightAndTheScreenOpensOnTheNewestPuzzle) {
  struct Case {
    int entries;
    int32_t pages;
    int32_t page;
    int32_t row;
    int32_t shownRows;
  };
  // The newest puzzle has index entries - 1, which gives page index / 8 and row index % 8. With 17
  // entries the index is 16, so page 2, row 0, with one row shown. With 16 it is 15, so page 1,
  // row 7, with all eight shown.
  for (const Case& c : {Case{1, 1, 0, 0, 1}, Case{8, 1, 0, 7, 8}, Case{9, 2, 1, 0, 1}, Case{16, 2, 1, 7, 8},
                        Case{17, 3, 2, 0, 1}}) {
    SCOPED_TRACE(c.entries);
    std::vector<PazzleDesc> entries = PuzzleEntries(c.entries);
    // Only the first puzzle is solved, so its mark can be seen only on page 0, row 0.
    entries.front().cleared = 1;
    Open(std::move(entries));
    EXPECT_EQ(Window().GetPageCount(), c.pages);
    EXPECT_EQ(Window().GetPage(), c.page);
    EXPECT_EQ(FocusedRow(), c.row);
    EXPECT_EQ(ShownRows(), c.shownRows);
    EXPECT_EQ(FocusedIndex(), c.entries - 1);
    EXPECT_FALSE(root_->IsDone());
    ASSERT_FALSE(Window().GetDescription()->GetLines().empty());
    EXPECT_EQ(Window().GetDescription()->GetLines().front(), "about " + std::to_string(c.entries - 1));
    if (c.page == 0) {
      EXPECT_TRUE(Window().GetOption(0)->IsClearedMarkShown()) << "the solved first puzzle";
    }
    // With a single entry the focused row is the solved puzzle itself, so the check for no mark is
    // limited to pages with more than one row.
    if (c.shownRows > 1) {
      EXPECT_FALSE(Window().GetOption(c.row)->IsClearedMarkShown());
    }
    // The list is not cleared between cases, so this also covers every opening before this one.
    EXPECT_TRUE(sounds_.played.empty()) << "opening makes no sound";
    root_->Deactivate();
  }
}

// Nine puzzles make the smallest list with two pages: indices 0 to 7 on page 0, and index 8 alone
// on page 1, where the cursor starts.
TEST_F(PazzleSelectScreenTest, PagesTurnRoundOnTheirFirstRowAndRowsWrapWithinAPage) {
  Open(PuzzleEntries(9));
  ASSERT_EQ(Window().GetPage(), 1);
  Tap(MenuCursorRight);
  EXPECT_EQ(Window().GetPage(), 0) << "right from the last page goes to the first";
  EXPECT_EQ(FocusedRow(), 0);
  EXPECT_EQ(FocusedIndex(), 0);
  // Tap holds the key for two frames, yet exactly one sound is expected: one tap is one move.
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{kSoundCursor}));
  Tap(MenuCursorUp);
  EXPECT_EQ(FocusedRow(), 7) << "up from the top row goes to the bottom one";
  EXPECT_EQ(FocusedIndex(), 7);
  Tap(MenuCursorDown);
  EXPECT_EQ(FocusedRow(), 0) << "and down from the bottom back to the top";
  // Moves to row 1 first, a row that the last page does not have, so the turn below has to bring
  // the cursor back to row 0.
  Tap(MenuCursorDown);
  Tap(MenuCursorLeft);
  EXPECT_EQ(Window().GetPage(), 1) << "left from the first page goes to the last";
  EXPECT_EQ(FocusedIndex(), 8) << "the row is back at the top of the page";
  sounds_.played.clear();
  Tap(MenuCursorUp);
  EXPECT_EQ(FocusedIndex(), 8) << "a page of one row has nowhere to go";
  EXPECT_TRUE(sounds_.played.empty());
}

// Eight is the largest list that still fits on one page. The cursor has to stay on row 7, where it
// opened.
TEST_F(PazzleSelectScreenTest, WithOnePageLeftAndRightChangeNothingSilently) {
  Open(PuzzleEntries(8));
  for (const int key : {MenuCursorLeft, MenuCursorRight}) Tap(key);
  EXPECT_EQ(Window().GetPage(), 0);
  EXPECT_EQ(FocusedRow(), 7);
  EXPECT_EQ(FocusedIndex(), 7);
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(PazzleSelectScreenTest, PickingKeepsTheFocusedPuzzleAndLeavingKeepsNone) {
  struct Case {
    int key;
    bool chosen;
    int32_t sound;
  };
  for (const Case& c : {Case{MenuOk, true, 0}, Case{MenuCancel, false, 1}}) {
    SCOPED_TRACE(c.key);
    sounds_.played.clear();
    Open(PuzzleEntries(3));
    // Moves from index 2 to 1, so the chosen puzzle cannot be mistaken for the one the screen
    // opens on.
    Tap(MenuCursorUp);
    // Drops the cursor sound just made, which leaves only the sound of picking or leaving to
    // compare.
    sounds_.played.clear();
    Tap(c.key);
    EXPECT_TRUE(root_->IsDone());
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{c.sound}));
    if (!c.chosen) {
      EXPECT_EQ(root_->GetChosen(), nullptr);
      continue;
    }
    ASSERT_NE(root_->GetChosen(), nullptr);
    EXPECT_EQ(root_->GetChosen()->index, 1);
    // Not confirmed: back on the list, on the same puzzle.
    root_->ActivateSelectWindow();
    Frame();
    EXPECT_FALSE(root_->IsDone());
    EXPECT_EQ(FocusedIndex(), 1);
    // Moving from 1 to 0 shows that the window reacts to keys after being activated again, not
    // merely that it still has its old focus.
    Tap(MenuCursorUp);
    EXPECT_EQ(FocusedIndex(), 0) << "the list takes the keys again";
    root_->Deactivate();
  }
}

// The sample gallery (route 3) in the run folder, the menu in the controller.
constexpr int32_t kGalleryRoute = 3;
// A route's number is its place in this table, counted from 0, so Gallery is 3 and must match
// kGalleryRoute. The last test also expects the count of 4 in a logged message, so adding a row
// means changing that text.
constexpr const char* kPuzzleRoutes = R"(
RouteDescTable = {
  { name = "Camp", stronghold = true, floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },
  { name = "Caves", floor_count = {4, 4}, caution_turn_count = {0, 0, 0} },
  { name = "Steps", floor_count = {2, 2}, caution_turn_count = {0, 0, 0} },
  { name = "Gallery", pazzle = true, floor_count = {9, 9}, caution_turn_count = {0, 0, 0} },
}
)";

// Runs the menu inside the controller, with the route table loaded from a script and the puzzle
// lists read from the mounted files.
class PazzleSelectMenuTest : public StorageMenuTest {
 protected:
  void SetUp() override {
    StorageMenuTest::SetUp();
    // The order matters: the run folder is set up first, then the mounts are added, and then the
    // file list is made from them. TearDown goes the other way and finalizes the file system
    // before giving up the folder.
    runFolder_.emplace();
    addStandardMounts(FileSystem::Instance(), 1, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(
        routes_.LoadChunk(&scripts_, kPuzzleRoutes, std::char_traits<char>::length(kPuzzleRoutes), "routes"));
    // The relay is a singleton and outlives each test, so a pending floor from an earlier test
    // would otherwise show up in ExpectNothingSetOut().
    DungeonRelay::getInstance().Reset();
    game_.currentDungeon = 0;
    DungeonMenuHost host;
    // withRoutes_ is read at each call, so a test can take the table away after the host has been
    // set.
    host.routes = [this] { return withRoutes_ ? &routes_ : nullptr; };
    // Flags are only ever added, so a 0 at the end means that no flag was set at any time in the
    // test.
    host.setOutcome = [this](uint32_t flags) { outcome_ |= flags; };
    controller_.SetHost(host);
    useTexts({{"pazzle_select_menu_pszTextLiteral_0", "start?"}, {"pazzle_select_menu_pszTextLiteral_1", "carrying"}});
  }
  void TearDown() override {
    DungeonRelay::getInstance().Reset();
    FileSystem::Instance().finalize();
    runFolder_.reset();
    StorageMenuTest::TearDown();
  }
  PazzleSelectMenu& Puzzles() {
    return *static_cast<PazzleSelectMenu*>(controller_.GetMenu(eMenuType::PazzleSelectMenu));
  }
  SelectWindow& Window() { return *Puzzles().GetRoot()->GetSelectWindow(); }
  // The progress is stored before the menu opens, because it decides which puzzles are listed.
  void Open(int32_t solved) {
    game_.vars.SetVar(eGV::pazzle_leached_floor_count, solved);
    controller_.Open(eMenuType::PazzleSelectMenu, kGalleryRoute);
    frame();
    frame();
  }
  void Tap(int key) {
    frame();
    frame({key});
    frame({key});
    frame();
  }
  // Runs up to 30 frames and stops at the one that closes everything. False means that the menu is
  // still open.
  bool Settle() {
    bool closed = false;
    for (int i = 0; i < 30 && !closed; ++i) closed = frame();
    return closed;
  }
  int32_t FocusedIndex() {
    const PazzleDesc* entry = Window().GetFocusedEntry();
    return entry != nullptr ? entry->index : -1;
  }
  // Checks the three things a confirmed start changes. A floor index of -1 means that none is
  // pending, as 0 is a real floor.
  void ExpectNothingSetOut() {
    EXPECT_EQ(outcome_, 0u);
    EXPECT_EQ(game_.currentDungeon, 0);
    EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, -1);
  }

  std::optional<InRunFolder> runFolder_;
  ScriptManager scripts_;
  RouteDescSet routes_;
  bool withRoutes_ = true;
  uint32_t outcome_ = 0;
};

TEST_F(PazzleSelectMenuTest, TheProgressListsTheSolvedPuzzlesAndTheNextAndCancelChangesNothing) {
  struct Case {
    int32_t solved;
    size_t listed;
    int32_t pages;
  };
  // The list holds the solved puzzles and one more, up to the nine there are: 7 solved lists 8 on
  // one page, 8 solved lists 9 on two, and 9 or 50 solved still lists 9.
  for (const Case& c : {Case{0, 1, 1}, Case{7, 8, 1}, Case{8, 9, 2}, Case{9, 9, 2}, Case{50, 9, 2}}) {
    SCOPED_TRACE(c.solved);
    Open(c.solved);
    const std::vector<PazzleDesc>& entries = Puzzles().GetEntries();
    ASSERT_EQ(entries.size(), c.listed);
    size_t cleared = 0;
    for (const PazzleDesc& entry : entries) cleared += entry.cleared;
    EXPECT_EQ(cleared, std::min<size_t>(static_cast<size_t>(c.solved), c.listed));
    EXPECT_EQ(entries.front().name, "First Light");
    EXPECT_EQ(Window().GetPageCount(), c.pages);
    EXPECT_EQ(FocusedIndex(), static_cast<int32_t>(c.listed) - 1) << "the cursor on the newest";
    EXPECT_TRUE(Puzzles().GetRoot()->IsTitleShown()) << "chosen from the camp";
    Tap(MenuCancel);
    EXPECT_TRUE(Settle());
    ExpectNothingSetOut();
  }
}

TEST_F(PazzleSelectMenuTest, NoGoesBackToTheSamePuzzleAndYesSetsTheRouteOutOnItsFloor) {
  // Three solved puzzles list indices 0 to 3, with the cursor on 3. Moving up to 2 makes the kept
  // focus differ from the opening one.
  Open(3);
  ASSERT_EQ(FocusedIndex(), 3);
  Tap(MenuCursorUp);
  ASSERT_EQ(FocusedIndex(), 2);
  Tap(MenuOk);
  frame();
  EXPECT_EQ(Puzzles().GetStage(), PazzleSelectMenu::Asking);
  EXPECT_EQ(question(), "start?");
  // A fatal failure inside a helper leaves only the helper, so this wrapper is what stops the test
  // as well.
  ASSERT_NO_FATAL_FAILURE(answerQuestion(false));
  EXPECT_EQ(Puzzles().GetStage(), PazzleSelectMenu::Choosing);
  EXPECT_FALSE(Puzzles().GetRoot()->IsDone());
  EXPECT_EQ(FocusedIndex(), 2);
  ExpectNothingSetOut();

  Tap(MenuOk);
  frame();
  services_.sounds.played.clear();
  ASSERT_NO_FATAL_FAILURE(answerQuestion(true));
  EXPECT_TRUE(Settle());
  EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
  EXPECT_EQ(game_.currentDungeon, kGalleryRoute);
  // The pending floor counts from 0 and start_floor below from 1, so the same puzzle is 2 here and
  // 3 there.
  EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, 2) << "the third puzzle's floor";
  EXPECT_EQ(game_.vars.GetVar(eGV::start_floor), 3);
  const std::vector<int32_t>& played = services_.sounds.played;
  // The start sound may come anywhere in the list, so other sounds played with the answer do not
  // matter.
  EXPECT_NE(std::find(played.begin(), played.end(), PazzleSelectMenu::kStartSound), played.end());
}

TEST_F(PazzleSelectMenuTest, WhatThePartyCarriesIsWarnedOfFirst) {
  struct Case {
    const char* what;
    int items;
    uint32_t money;
    uint32_t dwimble;
    const char* question;
  };
  // Each case carries one kind of thing only, which shows that any one of the three is enough for
  // the warning.
  for (const Case& c : {Case{"nothing", 0, 0, 0, "start?"}, Case{"an item", 1, 0, 0, "carrying"},
                        Case{"money", 0, 10, 0, "carrying"}, Case{"dwimble", 0, 0, 4, "carrying"}}) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.items; ++i) carry(i);
    game_.moneyCarried = c.money;
    game_.SetFuel(c.dwimble);
    Open(0);
    Tap(MenuOk);
    frame();
    EXPECT_EQ(question(), c.question);
    ASSERT_NO_FATAL_FAILURE(answerQuestion(false));
    Tap(MenuCancel);
    EXPECT_TRUE(Settle());
    ExpectNothingSetOut();
    // Money and dwimble are set anew in each case but items are only added, so the pack must be
    // emptied or the item would cause the later warnings.
    pack().ReleaseAll();
  }
}

TEST_F(PazzleSelectMenuTest, ARouteWithoutAPuzzleListClosesAtItsFirstUpdate) {
  struct Case {
    const char* what;
    int32_t route;
    bool withRoutes;
    const char* logged;
  };
  // The last case runs without a route table, so the missing file is reached without the table
  // check that stops route 9999.
  const Case cases[] = {
      {"a floor file without a list", 1, true, ""},
      {"a route outside the table", 9999, true, "route 9999 is not among the 4 routes"},
      {"a missing floor file", 40, false, "dungeon.spk[42/1] is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    withRoutes_ = c.withRoutes;
    LogCapture log;
    controller_.Open(eMenuType::PazzleSelectMenu, c.route);
    // Checked before any frame runs: the list is already empty after opening, and the first update
    // then acts on that.
    EXPECT_TRUE(Puzzles().GetEntries().empty());
    frame();
    EXPECT_EQ(Puzzles().GetState(), MenuState::Closing) << "closed at the first update";
    EXPECT_TRUE(Settle());
    if (*c.logged != '\0') {
      EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
    ExpectNothingSetOut();
  }
}

}  // namespace
}  // namespace orrin::test
