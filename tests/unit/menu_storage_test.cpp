// The storage's count dialogs and the storage menu: the dial's maximum and
// its refusals, moves that run out of room, the warehouse's 2560-entry
// limit seen from the menu, group stores and take-outs, browsing a
// container, marking while moving, selling, the material tab, what the tabs
// and sides allow in equip mode, and parameters from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/item/itemfactory.h"
#include "game/item/sukimaimpl.h"
#include "support/log_capture.h"
#include "support/storage_fill.h"
#include "support/storage_menu_fixture.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

// ---- the count dialogs ----

using CountTest = StorageMenuTest;

// A cursor key held for two updates after one without it: it acts once, on
// its first repeat.
void TurnDial(StorageCountInput& input, int key, MenuTestServices& services) {
  // The frame without a key makes the next one a fresh press, even when the same key was used just
  // before. Updates of zero seconds suffice, because here the key acts by the number of frames it
  // is held.
  services.keys.frame({});
  input.Update(0.0f);
  services.keys.frame({key});
  input.Update(0.0f);
  services.keys.frame({key});
  input.Update(0.0f);
}

// A key pressed after an update without it; the dialog's answer.
int32_t PressOnDial(StorageCountInput& input, int key, MenuTestServices& services) {
  services.keys.frame({});
  input.Update(0.0f);
  services.keys.frame({key});
  // Only this update's answer is handed on; the one from the release frame is dropped.
  return input.Update(0.0f);
}

// A turn changes one digit, wrapping between 0 and 9, and a value above the maximum then falls
// back to the maximum. The refusal sound comes when the dial reads the same after that as before.
TEST_F(CountTest, TheDialStopsAtTheMaximumAndRefusesATurnThatChangesNothing) {
  struct Case {
    const char* name;
    bool takeOut;
    int32_t stored, carried;
    int32_t maximum;
    std::vector<std::pair<int, int>> turns;  // (digit, delta) in order
    std::vector<int32_t> digits;             // units, tens after the turns
    int32_t lastSound;
  };
  // In the first case 5 are stored but only 99 - 97 = 2 fit, so turning the tens to 10 falls back
  // to 02. In the second the dial stands at 07, the tens make 17, and that falls back to 07: no
  // change, so it is refused. In the third the units wrap from 0 to 9 and fall back to 07, which
  // is a change. In the fourth the maximum is 150, but two digits end at 99.
  const Case cases[] = {
      {"5 stored, 97 carried: the tens give the maximum 2", true, 5, 97, 2, {{1, 1}}, {2, 0}, SoundCursor},
      {"7 carried: 07, and the tens again is 07", false, 0, 7, 7, {{0, 7}, {1, 1}}, {7, 0}, SoundMenuRefused},
      {"7 carried: down from 00 stops at 07", false, 0, 7, 7, {{0, -1}}, {7, 0}, SoundCursor},
      {"150 carried: the dial shows 99 at most", false, 0, 150, 150, {{1, -1}, {0, -1}}, {9, 9}, SoundCursor},
      {"nothing stored: every turn is refused", true, 0, 3, 0, {{0, 1}}, {0, 0}, SoundMenuRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemCountInput takeOut;
    MaterialCountInput store;
    // Both dialogs exist in every case, and the reference picks the one under test. One operand
    // needs the cast because the two classes are different types.
    StorageCountInput& input = c.takeOut ? static_cast<StorageCountInput&>(takeOut) : store;
    if (c.takeOut) {
      takeOut.Init(false, c.stored, c.carried);
    } else {
      store.Init(true, c.stored, c.carried);
    }
    EXPECT_EQ(input.GetMaximum(), c.maximum);
    // Drops whatever was played before the turns, so the last sound belongs to them.
    services_.sounds.played.clear();
    for (const auto& [digit, delta] : c.turns) {
      // There are two digits and the cursor wraps, so one press of left reaches the other digit
      // from either side. The fourth case depends on it, going from the tens back to the units.
      if (input.GetCursorDigit() != digit) TurnDial(input, MenuCursorLeft, services_);
      ASSERT_EQ(input.GetCursorDigit(), digit);
      for (int n = 0; n < std::abs(delta); ++n) TurnDial(input, delta > 0 ? MenuCursorUp : MenuCursorDown, services_);
    }
    EXPECT_EQ(std::vector<int32_t>(input.GetDigits().begin(), input.GetDigits().end()), c.digits);
    EXPECT_EQ(input.GetValue(), c.digits[0] + 10 * c.digits[1]);
    // ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(services_.sounds.played.empty());
    EXPECT_EQ(services_.sounds.played.back(), c.lastSound);
  }
}

TEST_F(CountTest, OkOnZeroIsRefusedAndEndsAndCancelEndsWithoutMoving) {
  StorageEntry* entry = storeStack(4);
  ItemCountInput input;
  // The dial is left at 00, so neither key below can have a count to move.
  input.Init(false, 4, 0);
  input.SetItem(entry->item, &player_);
  struct Step {
    int key;
    int32_t sound;
  };
  // The same dialog takes both keys although the first already made it answer kFinished. The two
  // endings differ only in their sound.
  for (const Step& step : {Step{MenuOk, SoundMenuRefused}, Step{MenuCancel, SoundCancel}}) {
    services_.sounds.played.clear();
    EXPECT_EQ(PressOnDial(input, step.key, services_), StorageCountInput::kFinished);
    EXPECT_EQ(services_.sounds.played, std::vector<int32_t>{step.sound});
  }
  EXPECT_EQ(entry->count, 4u);
  EXPECT_EQ(pack().Size(), 0);
}

// Sets the dial to the value (units first, then tens) and confirms.
int32_t ConfirmCount(StorageCountInput& input, int32_t value, MenuTestServices& services) {
  // The value must not exceed the dialog's maximum, or the dial would stop short of it. For 12
  // that is two turns on the units, one step left and one turn on the tens.
  for (int n = 0; n < value % 10; ++n) TurnDial(input, MenuCursorUp, services);
  TurnDial(input, MenuCursorLeft, services);
  for (int n = 0; n < value / 10; ++n) TurnDial(input, MenuCursorUp, services);
  // EXPECT rather than ASSERT: an ASSERT returns without a value, which a function returning
  // int32_t does not allow.
  EXPECT_EQ(input.GetValue(), value);
  return PressOnDial(input, MenuOk, services);
}

// The blocks give the dialogs counts under which the dial accepts more than there is room for, so
// the limit has to come from the move itself. They share one fixture, so later blocks clear what
// earlier ones left.
TEST_F(CountTest, AMoveStopsWhereTheRoomEnds) {
  {
    SCOPED_TRACE("taking out 3 with 2 places free moves 2");
    // Four places and two items carried leave room for two of the three asked for. The bag ends at
    // 4, and the stack goes from 5 to 3.
    route_.inventoryCapacity = 4;
    carry(1);
    carry(2);
    StorageEntry* entry = storeStack(5);
    ItemCountInput input;
    input.Init(false, 5, 0);
    input.SetItem(entry->item, &player_);
    EXPECT_EQ(ConfirmCount(input, 3, services_), StorageCountInput::kFinished);
    EXPECT_EQ(pack().Size(), 4);
    EXPECT_EQ(warehouse().GetEntries()[0].count, 3u);
  }
  {
    SCOPED_TRACE("a full carried stock takes no material");
    carried().Add(kMaterialType, 99);
    stored().Add(kMaterialType, 5);
    ItemCountInput input;
    // The dialog is told that nothing is carried although 99 are, so the dial allows 3. The move
    // checks the real stock, and both counts stay as they were.
    input.Init(true, 5, 0);
    input.SetItem(stored().Entries()[0].item.get(), &player_);
    ConfirmCount(input, 3, services_);
    EXPECT_EQ(carried().GetCount(kMaterialType), 99);
    EXPECT_EQ(stored().GetCount(kMaterialType), 5);
  }
  {
    SCOPED_TRACE("storing 5 with room for 2 stores 2 and leaves 3");
    carried().Clear();
    stored().Clear();
    carried().Add(kMaterialType, 5);
    // The storage holds up to 999 of a material, so 997 leaves room for 2 of the 5.
    stored().Add(kMaterialType, 997);
    MaterialCountInput input;
    input.Init(true, 997, 5);
    input.SetItem(carried().Entries()[0].item.get(), &player_);
    ConfirmCount(input, 5, services_);
    EXPECT_EQ(stored().GetCount(kMaterialType), 999);
    EXPECT_EQ(carried().GetCount(kMaterialType), 3);
  }
  {
    SCOPED_TRACE("taking a whole stack of 2 out moves both and stops");
    warehouse().Clear();
    pack().ReleaseAll();
    // Room enough for everything, so here it is the stack that runs out and not the bag.
    route_.inventoryCapacity = 20;
    StorageEntry* entry = storeStack(2);
    ItemCountInput input;
    input.Init(false, 2, 0);
    input.SetItem(entry->item, &player_);
    ConfirmCount(input, 2, services_);
    EXPECT_EQ(pack().Size(), 2);
    // An entry disappears when its last item leaves, so the pointer from storeStack must not be
    // read any more at this point.
    EXPECT_EQ(warehouse().GetEntryCount(), 0u);
  }
}

// What moves is the smallest of three numbers: what is asked, what the giver holds and what the
// receiver has room for.
TEST_F(CountTest, AMaterialMovesNoMoreThanTheGiverHoldsAndWithoutAGameStateNothingMoves) {
  const struct {
    const char* name;
    uint32_t carried, stored, asked;
    bool toStore;
    // In the third case 4 are asked, 6 are held and 99 - 98 = 1 fits, so 1 moves and leaves 99
    // carried and 5 stored.
    uint32_t moved, carriedAfter, storedAfter;
  } cases[] = {
      {"storing 5 of 3 carried stores 3", 3, 0, 5, true, 3, 0, 3},
      {"taking out 4 of 2 stored takes 2", 0, 2, 4, false, 2, 2, 0},
      {"taking out into 98 of 99 carried takes 1", 98, 6, 4, false, 1, 99, 5},
      {"nothing asked moves nothing", 3, 3, 0, true, 0, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    carried().Clear();
    stored().Clear();
    carried().Add(kMaterialType, c.carried);
    stored().Add(kMaterialType, c.stored);
    // A move of nothing still returns a count of 0. The empty optional is kept for the missing
    // game state below, so callers can tell the two apart.
    EXPECT_EQ(MoveMaterial(kMaterialType, c.asked, c.toStore), std::optional<uint32_t>{c.moved});
    EXPECT_EQ(carried().GetCount(kMaterialType), c.carriedAfter);
    EXPECT_EQ(stored().GetCount(kMaterialType), c.storedAfter);
  }
  LogCapture log;
  // Only an EXPECT stands between here and the line that puts the pointer back. A failing ASSERT
  // would leave the test with the game state still missing.
  GameServices::getInstance().gameData = nullptr;
  EXPECT_EQ(MoveMaterial(kMaterialType, 1, true), std::nullopt);
  GameServices::getInstance().gameData = &game_;
  EXPECT_EQ(log.count("Storage: no game state; material 3 stays where it is"), 1);
}

TEST_F(StorageMenuTest, OnTheMaterialTabWithoutAGameStateStoringIsRefusedWithoutTheStockFullNotice) {
  carried().Add(kMaterialType, 4);
  openStorage(StorageMenu::Carried);
  // One step to the left of the tab the menu opens on is the material tab.
  press({MenuTabLeft});
  ASSERT_EQ(menu().GetTab(), StorageMenu::kMaterialTab);
  services_.sounds.played.clear();
  // Taken away only for the action itself: the menu has opened normally, and the checks below read
  // the stocks with the state back in place.
  GameServices::getInstance().gameData = nullptr;
  runAction(ItemCommand::Store);
  GameServices::getInstance().gameData = &game_;
  // The notice would claim that the stock is full, which is not why nothing moved. The refusal is
  // heard but not explained.
  EXPECT_FALSE(controller_.GetDialog().IsShown());
  EXPECT_EQ(std::count(services_.sounds.played.begin(), services_.sounds.played.end(), SoundMenuRefused), 1);
  EXPECT_EQ(carried().GetCount(kMaterialType), 4);
}

// ---- the storage menu ----

TEST_F(StorageMenuTest, TheWarehouseTakesAnItemBelow2560EntriesAndAtTheLimitOnlyOntoAnEqualStack) {
  // Made once and used as the pattern for all three fills, so it is deleted only after the loop.
  IItemImpl* model = goods();
  struct Case {
    const char* name;
    size_t entries;
    bool stackable;  // an equal entry below 999 is there
    bool stored;
  };
  const Case cases[] = {
      {"2559 entries: appended", 2559, false, true},
      {"2560 entries, an equal stack: stacked", 2560, true, true},
      {"2560 entries, nothing equal: refused", 2560, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    warehouse().Clear();
    // The equal stack goes in before the fill and is included in the number of entries, so the
    // warehouse still ends up with 2560 and not 2561.
    if (c.stackable) storeStack(1);
    FillStorageWithDistinct(warehouse(), *model, c.entries);
    IItemImpl* item = carry();
    openStorage(StorageMenu::Carried);
    services_.sounds.played.clear();
    ASSERT_TRUE(runAction(ItemCommand::Store));
    EXPECT_EQ(pack().Size(), c.stored ? 0 : 1);
    // Only an appended item adds an entry: 2559 becomes 2560, while the stacked and the refused
    // item both leave 2560.
    EXPECT_EQ(warehouse().GetEntryCount(), c.entries + (c.stored && !c.stackable ? 1 : 0));
    EXPECT_EQ(controller_.GetDialog().IsShown(), !c.stored);
    const bool refused = std::count(services_.sounds.played.begin(), services_.sounds.played.end(), SoundMenuRefused) == 1;
    EXPECT_EQ(refused, !c.stored);
    if (!c.stored) {
      EXPECT_EQ(pack().Items()[0], item) << "the item stays carried";
    }
    // The refused case leaves a notice and an item behind, and a stored one neither. Both are
    // cleared either way before the next opening.
    controller_.CloseDialog();
    pack().ReleaseAll();
  }
  manager->DeleteItem(model, false);
}

TEST_F(StorageMenuTest, AGroupStoreThatFillsTheWarehouseStoresTheFirstAndTellsOnce) {
  IItemImpl* model = goods();
  model->mimicKind_ = -1;
  model->mimicParam_ = 1;
  // Two entries are left for three different items: the first makes 2559, the second 2560, and the
  // third finds no room.
  FillStorageWithDistinct(warehouse(), *model, 2558);
  manager->DeleteItem(model, false);
  IItemImpl* first = carry(1);
  IItemImpl* second = carry(2);
  IItemImpl* third = carry(3);
  openStorage(StorageMenu::Carried);
  // Items are stored in the order in which they were marked, so marking from the top decides which
  // one stays behind.
  for (int i = 0; i < 3; ++i) {
    menu().SetCursor(i);
    menu().ToggleMark(i);
  }
  ASSERT_EQ(menu().GetMarked(), (std::vector<IItemImpl*>{first, second, third}));
  services_.sounds.played.clear();
  ASSERT_TRUE(runAction(ItemCommand::Store));
  EXPECT_EQ(warehouse().GetEntryCount(), 2560u);
  EXPECT_EQ(pack().Items(), std::vector<IItemImpl*>{third});
  EXPECT_TRUE(controller_.GetDialog().IsShown());
  // One notice and one sound for the whole group, however it ended for the single items.
  EXPECT_EQ(std::count(services_.sounds.played.begin(), services_.sounds.played.end(), SoundMenuRefused), 1);
  // The marks go even though the third item was not stored, so the next action does not apply to
  // it by surprise.
  EXPECT_TRUE(menu().GetMarked().empty());
}

TEST_F(StorageMenuTest, TakingOneFromAStackLeavesTheRestAndAFullBagRefusesWithItsMessage) {
  StorageEntry* entry = storeStack(5);
  openStorage(StorageMenu::Warehouse);
  ASSERT_EQ(menu().GetEntryList().size(), 1u);
  // Nothing is marked, so the action applies to the row under the cursor and takes a single item
  // from its stack.
  ASSERT_TRUE(runAction(ItemCommand::Withdraw));
  EXPECT_EQ(entry->count, 4u);
  EXPECT_EQ(pack().Size(), 1);

  // One item is carried by now, so a capacity of 1 makes the bag exactly full.
  route_.inventoryCapacity = 1;
  services_.sounds.played.clear();
  ASSERT_TRUE(runAction(ItemCommand::Withdraw));
  // The stack must still hold 4: an item that does not fit is not taken off the stack.
  EXPECT_EQ(entry->count, 4u);
  EXPECT_TRUE(controller_.GetDialog().IsShown());
  EXPECT_EQ(std::count(services_.sounds.played.begin(), services_.sounds.played.end(), SoundMenuRefused), 1);
}

TEST_F(StorageMenuTest, AFullNoticeGoesWhenAnsweredByOkOrCancelAndTheListTakesTheKeysAgain) {
  for (const int answer : {MenuOk, MenuCancel}) {
    SCOPED_TRACE(answer == MenuOk ? "OK" : "cancel");
    warehouse().Clear();
    pack().ReleaseAll();
    storeStack(5);
    carry();
    // The one carried item fills the bag, so the withdrawal below is sure to bring up the notice.
    route_.inventoryCapacity = 1;
    openStorage(StorageMenu::Warehouse);
    ASSERT_TRUE(runAction(ItemCommand::Withdraw));
    ASSERT_TRUE(controller_.GetDialog().IsShown());
    press({answer});
    frame();
    EXPECT_FALSE(controller_.GetDialog().IsShown());
    EXPECT_EQ(controller_.GetCurrent(), &menu()) << "the notice goes, the menu stays";
    // This second cancel is meant for the list. If the notice still held the keys, the menu would
    // not close within the sixty frames.
    press({MenuCancel});
    bool closed = false;
    for (int f = 0; f < 60 && !closed; ++f) closed = frame();
    EXPECT_TRUE(closed) << "cancel on the list leaves the menu";
  }
}

// Taking out of a browsed container as a group stops when the bag is full and keeps what has moved
// so far. A group store into a full warehouse, by contrast, shows a notice.
TEST_F(StorageMenuTest, AGroupTakeOutFromABrowsedContainerKeepsWhatItTookWhenTheBagFills) {
  CSukimaImpl* satchel = bag(4);
  for (int i = 0; i < 3; ++i) {
    IItemImpl* inside = goods();
    inside->mimicKind_ = -1;
    inside->mimicParam_ = static_cast<int16_t>(10 + i);
    ASSERT_TRUE(satchel->Insert(inside));
  }
  ASSERT_NE(warehouse().Store(satchel), nullptr);
  // Two places for three marked items: two move to the bag and one stays in the container.
  route_.inventoryCapacity = 2;
  openStorage(StorageMenu::Warehouse);
  ASSERT_TRUE(runAction(ItemCommand::LookInside));
  ASSERT_EQ(menu().GetBrowsed(), satchel);
  ASSERT_EQ(menu().GetItemList().size(), 3u);
  for (int i = 0; i < 3; ++i) menu().ToggleMark(i);
  services_.sounds.played.clear();
  ASSERT_TRUE(runAction(ItemCommand::Withdraw));
  EXPECT_EQ(pack().Size(), 2);
  EXPECT_EQ(satchel->GetCount(), 1);
  EXPECT_FALSE(controller_.GetDialog().IsShown()) << "what was taken is kept, with no message";

  // Cancel leaves the container for the warehouse list, and then hands back.
  press({MenuCancel});
  // The first cancel leads one level up, from the container to the warehouse list, where the
  // container is the one entry.
  EXPECT_EQ(menu().GetBrowsed(), nullptr);
  EXPECT_EQ(menu().GetEntryList().size(), 1u);
  // A frame without the key comes between, so the second cancel is a new press and not the first
  // one still held.
  frame();
  frame({MenuCancel});
  EXPECT_NE(controller_.GetCurrent(), &menu()) << "HandBack closes the menus";
}

TEST_F(StorageMenuTest, HoldingFunctionTwoWhileMovingMarksEveryRowPassedButNotOnTheMaterialTabOrInEquipMode) {
  for (int i = 0; i < 4; ++i) carry(i);
  carried().Add(kMaterialType, 3);
  carried().Add(kOtherMaterialType, 3);
  openStorage(StorageMenu::Carried);
  // Function 2 pressed marks the row it is on; held, each row reached.
  frame();
  frame({MenuFunction2});
  // The first frame of a step releases the cursor key while function 2 stays down, and the next
  // two move the cursor one row. Two steps reach row 2, marking rows 1 and 2 on arrival.
  for (int step = 0; step < 2; ++step) {
    frame({MenuFunction2});
    frame({MenuFunction2, MenuCursorDown});
    frame({MenuFunction2, MenuCursorDown});
  }
  EXPECT_EQ(menu().GetCursor(), 2u);
  EXPECT_EQ(menu().GetMarked(), (std::vector<IItemImpl*>{pack().Items()[0], pack().Items()[1], pack().Items()[2]}));
  // The list has one place per row: the position of its mark counted from 0, or -1 for none.
  EXPECT_EQ(menu().GetMarkOrder(), (std::vector<int32_t>{0, 1, 2, -1}));
  // Moving back up over marked rows unmarks them.
  frame({MenuFunction2});
  frame({MenuFunction2, MenuCursorUp});
  frame({MenuFunction2, MenuCursorUp});
  // Arriving at row 1 again removes its mark, and the later marks close up: row 2 goes from
  // position 2 to 1.
  EXPECT_EQ(menu().GetMarkOrder(), (std::vector<int32_t>{0, -1, 1, -1}));

  menu().ClearMarks();
  for (int i = 0; i < 10; ++i) press({MenuTabRight});
  ASSERT_EQ(menu().GetTab(), StorageMenu::kMaterialTab);
  // Both keys go down together, a move and a mark at once, and still nothing is marked.
  press({MenuCursorDown, MenuFunction2});
  EXPECT_TRUE(menu().GetMarked().empty()) << "the material tab";

  controller_.Switch(MenuCode::CloseAll, 0);
  // The context is set again after closing and before the equip mode, in the order that the other
  // equip tests use too.
  menu().SetContext(&player_);
  IItemImpl* sword = make(eItemCategory::Weapon, 1);
  ASSERT_NE(pack().Append(sword), nullptr);
  menu().SetEquipMode(1, nullptr, &game_.GetOrAddCharacterEquipment(12));
  openStorage(StorageMenu::Carried);
  // The four goods are still in the bag, but equip mode lists only what fits the slot.
  ASSERT_EQ(menu().GetItemList(), std::vector<IItemImpl*>{sword});
  press({MenuFunction2});
  EXPECT_TRUE(menu().GetMarked().empty()) << "equip mode";
}

TEST_F(StorageMenuTest, TabsStayWhileBrowsingAndInEquipModeButTheSideChanges) {
  CSukimaImpl* satchel = bag(2);
  ASSERT_NE(pack().Append(satchel), nullptr);
  openStorage(StorageMenu::Carried);
  ASSERT_TRUE(runAction(ItemCommand::LookInside));
  press({MenuTabRight});
  // Outside a container this key changes the side, as the last lines of this test show.
  press({MenuFunction1});
  EXPECT_EQ(menu().GetTab(), 0) << "browsing";
  EXPECT_EQ(menu().GetSide(), StorageMenu::Carried) << "browsing";

  controller_.Switch(MenuCode::CloseAll, 0);
  menu().SetContext(&player_);
  menu().SetEquipMode(2, nullptr, &game_.GetOrAddCharacterEquipment(12));
  openStorage(StorageMenu::Carried);
  // The tab is read after opening, because the menu may start equip mode on a tab other than the
  // first.
  const uint8_t tab = menu().GetTab();
  press({MenuTabRight});
  EXPECT_EQ(menu().GetTab(), tab) << "equip mode";
  press({MenuFunction1});
  EXPECT_EQ(menu().GetSide(), StorageMenu::Warehouse) << "the side changes in equip mode";
}

TEST_F(StorageMenuTest, SellingSkipsEquippedItemsAndStopsAtTheMoneyLimit) {
  IItemImpl* worn = carry(1);
  // Set directly on the item; no equipment slot takes part in this test.
  worn->flags_ |= ItemStateFlags::Equipped;
  IItemImpl* plain = carry(2);
  openStorage(StorageMenu::kSellCarried);
  ASSERT_EQ(menu().GetItemList(), (std::vector<IItemImpl*>{worn, plain}));
  menu().SetCursor(0);
  EXPECT_FALSE(menu().BuildActions()) << "an equipped item alone offers no sale";

  // The worn item is marked along with the other, so the sale has to skip it inside the group and
  // not stop there.
  menu().ToggleMark(0);
  menu().ToggleMark(1);
  const int price = plain->GetSellPrice();
  ASSERT_GT(price, 0);
  // Starts one coin past what still fits. With a price of 10 that is the limit less 9, so the sale
  // would end at the limit plus 1, and that one coin is lost. The check above keeps the price from
  // being 0, which would start beyond the limit.
  game_.moneyCarried = StorageMenu::kMoneyLimit - static_cast<uint32_t>(price) + 1;
  services_.sounds.played.clear();
  ASSERT_TRUE(runAction(ItemCommand::Sell));
  EXPECT_EQ(pack().Items(), std::vector<IItemImpl*>{worn}) << "the group sale skips what is worn";
  EXPECT_EQ(game_.moneyCarried, StorageMenu::kMoneyLimit) << "the excess is lost";
  EXPECT_EQ(std::count(services_.sounds.played.begin(), services_.sounds.played.end(), StorageMenu::kSaleSound), 1);
}

TEST_F(StorageMenuTest, OnTheMaterialTabStoreAndTakeOutMoveOneUnitAndTheCountsTheChosenNumber) {
  carried().Add(kMaterialType, 10);
  openStorage(StorageMenu::Carried);
  press({MenuTabLeft});
  ASSERT_EQ(menu().GetTab(), StorageMenu::kMaterialTab);
  // Without a count one unit moves, so 10 carried become 9 and 1 stored.
  ASSERT_TRUE(runAction(ItemCommand::Store));
  EXPECT_EQ(carried().GetCount(kMaterialType), 9);
  EXPECT_EQ(stored().GetCount(kMaterialType), 1);

  ASSERT_TRUE(runAction(ItemCommand::StoreCount));
  ASSERT_TRUE(menu().IsMaterialInputActive());
  // Nine are carried and the storage has room for far more, so the carried number is the maximum.
  EXPECT_EQ(menu().GetMaterialInput().GetMaximum(), 9);
  dialThroughMenu(4);
  EXPECT_FALSE(menu().IsMaterialInputActive());
  EXPECT_EQ(carried().GetCount(kMaterialType), 5);
  EXPECT_EQ(stored().GetCount(kMaterialType), 5);

  // Changing the side keeps the material tab, so the actions below work on the stored materials.
  press({MenuFunction1});
  ASSERT_EQ(menu().GetSide(), StorageMenu::Warehouse);
  ASSERT_EQ(menu().GetTab(), StorageMenu::kMaterialTab);
  ASSERT_TRUE(runAction(ItemCommand::Withdraw));
  EXPECT_EQ(stored().GetCount(kMaterialType), 4);
  ASSERT_TRUE(runAction(ItemCommand::TakeOutCount));
  ASSERT_TRUE(menu().IsCountInputActive());
  // The limit is now the 4 left in the storage, as 6 carried leave plenty of room below 99. Taking
  // out uses the count dialog, while storing used the material dialog. At the end 1 and 9 still
  // add up to the 10 from the start.
  EXPECT_EQ(menu().GetCountInput().GetMaximum(), 4);
  dialThroughMenu(3);
  EXPECT_FALSE(menu().IsCountInputActive());
  EXPECT_EQ(stored().GetCount(kMaterialType), 1);
  EXPECT_EQ(carried().GetCount(kMaterialType), 9);
}

// Equipping is an exchange with the warehouse: the new item leaves its entry, the old one goes in,
// and taking off sends the worn one back the same way.
TEST_F(StorageMenuTest, EquipModeListsWhatFitsTheSlotAndPutsOnOrTakesOffThroughTheWarehouse) {
  CharacterEquipment& kept = game_.GetOrAddCharacterEquipment(12);
  kept.items[0] = CreateInitializedItem(static_cast<int>(eItemCategory::Weapon), 1);
  ASSERT_NE(kept.items[0], nullptr);
  // A plain pointer used to compare the list before the exchange. After it the slot holds another
  // item, so this pointer is not read again.
  IItemImpl* worn = kept.items[0].get();
  IItemImpl* spare = make(eItemCategory::Weapon, 2);
  ASSERT_NE(warehouse().Store(spare), nullptr);
  // Does not fit the weapon slot, so it must stay out of the list although it is stored.
  ASSERT_NE(warehouse().Store(make(eItemCategory::Shield, 1)), nullptr);

  // Slot numbers start at 1 here: slot 1 is items[0].
  menu().SetEquipMode(1, nullptr, &kept);
  openStorage(StorageMenu::Warehouse);
  ASSERT_EQ(menu().GetItemList(), (std::vector<IItemImpl*>{worn, spare})) << "the worn one, then what fits";
  // The cursor is on the worn item, so taking it off is the only thing offered.
  ASSERT_TRUE(menu().BuildActions());
  EXPECT_EQ(menu().GetActions(), std::vector<ItemCommand>{ItemCommand::TakeOff});
  menu().SetCursor(1);
  ASSERT_TRUE(runAction(ItemCommand::Equip));
  ASSERT_NE(kept.items[0], nullptr);
  EXPECT_EQ(kept.items[0]->type_, 2) << "a copy of the spare is worn";
  // Still two entries, but not the same two: the old weapon has replaced the spare beside the
  // shield.
  ASSERT_EQ(warehouse().GetEntryCount(), 2u);
  EXPECT_EQ(warehouse().CountEntries(static_cast<int>(eItemCategory::Weapon), 1), 1) << "the old one went in";
  EXPECT_EQ(warehouse().CountEntries(static_cast<int>(eItemCategory::Weapon), 2), 0) << "the spare left";
  EXPECT_NE(controller_.GetCurrent(), &menu()) << "equipping ends the menus";

  // Lets the closing finish before the context and the equip mode are set for a second visit.
  for (int i = 0; i < 10; ++i) frame();
  menu().SetContext(&player_);
  menu().SetEquipMode(1, nullptr, &kept);
  openStorage(StorageMenu::Warehouse);
  ASSERT_TRUE(runAction(ItemCommand::TakeOff));
  EXPECT_EQ(kept.items[0], nullptr);
  EXPECT_EQ(warehouse().CountEntries(static_cast<int>(eItemCategory::Weapon), 2), 1);
}

TEST_F(StorageMenuTest, AParameterOutsideTheSidesOpensWhatIsCarriedWithoutSellingAndSaysSo) {
  carry(1);
  struct Case {
    int32_t parameter;
    uint8_t side;
    bool sell;
    bool logged;
  };
  // 0 and 1 choose the side, and 2 and 3 choose the same sides for selling. For 7 and -1 the menu
  // falls back to the carried side without selling, so a wrong number cannot start a sale.
  const Case cases[] = {{0, 0, false, false}, {1, 1, false, false}, {2, 0, true, false},
                        {3, 1, true, false},  {7, 0, false, true},  {-1, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    // A new capture for each parameter, so the expected number of log lines is 0 or 1 and does not
    // add up over the cases.
    LogCapture log;
    openStorage(c.parameter);
    EXPECT_EQ(menu().GetSide(), c.side);
    EXPECT_EQ(menu().IsSellMode(), c.sell);
    EXPECT_EQ(log.count("is not a side"), c.logged ? 1 : 0) << log.text();
    controller_.Switch(MenuCode::CloseAll, 0);
  }
}

}  // namespace
}  // namespace orrin::test
