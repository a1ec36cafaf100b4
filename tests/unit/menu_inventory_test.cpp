// The inventory menu's list on the null device: the cursor and the top row
// on a long list, paging at both ends, wrapping, cursor memory, nested steps
// kept across a close and resumed (by their items' handles: an item made in
// an ended one's place is not taken for it), the resume after a floor change
// in a visit, the tab lists' sort, marks and the bag they go into, the
// contents view switch, an empty list, materials, and opening modes that do
// not exist (directly and through the controller).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/inventorymenu.h"
#include "game/save/gamesetting.h"
#include "support/floor_play.h"
#include "support/log_capture.h"
#include "support/menu_services.h"
#include "support/sukima_fixture.h"

namespace orrin::test {
namespace {

using Mode = CInventoryMenu::Mode;
using namespace Orrin::UI;

// A list entry with a name and sort order of its own.
class ListItem final : public IItemImpl {
 public:
  ListItem(eItemCategory category, std::string name, unsigned order) : name_(std::move(name)), order_(order) {
    category_ = static_cast<int8_t>(category);
    type_ = 0;
  }
  const char* GetNameText() const override { return name_.c_str(); }
  unsigned GetSortOrder() const override { return order_; }

 private:
  std::string name_;
  unsigned order_;
};

class InventoryMenuTest : public SukimaTest {
 protected:
  void SetUp() override {
    SukimaTest::SetUp();
    services_.install();
    GameServices::getInstance().setting = &setting_;
    route_.inventoryCapacity = RouteDesc::kMaxInventory;
    ItemServices::getInstance().currentRoute = [this] { return &route_; };
    menu_.SetContext(&player_);
  }
  void TearDown() override {
    // The bag lets go before the item manager deletes what it made.
    player_.inventory_->ReleaseAll();
    player_.equipment_ = {};
    services_.remove();
    SukimaTest::TearDown();
  }

  // A test-owned item appended to the player's bag.
  ListItem* add(eItemCategory category, const std::string& name, unsigned order = 0, uint16_t flags = 0) {
    owned_.push_back(std::make_unique<ListItem>(category, name, order));
    ListItem* item = owned_.back().get();
    item->flags_ = flags;
    EXPECT_NE(player_.inventory_->Append(item), nullptr) << name;
    return item;
  }
  // n drugs named "d00", "d01" ...
  void addDrugs(int n) {
    for (int i = 0; i < n; ++i) add(eItemCategory::Drug, "d" + std::to_string(100 + i).substr(1), 0);
  }
  CSukimaImpl* addBag(int capacity, int type = kNormal) {
    CSukimaImpl* made = bag(capacity, type);
    EXPECT_NE(player_.inventory_->Append(made), nullptr);
    return made;
  }
  // The keys pressed after a frame with none, and held one more frame (a
  // cursor key acts on its first repeat, the frame after the press); the
  // first answer that is not Stay.
  int32_t press(const std::set<int>& held) {
    keys_.frame({});
    menu_.Update(0.0f);
    int32_t code = MenuCode::Stay;
    for (int frame = 0; frame < 2 && code == MenuCode::Stay; ++frame) {
      keys_.frame(held);
      code = menu_.Update(1.0f / 60.0f);
    }
    return code;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const IItemImpl* item : menu_.GetList()) out.push_back(item->GetName());
    return out;
  }
  void openFresh(Mode mode = Mode::Inventory) {
    menu_.Open(static_cast<int32_t>(mode));
    menu_.StepFade(1.0f);
  }

  MenuTestServices services_;
  ScriptedMenuKeys& keys_ = services_.keys;
  RecordingSoundPlayer& sounds_ = services_.sounds;
  GameSetting setting_;
  RouteDesc route_;
  CActor player_;
  std::vector<std::unique_ptr<ListItem>> owned_;
  CInventoryMenu menu_{nullptr};
};

TEST_F(InventoryMenuTest, TheTopRowFollowsTheCursorOnALongListAndWrapsAtBothEnds) {
  addDrugs(25);
  openFresh();
  ASSERT_EQ(menu_.GetList().size(), 25u);
  struct Step {
    const char* name;
    int32_t to;
    uint32_t cursor;
    uint32_t top;
  };
  // Each step starts where the one before ended.
  const Step steps[] = {
      {"within the first page", 9, 9, 0},
      {"one below the page", 10, 10, 1},
      {"far down", 20, 20, 11},
      {"up inside the page", 15, 15, 11},
      {"above the page", 3, 3, 3},
      {"before the first: the last", -1, 24, 15},
      {"past the last: the first", 25, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    menu_.SetCursor(s.to);
    EXPECT_EQ(menu_.GetCursor(), s.cursor);
    EXPECT_EQ(menu_.GetTop(), s.top);
    EXPECT_EQ(menu_.GetDescriptionPanel().GetItem(), menu_.GetList()[s.cursor]);
  }
  // The keys wrap the same way: up from the first entry selects the last,
  // the top row then shows the last page.
  sounds_.played.clear();
  EXPECT_EQ(press({MenuCursorUp}), MenuCode::Stay);
  EXPECT_EQ(menu_.GetCursor(), 24u);
  EXPECT_EQ(menu_.GetTop(), 15u);
  press({MenuCursorDown});
  EXPECT_EQ(menu_.GetCursor(), 0u);
  EXPECT_EQ(menu_.GetTop(), 0u);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor, SoundCursor}));
}

TEST_F(InventoryMenuTest, PagingStopsOnTheLastItemAfterTheLastPageAndOnTheFirstBeforeTheFirst) {
  struct Case {
    const char* name;
    int count;
    uint32_t cursor, top;
    int32_t delta;
    uint32_t wantCursor, wantTop;
  };
  const Case cases[] = {
      {"down a whole page", 25, 3, 0, 10, 13, 10},
      {"down onto the last page", 25, 12, 10, 10, 17, 15},
      {"down from the last page", 25, 18, 15, 10, 24, 15},
      {"up a whole page", 25, 17, 15, -10, 7, 5},
      {"up onto the first page", 25, 9, 5, -10, 4, 0},
      {"up from the first page", 25, 6, 0, -10, 0, 0},
      {"down on a short list", 6, 2, 0, 10, 5, 0},
      {"up on a short list", 6, 4, 0, -10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player_.inventory_->ReleaseAll();
    addDrugs(c.count);
    openFresh();
    // Land on the case's place: the top row's last visible entry first, then the cursor.
    menu_.SetCursor(std::min(static_cast<int32_t>(c.top) + 9, c.count - 1));
    menu_.SetCursor(static_cast<int32_t>(c.cursor));
    ASSERT_EQ(menu_.GetTop(), c.top);
    menu_.ScrollPage(c.delta);
    EXPECT_EQ(menu_.GetCursor(), c.wantCursor);
    EXPECT_EQ(menu_.GetTop(), c.wantTop);
  }
  // The keys page too.
  player_.inventory_->ReleaseAll();
  addDrugs(25);
  openFresh();
  press({MenuCursorRight});
  press({MenuCursorRight});
  EXPECT_EQ(menu_.GetCursor(), 15u);
  press({MenuCursorRight});
  EXPECT_EQ(menu_.GetCursor(), 24u);
  press({MenuCursorLeft});
  EXPECT_EQ(menu_.GetCursor(), 14u);
  EXPECT_EQ(menu_.GetTop(), 5u);
}

TEST_F(InventoryMenuTest, CursorMemoryBringsBackTabCursorAndTopRowOnlyWhileOn) {
  addDrugs(18);
  for (int i = 0; i < 4; ++i) add(eItemCategory::Food, "f" + std::to_string(i));
  for (const bool memory : {true, false}) {
    SCOPED_TRACE(memory ? "memory on" : "memory off");
    setting_.menuKeepCursor = memory ? 1 : 0;
    openFresh();
    EXPECT_EQ(menu_.GetTab(), 0);
    EXPECT_EQ(menu_.GetCursor(), 0u);
    // Tab 0 at entry 16, then the food tab at its third entry.
    menu_.SetCursor(16);
    ASSERT_EQ(menu_.GetTop(), 7u);
    for (int i = 0; i < 7; ++i) press({MenuTabRight});
    ASSERT_EQ(menu_.GetTab(), 7);
    ASSERT_EQ(names(), (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
    press({MenuCursorDown});
    press({MenuCursorDown});
    // Back on tab 0 the cursor is where it was only with the memory.
    for (int i = 0; i < 7; ++i) press({MenuTabLeft});
    EXPECT_EQ(menu_.GetCursor(), memory ? 16u : 0u);
    EXPECT_EQ(menu_.GetTop(), memory ? 7u : 0u);
    for (int i = 0; i < 7; ++i) press({MenuTabRight});
    EXPECT_EQ(menu_.GetCursor(), memory ? 2u : 0u);
    menu_.Close();
    menu_.StepFade(1.0f);
    EXPECT_TRUE(menu_.GetList().empty()) << "the list goes once faded out";
    openFresh();
    EXPECT_EQ(menu_.GetTab(), memory ? 7 : 0);
    EXPECT_EQ(menu_.GetCursor(), memory ? 2u : 0u);
    menu_.Close();
    menu_.StepFade(1.0f);
  }
}

TEST_F(InventoryMenuTest, AStepLeftOpenIsKeptAcrossACloseAndResumedOnTheListWhereItBegan) {
  addDrugs(12);
  ListItem* card = add(eItemCategory::Card, "card", 0);
  CSukimaImpl* satchel = addBag(4);
  ASSERT_TRUE(satchel->Insert(goods()));
  openFresh();
  // The card is picked on its page; using it on an item lists everything else.
  menu_.SetCursor(12);
  const uint32_t top = menu_.GetTop();
  menu_.PushState(ItemCommand::Use, Mode::Inventory);
  ASSERT_EQ(menu_.GetStates().size(), 1u);
  EXPECT_EQ(std::count(menu_.GetList().begin(), menu_.GetList().end(), card), 0) << "the used item is not a target";
  // A second step inside the bag, then the menu closes as after an action.
  menu_.SetCursor(12);
  ASSERT_EQ(menu_.GetSelectedEntry(), satchel);
  menu_.PushState(ItemCommand::LookInside, Mode::ContainerInside);
  ASSERT_EQ(menu_.GetMode(), Mode::ContainerInside);
  ASSERT_EQ(menu_.GetList().size(), 1u);
  menu_.Close();
  menu_.StepFade(1.0f);
  EXPECT_EQ(menu_.GetStates().size(), 2u) << "closing keeps the steps";

  menu_.Open(static_cast<int32_t>(Mode::Resume));
  EXPECT_EQ(menu_.GetMode(), Mode::Inventory);
  EXPECT_TRUE(menu_.GetStates().empty());
  EXPECT_EQ(menu_.GetSelectedEntry(), card);
  EXPECT_EQ(menu_.GetTop(), top);
  EXPECT_EQ(menu_.GetFlags() & (CInventoryMenu::kMarkedFlag | CInventoryMenu::kRequestFlag), 0);

  // Any other opening starts afresh.
  menu_.SetCursor(12);
  menu_.PushState(ItemCommand::Use, Mode::Inventory);
  menu_.Close();
  openFresh();
  EXPECT_TRUE(menu_.GetStates().empty());
  EXPECT_EQ(menu_.GetCursor(), 0u);
  // Resuming with no step left lists the mode as it is.
  menu_.Open(static_cast<int32_t>(Mode::Resume));
  EXPECT_EQ(menu_.GetList().size(), 14u);
}

// The step keeps its item by handle: once that item has ended, the item made
// in its very place (the same storage, so the same address) is not taken
// for it; the resume says so and starts at the first entry.
TEST_F(InventoryMenuTest, AResumedStepWhoseItemEndedFindsNotTheItemMadeInItsPlace) {
  addDrugs(3);
  alignas(ListItem) unsigned char storage[sizeof(ListItem)];
  auto* card = new (storage) ListItem(eItemCategory::Card, "card", 0);
  ASSERT_NE(player_.inventory_->Append(card), nullptr);
  openFresh();
  menu_.SetCursor(3);
  ASSERT_EQ(menu_.GetSelectedEntry(), card);
  menu_.PushState(ItemCommand::Use, Mode::Inventory);
  menu_.Close();
  menu_.StepFade(1.0f);

  player_.inventory_->Remove(card);
  card->~ListItem();
  auto* another = new (storage) ListItem(eItemCategory::Card, "another", 0);
  ASSERT_NE(player_.inventory_->Append(another), nullptr);
  ASSERT_EQ(static_cast<void*>(another), static_cast<void*>(storage));

  LogCapture log;
  menu_.Open(static_cast<int32_t>(Mode::Resume));
  EXPECT_EQ(menu_.GetCursor(), 0u) << "the new item is not the step's";
  EXPECT_EQ(log.count("the item the step began on (command 4) is gone"), 1) << log.text();
  player_.inventory_->Remove(another);
  another->~ListItem();
}

TEST_F(InventoryMenuTest, CancelInAStepGoesBackToItsListAndItemAndAtTheTopLevelHandsBack) {
  addDrugs(3);
  CSukimaImpl* satchel = addBag(4);
  ASSERT_TRUE(satchel->Insert(goods()));
  openFresh();
  menu_.SetCursor(3);
  menu_.PushState(ItemCommand::LookInside, Mode::ContainerInside);
  sounds_.played.clear();
  EXPECT_EQ(press({MenuCancel}), MenuCode::Stay);
  EXPECT_EQ(menu_.GetMode(), Mode::Inventory);
  EXPECT_EQ(menu_.GetSelectedEntry(), satchel);
  EXPECT_EQ(press({MenuCancel}), MenuCode::HandBack);
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCancel, SoundCancel}));
}

TEST_F(InventoryMenuTest, TabListsPutEquippedItemsFirstBySlotThenSortOrderThenUnidentifiedThenName) {
  add(eItemCategory::Weapon, "Axe", 1, ItemStateFlags::Unidentified);
  add(eItemCategory::Weapon, "Club", 5);
  add(eItemCategory::Weapon, "Blade", 2);
  ListItem* second = add(eItemCategory::Weapon, "Zed", 9, ItemStateFlags::Equipped);
  add(eItemCategory::Weapon, "Adze", 2);
  ListItem* first = add(eItemCategory::Weapon, "Yew", 8, ItemStateFlags::Equipped);
  add(eItemCategory::Weapon, "Awl", 0, ItemStateFlags::Unidentified);
  add(eItemCategory::Drug, "Herb", 0);
  player_.equipment_[0] = first;
  player_.equipment_[1] = second;
  // A weapon inside a bag joins the tab's list.
  CSukimaImpl* satchel = addBag(4);
  owned_.push_back(std::make_unique<ListItem>(eItemCategory::Weapon, "Bill", 3));
  ASSERT_TRUE(satchel->Insert(owned_.back().get()));
  openFresh();
  EXPECT_EQ(menu_.GetList().size(), 9u) << "tab 0 lists the bag as it is, unsorted and without insides";
  EXPECT_EQ(menu_.GetList().front()->GetName(), "Axe");
  press({MenuTabRight});
  ASSERT_EQ(menu_.GetTab(), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Yew", "Zed", "Adze", "Blade", "Bill", "Club", "Awl", "Axe"}));

  // The comparison itself: nulls and negative categories never go first.
  ListItem none(eItemCategory::Weapon, "none", 0);
  none.category_ = -1;
  const IItemImpl* adze = menu_.GetList()[2];
  EXPECT_FALSE(CompareItemsForSort(nullptr, adze));
  EXPECT_FALSE(CompareItemsForSort(adze, nullptr));
  EXPECT_FALSE(CompareItemsForSort(&none, adze));
  EXPECT_FALSE(CompareItemsForSort(adze, &none));
  EXPECT_FALSE(CompareItemsForSort(adze, adze));
}

TEST_F(InventoryMenuTest, EachModeListsItsItemsWithTheInsidesOfBagsThatGiveThemOut) {
  IItemImpl* sword = make(eItemCategory::Weapon, 0);
  IItemImpl* reborn = make(eItemCategory::Weapon, 1);
  AsEquipment(reborn)->reincarnations_ = 1;
  IItemImpl* buckler = make(eItemCategory::Shield, 0);
  IItemImpl* charm = make(eItemCategory::Amulet, 0);
  IItemImpl* bread = make(eItemCategory::Food, 0);
  for (IItemImpl* item : {sword, reborn, buckler, charm, bread}) ASSERT_NE(player_.inventory_->Append(item), nullptr);
  // A bag that gives out and one that does not, each holding a food and a weapon.
  CSukimaImpl* open = addBag(4);
  CSukimaImpl* shut = addBag(4, 0);
  IItemImpl* packedFood = make(eItemCategory::Food, 1);
  IItemImpl* packedBlade = make(eItemCategory::Weapon, 2);
  ASSERT_TRUE(open->Insert(packedFood));
  ASSERT_TRUE(open->Insert(packedBlade));
  ASSERT_TRUE(shut->Insert(make(eItemCategory::Food, 2)));
  ASSERT_TRUE(shut->Insert(make(eItemCategory::Weapon, 3)));
  using List = std::vector<IItemImpl*>;
  struct Case {
    const char* name;
    Mode mode;
    List want;
  };
  const Case cases[] = {
      {"every item", Mode::PickAny, {sword, reborn, buckler, charm, bread, open, packedFood, packedBlade, shut}},
      {"arms", Mode::PickArms, {sword, reborn, buckler, packedBlade}},
      {"equipment", Mode::PickEquipment, {sword, reborn, buckler, charm, packedBlade}},
      {"food", Mode::PickFood, {bread, packedFood}},
      {"bags that take items", Mode::PickContainer, {open}},
      {"weapons", Mode::PickWeapon, {sword, reborn, packedBlade}},
      {"shields", Mode::PickShield, {buckler}},
      {"reincarnated weapons", Mode::PickReincarnatedWeapon, {reborn}},
      {"reincarnated shields", Mode::PickReincarnatedShield, {}},
      {"reincarnated arms", Mode::PickReincarnatedArms, {reborn}},
      {"weapons for a slot", Mode::PartnerWeapon, {sword, reborn}},
      {"amulets for a slot", Mode::PartnerAmulet, {charm}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFresh(c.mode);
    EXPECT_EQ(menu_.GetList(), c.want);
    EXPECT_EQ(menu_.IsTabbed(), c.mode == Mode::PickAny || c.mode == Mode::PickArms ||
                                    c.mode == Mode::PickEquipment || c.mode == Mode::PickReincarnatedArms);
  }
  // The tabs of a pick mode narrow it: the shield tab of the arms.
  openFresh(Mode::PickArms);
  press({MenuTabLeft});
  EXPECT_EQ(menu_.GetTab(), 2);
  EXPECT_EQ(menu_.GetList(), (List{buckler}));
  // A sort asked for outside the top level of the inventory changes nothing.
  ASSERT_EQ(player_.inventory_->GetAt(0), sword);
  sounds_.played.clear();
  press({MenuFunction5});
  EXPECT_TRUE(sounds_.played.empty());
  // At the top level it sorts the bag: the food goes before the bags.
  ASSERT_TRUE(player_.inventory_->Append(make(eItemCategory::Food, 3)) != nullptr);
  openFresh();
  press({MenuFunction5});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundDecide});
  EXPECT_EQ(menu_.GetList()[4]->GetCategory(), eItemCategory::Food);
  EXPECT_EQ(menu_.GetList()[5]->GetCategory(), eItemCategory::Food);
}

TEST_F(InventoryMenuTest, MarkedItemsPutInListOnlyBagsThatTakeItemsAndMarkingStopsAtTheBagsFreePlaces) {
  ListItem* herb = add(eItemCategory::Drug, "Herb");
  ListItem* bread = add(eItemCategory::Food, "Bread");
  ListItem* tag = add(eItemCategory::Tag, "Tag");
  CSukimaImpl* satchel = addBag(3);
  ASSERT_TRUE(satchel->Insert(goods()));
  CSukimaImpl* closed = addBag(3, 0);  // a bag kind that takes nothing in
  ASSERT_FALSE(CInventoryMenu::AcceptsItems(closed));
  openFresh();

  // Marks at the top level, numbered in marking order; unmarking renumbers.
  ASSERT_TRUE(menu_.CanMark());
  menu_.ToggleMark(0);
  menu_.ToggleMark(2);
  menu_.ToggleMark(1);
  EXPECT_EQ(menu_.GetMarkOrder(), (std::vector<int16_t>{0, 2, 1, -1, -1}));
  menu_.ToggleMark(0);
  EXPECT_EQ(menu_.GetMarkOrder(), (std::vector<int16_t>{-1, 1, 0, -1, -1}));
  EXPECT_EQ(menu_.GetMarked(), (std::vector<IItemImpl*>{tag, bread}));
  EXPECT_NE(menu_.GetFlags() & CInventoryMenu::kMarkedFlag, 0);
  menu_.ToggleMark(99);  // outside the list: nothing
  EXPECT_EQ(menu_.GetMarked().size(), 2u);

  // Putting the marked items in: only the bag that takes items is offered.
  menu_.SetCursor(1);
  menu_.PushState(ItemCommand::PutIn, Mode::PickContainer);
  EXPECT_EQ(menu_.GetList(), (std::vector<IItemImpl*>{satchel}));
  EXPECT_EQ(menu_.GetMarked().size(), 2u) << "the marks stay for the step";
  EXPECT_FALSE(menu_.CanMark()) << "not while choosing the bag";
  menu_.PopState();
  EXPECT_TRUE(menu_.GetMarked().empty());

  // The bag first: marking what goes in stops at its two free places.
  menu_.SetCursor(3);
  ASSERT_EQ(menu_.GetSelectedEntry(), satchel);
  menu_.PushState(ItemCommand::PutIn, Mode::Inventory);
  ASSERT_TRUE(menu_.CanMark());
  menu_.ToggleMark(0);
  menu_.ToggleMark(1);
  menu_.ToggleMark(2);
  EXPECT_EQ(menu_.GetMarked(), (std::vector<IItemImpl*>{herb, bread}));
  // Unmarking frees a place again.
  menu_.ToggleMark(0);
  menu_.ToggleMark(2);
  EXPECT_EQ(menu_.GetMarked(), (std::vector<IItemImpl*>{bread, tag}));
  // The mark key marks the row it is pressed on, and while held the rows moved onto.
  menu_.PopState();
  menu_.SetCursor(0);
  press({MenuCursorDown, MenuFunction2});
  EXPECT_EQ(menu_.GetMarked(), (std::vector<IItemImpl*>{herb, bread}));
}

TEST_F(InventoryMenuTest, FunctionFourSwitchesABagsPanelAndTheChoiceOutlivesTheMenu) {
  add(eItemCategory::Drug, "Herb");
  CSukimaImpl* satchel = addBag(3);
  setting_.menuListToggle = 0;
  openFresh();
  EXPECT_FALSE(menu_.ShowsContents());
  // On an item that is not a bag the key does nothing.
  sounds_.played.clear();
  press({MenuFunction4});
  EXPECT_EQ(menu_.GetFlags() & CInventoryMenu::kContentsViewFlag, 0);
  EXPECT_TRUE(sounds_.played.empty());
  menu_.SetCursor(1);
  EXPECT_EQ(menu_.GetContentsPanel().GetItem(), satchel);
  press({MenuFunction4});
  EXPECT_TRUE(menu_.ShowsContents());
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundDecide});
  menu_.Close();
  EXPECT_EQ(setting_.menuListToggle, 1);
  openFresh();
  menu_.SetCursor(1);
  EXPECT_TRUE(menu_.ShowsContents());
  press({MenuFunction4});
  menu_.Close();
  EXPECT_EQ(setting_.menuListToggle, 0);
}

TEST_F(InventoryMenuTest, AnEmptyListTakesNoKeyAndOkOnAMaterialIsRefused) {
  openFresh();
  for (const int key : {MenuOk, MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight, MenuFunction2,
                        MenuFunction5, MenuFunction4, MenuFunction1}) {
    SCOPED_TRACE(key);
    sounds_.played.clear();
    EXPECT_EQ(press({key}), MenuCode::Stay);
    EXPECT_EQ(menu_.GetCursor(), 0u);
    EXPECT_TRUE(menu_.GetMarked().empty());
    EXPECT_TRUE(menu_.GetActionList().empty());
    if (key != MenuFunction5) {
      EXPECT_TRUE(sounds_.played.empty());
    }
  }
  add(eItemCategory::Material, "Ore");
  openFresh();
  sounds_.played.clear();
  EXPECT_EQ(press({MenuOk}), MenuCode::Stay);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused});
  EXPECT_TRUE(menu_.GetActionList().empty());
  EXPECT_EQ(menu_.GetSelection(), nullptr);
}

TEST_F(InventoryMenuTest, AnOpeningModeOutsideTheModesClosesAtOnceNamingIt) {
  add(eItemCategory::Drug, "Herb");
  // Naming too: without a rename step there is no item to name, and no key
  // but the naming's commit would leave it.
  for (const int32_t mode : {18, -1, 255, static_cast<int32_t>(Mode::Naming)}) {
    SCOPED_TRACE(mode);
    LogCapture log;
    menu_.Open(mode);
    EXPECT_EQ(log.count("open mode " + std::to_string(mode) + " "), 1);
    EXPECT_EQ(menu_.GetMode(), Mode::Inventory) << "the mode is not stored";
    EXPECT_EQ(menu_.Update(0.0f), MenuCode::CloseAll);
    menu_.StepFade(1.0f);
    EXPECT_FALSE(menu_.IsOpen());
  }
  // Through the controller, as a script's opening reaches it: the visit ends.
  DungeonMenuController controller;
  ASSERT_TRUE(controller.CreateMenus(nullptr));
  controller.SetContext(&player_);
  ASSERT_NE(dynamic_cast<CInventoryMenu*>(controller.GetMenu(eMenuType::Inventory)), nullptr);
  LogCapture log;
  controller.Open(eMenuType::Inventory, 40);
  EXPECT_EQ(log.count("open mode 40 "), 1);
  bool closed = false;
  for (int frame = 0; frame < 20 && !closed; ++frame) closed = controller.Update(0.05f);
  EXPECT_TRUE(closed);
  // Every mode of the list opens and stays.
  controller.EndSession();
  controller.Open(eMenuType::Inventory, static_cast<int32_t>(Mode::PickReincarnatedArms));
  EXPECT_FALSE(controller.Update(0.05f));
  EXPECT_EQ(controller.GetCurrent(), controller.GetMenu(eMenuType::Inventory));
}

// The menu in a visit of the sample dungeon.
class InventoryMenuVisitTest : public FloorPlayTest {};

// The inventory's resume ("open_menu" with the resume mode) after a floor
// change, with cursor memory on: the menu comes back to the item it was
// closed on. A step left pending ends with the floor (its set-up hands the
// menus the player again).
TEST_F(InventoryMenuVisitTest, TheResumeAfterAFloorChangeReturnsToTheItemItWasOn) {
  services_.setting.menuKeepCursor = 1;
  ASSERT_NO_FATAL_FAILURE(Open());
  CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);
  for (int type : {0, 1, 2}) {
    ASSERT_NE(player->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), type), nullptr);
  }
  DungeonMenuController& menus = *dungeon_->GetMenus();
  auto* inventory = dynamic_cast<CInventoryMenu*>(menus.GetMenu(eMenuType::Inventory));
  ASSERT_NE(inventory, nullptr);
  const auto closeAndGoDown = [&] {
    menus.Switch(MenuCode::CloseAll, 0);
    ASSERT_TRUE(RunUntil([&] { return !menus.IsOpen(); }));
    ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::NextFloor));
    ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
    ASSERT_EQ(dungeon_->GetMap()->GetViewer(), player);
  };

  menus.Open(eMenuType::Inventory, static_cast<int32_t>(Mode::Inventory));
  ASSERT_GE(inventory->GetList().size(), 2u);
  inventory->SetCursor(1);
  inventory->PushState(ItemCommand::Use, Mode::Inventory);
  ASSERT_NO_FATAL_FAILURE(closeAndGoDown());
  menus.Open(eMenuType::Inventory, static_cast<int32_t>(Mode::Resume));
  EXPECT_TRUE(inventory->GetStates().empty()) << "the pending step ended with the floor";

  inventory->SetCursor(1);
  const IItemImpl* chosen = inventory->GetSelectedEntry();
  ASSERT_NE(chosen, nullptr);
  ASSERT_NO_FATAL_FAILURE(closeAndGoDown());
  menus.Open(eMenuType::Inventory, static_cast<int32_t>(Mode::Resume));
  EXPECT_EQ(inventory->GetSelectedEntry(), chosen);
  menus.Switch(MenuCode::CloseAll, 0);
}

}  // namespace
}  // namespace orrin::test
