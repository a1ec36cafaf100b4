// The storage screen's drawing on the null device (row bands, the scroll
// bar's thumb, nothing under a dialog, the selected tab's pulse) and the
// storage counter's four services inside the menu controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/menu/dialogwindow.h"
#include "game/ui/commonselectroot.h"
#include "support/storage_fill.h"
#include "support/storage_menu_fixture.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

// Draws the menu by itself into a recording device and recognises its parts by where they are
// placed.
class StorageScreenTest : public StorageMenuTest {
 protected:
  // The fills of one drawing of the open menu.
  std::vector<RecordingSpriteDraw::Call> drawFills() {
    // Both recordings are emptied first, so what remains belongs to this one drawing. The caller
    // gets a copy, which a later drawing does not change.
    services_.sprites.fills.clear();
    services_.sprites.calls.clear();
    menu().Draw();
    return services_.sprites.fills;
  }
  static int countBands(const std::vector<RecordingSpriteDraw::Call>& fills) {
    return static_cast<int>(std::count_if(fills.begin(), fills.end(), [](const RecordingSpriteDraw::Call& c) {
      // A band is known by its left and right edges alone. The exact comparison works because both
      // are whole numbers that a float holds exactly, but moving the list in the layout would make
      // the count drop to 0.
      return c.destination.left == 0.0f && c.destination.right == 539.0f;
    }));
  }
  // The thumb's middle piece: its length, -1 without a scroll bar.
  float thumbLength() {
    // Called for its side effect: it refreshes the calls searched below.
    drawFills();
    for (const RecordingSpriteDraw::Call& c : services_.sprites.calls) {
      if (c.destination.left == 541.0f && c.destination.top == 95.0f) return c.destination.bottom - c.destination.top;
    }
    // A drawn piece has no negative length, so -1 cannot be mistaken for one.
    return -1.0f;
  }
};

TEST_F(StorageScreenTest, TenBandsAreDrawnWhateverTheRowsAndTheThumbShowsOnlyPastTen) {
  struct Case {
    int items;
    float thumb;
  };
  // Ten rows fill the list exactly and need no scroll bar; the eleventh is the first that does.
  const Case cases[] = {{3, -1.0f}, {10, -1.0f}, {11, 537.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    warehouse().Clear();
    // The model serves only as a pattern for the fill. It can be deleted before the storage is
    // opened, and the rows are still there.
    IItemImpl* model = goods();
    FillStorageWithDistinct(warehouse(), *model, static_cast<size_t>(c.items));
    manager->DeleteItem(model, false);
    openStorage(StorageMenu::Warehouse);
    ASSERT_EQ(menu().GetRowCount(), static_cast<size_t>(c.items));
    EXPECT_EQ(countBands(drawFills()), StorageMenu::kVisibleRows);
    EXPECT_EQ(thumbLength(), c.thumb);
    // Closes the menu so that the next count is read by a fresh opening.
    controller_.Switch(MenuCode::CloseAll, 0);
  }
}

TEST_F(StorageScreenTest, NothingIsDrawnWhileTheControllersDialogIsShown) {
  storeStack(1);
  openStorage(StorageMenu::Warehouse);
  // Shows that the same menu does draw without a dialog, so the empty recordings below are due to
  // the dialog.
  EXPECT_FALSE(drawFills().empty());
  controller_.ShowDialog("stock full", DialogWindow::Ok, true, false, false, false);
  // Just the storage menu is drawn here, so the dialog's own window cannot get into the
  // recordings.
  EXPECT_TRUE(drawFills().empty());
  EXPECT_TRUE(services_.sprites.calls.empty());
}

TEST_F(StorageScreenTest, TheSelectedTabPulsesEveryEightTenthsAndRestartsOnASwitch) {
  openStorage(StorageMenu::Carried);
  // A quarter of the way in, half way (the smallest scale), a whole period.
  const float toQuarter = 0.2f - menu().GetBlinkPhase();
  // Opening has already used up part of the period, so the step covers just what is missing to 0.2
  // seconds, a quarter of 0.8.
  controller_.Update(toQuarter);
  // With t as the part of the period gone by, the scale is 1.5 - 9.6 * t² * (1 - t)². A quarter in
  // gives 1.1625. At one half the product is 1/16, so 0.6 comes off and 0.9 is left. At either end
  // nothing comes off.
  EXPECT_NEAR(menu().TabPulse(), 1.5f - 9.6f * 0.25f * 0.25f * 0.75f * 0.75f, 1e-4f);
  controller_.Update(0.2f);
  EXPECT_NEAR(menu().TabPulse(), 0.9f, 1e-4f);
  controller_.Update(0.4f);
  EXPECT_NEAR(menu().TabPulse(), 1.5f, 1e-4f);
  // Moves well into the period first, so that a phase below 0.05 afterwards can only come from a
  // restart.
  controller_.Update(0.3f);
  press({MenuTabRight});
  ASSERT_EQ(menu().GetTab(), 1);
  EXPECT_LT(menu().GetBlinkPhase(), 0.05f) << "the switch starts the pulse again";
  // The tolerance is wider than above because the frames of the key press have already moved the
  // new pulse on a little.
  EXPECT_NEAR(menu().TabPulse(), 1.5f, 0.02f);
}

// ---- the counter ----

class StorageCounterTest : public StorageMenuTest {
 protected:
  void openCounter() {
    // Two frames pass before the first key, so a key pressed next counts as new.
    controller_.Open(eMenuType::StorageService, 0);
    frame();
    frame();
  }
  // Moves the counter's cursor to the choice and confirms it, then lets the
  // confirmation play out.
  void choose(int choice) {
    while (counter().GetChoices().GetCursor() != choice) press({MenuCursorDown});
    // The loop above reads the cursor back after every press instead of counting steps. It would
    // not end for a number that the cursor cannot reach.
    press({MenuOk});
    for (int i = 0; i < 60; ++i) frame();
  }
  // Answers the counter's own dialog: Yes or the cursor's No.
  bool answer(bool yes) {
    // The question starts on No, so one step up reaches Yes. With false just ok is pressed, which
    // also answers a plain message.
    if (yes) press({MenuCursorUp});
    press({MenuOk});
    // True means that the whole controller closed within thirty frames, not merely that the dialog
    // went away.
    bool closed = false;
    for (int i = 0; i < 30 && !closed; ++i) closed = frame();
    return closed;
  }
};

TEST_F(StorageCounterTest, StoreAndTakeOutHandOverToTheStorageMenusSides) {
  // The side is passed to choose() as it is, which works because the counter's first two choices
  // have the same numbers as the storage menu's sides.
  for (int side : {StorageMenu::Carried, StorageMenu::Warehouse}) {
    SCOPED_TRACE(side);
    openCounter();
    choose(side);
    EXPECT_EQ(controller_.GetCurrent(), &menu());
    EXPECT_EQ(menu().GetSide(), side);
    frame();
    frame({MenuCancel});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(controller_.GetCurrent(), nullptr) << "the storage menu's cancel closes everything";
  }
}

TEST_F(StorageCounterTest, NoToTheStoreEverythingQuestionStoresNothingAndCloses) {
  carry(1);
  openCounter();
  choose(CStorageServiceMenu::StoreAll);
  ASSERT_EQ(counter().GetStage(), CStorageServiceMenu::ConfirmingStoreAll);
  ASSERT_TRUE(counter().GetDialog().IsShown());
  EXPECT_TRUE(answer(false));
  EXPECT_EQ(pack().Size(), 1);
  EXPECT_EQ(warehouse().GetEntryCount(), 0u);
}

TEST_F(StorageCounterTest, StoringEverythingIntoAFullWarehouseStoresOnlyWhatStacksAndStillTells) {
  // Stored before the fill, so this stack is entry 0 and counts towards the maximum. The fill then
  // leaves no free entry.
  storeStack(1);
  IItemImpl* model = goods();
  FillStorageWithDistinct(warehouse(), *model, StorageItemManager::kMaxEntries);
  manager->DeleteItem(model, false);
  carry();
  // Nothing in the warehouse equals this item, so it would need an entry of its own. The plain
  // ones before and after it show that a refused item does not stop the rest.
  IItemImpl* odd = carry(7);
  carry();
  carried().Add(kMaterialType, 4);
  openCounter();
  choose(CStorageServiceMenu::StoreAll);
  // Yes is given by hand because answer() would run frames until everything closed, and the
  // message has to be looked at first.
  press({MenuCursorUp});
  press({MenuOk});
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(pack().Items(), std::vector<IItemImpl*>{odd}) << "the two that stack went, the odd one stays";
  // One was there already and the two plain items joined it.
  EXPECT_EQ(warehouse().GetEntries()[0].count, 3u);
  EXPECT_EQ(stored().GetCount(kMaterialType), 4) << "the materials went too";
  EXPECT_EQ(counter().GetStage(), CStorageServiceMenu::Closing);
  EXPECT_TRUE(counter().GetDialog().IsShown()) << "the message is shown all the same";
  EXPECT_TRUE(answer(false));
}

TEST_F(StorageCounterTest, TakingEveryMaterialOutWithAFullPouchMovesNothingAndStillTells) {
  carried().Add(kMaterialType, 99);
  stored().Add(kMaterialType, 10);
  stored().Add(kOtherMaterialType, 10);
  openCounter();
  // No question comes first: the materials have moved by the time choose() returns.
  choose(CStorageServiceMenu::TakeOutMaterials);
  EXPECT_EQ(carried().GetCount(kMaterialType), 99);
  // The limit of 99 holds for each material type separately. The full type stays at 10 in the
  // storage while the other moves completely.
  EXPECT_EQ(stored().GetCount(kMaterialType), 10);
  EXPECT_EQ(carried().GetCount(kOtherMaterialType), 10) << "what fits moves";
  EXPECT_TRUE(counter().GetDialog().IsShown());
  EXPECT_TRUE(answer(false));
}

TEST_F(StorageCounterTest, KeysWaitWhileTheConfirmedChoicePlaysOut) {
  openCounter();
  press({MenuCursorDown});
  press({MenuOk});
  // The choice is decided but not yet carried out. The keys below fall into this gap, where a
  // cancel could otherwise undo it or the cursor could leave it.
  ASSERT_TRUE(counter().GetChoices().IsDecided());
  services_.sounds.played.clear();
  press({MenuCursorDown});
  press({MenuCancel});
  EXPECT_TRUE(services_.sounds.played.empty());
  EXPECT_EQ(counter().GetChoices().GetCursor(), CStorageServiceMenu::TakeOut);
  EXPECT_EQ(controller_.GetCurrent(), &counter());
  // Long enough for the confirmation to play out and the storage menu to take over.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(controller_.GetCurrent(), &menu()) << "the choice made before is carried out";
  EXPECT_EQ(menu().GetSide(), StorageMenu::Warehouse);
}

}  // namespace
}  // namespace orrin::test
