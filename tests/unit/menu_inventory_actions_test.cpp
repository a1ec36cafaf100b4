// The inventory's item actions over a real floor with real item kinds: the
// action list by item, the equip choices (two-handed at once, either hand
// beside a one-handed weapon, the living partner, take off here), gap bags'
// look inside, put in and take out, a choosing card's and an orb's target
// lists, a use whose card ended before its target was chosen, the exchange
// with the thing underfoot, a refused orb-slot extension, a nested step
// ending on an entry that does not fit, the hand-over that closes the menu
// and spends the turn, and the action window's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/equipaction.h"
#include "game/action/throwaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/sukimaimpl.h"
#include "game/item/trapimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/inventorymenu.h"
#include "game/art/menuframes.h"
#include "game/services/gameservices.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/item_action_floor.h"
#include "support/log_capture.h"
#include "support/recording_sprite_draw.h"
#include "support/sukima_fixture.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using C = ItemCommand;
using E = EquipChoice;
using Mode = CInventoryMenu::Mode;
using QzPoint = Orrin::Primitive::QzPoint;

// The helpers republished here, and CarryBag with them, are public because the case tables store
// plain function pointers whose lambdas receive an InventoryActionsTest&. A TEST_F body belongs to
// a class derived from this one, and C++ refuses protected access there through a reference to the
// base, so moving these below "protected" would stop the tables from compiling.
class InventoryActionsTest : public ItemActionFloorTest {
 public:
  using ItemActionFloorTest::Carry;
  using ItemActionFloorTest::CarryWorn;
  using ItemActionFloorTest::Lay;
  using LifeActionTest::game;
  using LifeActionTest::route;

  // Makes the gap bag and appends it to the actor's inventory. Append is expected to answer the
  // same pointer, so an inventory that refuses the bag fails the test. A null from MakeSukima
  // skips the append and is returned to the caller.
  CSukimaImpl* CarryBag(CActor& actor, int type, int capacity = 4) {
    CSukimaImpl* bag = MakeSukima(Items(), type, capacity);
    if (bag != nullptr) {
      EXPECT_EQ(actor.inventory_->Append(bag), bag);
    }
    carriers_.push_back(&actor);
    return bag;
  }

 protected:
  // Gap bag types by what they do; card and Other goods types.
  static constexpr int kFillBag = 0;       // INSERT + RETRIEVE
  // These numbers count from 0 while the Lua Desc tables count from 1, so type 1 is described by
  // Desc[2]. The flags that make each type behave as named are set in AddItemLua; change the two
  // together.
  static constexpr int kGivingBag = 1;     // RETRIEVE only
  static constexpr int kUsedBag = 2;       // USE + CHOOSE
  static constexpr int kChoosingCard = 0;  // CHOOSE
  static constexpr int kPlainCard = 1;     // DIRECT
  // The two goods that extend orb slots: this one fits weapons, the next fits amulets. Their
  // entries are created in AddItemLua at Desc[12] and Desc[95], one above the type numbers.
  static constexpr int kWeaponSlotGoods = 11;
  static constexpr int kAmuletSlotGoods = 94;
  // Written into the Lua tables as MaxOrbSlot and also used by the refusal cases, so both follow
  // one number.
  static constexpr int kMaxOrbSlots = 2;
  static constexpr QzPoint kPlayerCell{2, 2};

  // The base floor has to stand before the player can be placed on it. The keys, sprites and
  // sounds are registered and the layout tables filled before the menu is built, and the menu gets
  // the action manager that the tests later inspect for queued actions.
  void SetUp() override {
    ItemActionFloorTest::SetUp();
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().sprites = &sprites_;
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    InitMenuLayoutTables();
    ASSERT_NO_FATAL_FAILURE(menuTexts_.set({{"const_g_pszShirikodamaMessage_1", "{0} takes no more"}}));
    player_ = &Place(eActorCategory::Player, kPlayerCell.x, kPlayerCell.y);
    menu_ = std::make_unique<CInventoryMenu>(CActionManager::GetInstance());
  }
  // Runs in the reverse sense of SetUp: the menu holds the action manager's pointer from its
  // constructor, so it goes before the manager is destroyed. The service singletons outlive this
  // fixture, and their pointers to its members are cleared so that none is left dangling.
  void TearDown() override {
    menu_.reset();
    CActionManager::DestroyInstance();
    Orrin::UI::UIServices::getInstance().sounds = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().sprites = nullptr;
    ItemActionFloorTest::TearDown();
  }
  void AddItemLua(std::vector<std::string>& chunks) override {
    // The base chunks come first because the lines below append to them and change Desc entries
    // those chunks define.
    ItemActionFloorTest::AddItemLua(chunks);
    // Card flags: Desc[1] is type 0, the choosing card, and Desc[2] is type 1, the direct one.
    chunks[5] += "Desc[1].flags = 2 Desc[2].flags = 1\n";
    // Bag flags combine as bits. Type 1 only gives back and has 4; type 0 also takes things in and
    // has 6, so 2 is the bit for putting in. Type 2 has 9, the use and choose bits together.
    chunks[7] += "Desc[1].flags = 6 Desc[2].flags = 4 Desc[3].flags = 9\n";
    // Whole entries are assigned here instead of a flags field, so these two goods need no earlier
    // definition. The value 2 is the one the choosing card has, and using these goods likewise
    // asks for a target.
    chunks[9] += "Desc[12] = { flags = 2 } Desc[95] = { flags = 2 }\n";
    chunks[11] += "Desc.MaxOrbSlot = " + std::to_string(kMaxOrbSlots) + "\n";
  }

  // A weapon of the type with orb slots to spare.
  IItemImpl* CarryWeaponWithSlots(int type, uint32_t slots) {
    IItemImpl* weapon = Carry(*player_, eItemCategory::Weapon, type);
    // Slots are added on top of whatever the weapon type starts with. An item that is not
    // equipment is returned unchanged.
    if (CEquipImpl* equip = AsEquipment(weapon)) equip->ExpandOrbSlot(slots);
    return weapon;
  }
  CActor& PlacePartner(bool alive = true) {
    // The partner stands on the cell to the player's right, (3, 2). A fallen partner is the same
    // actor with its hit points set to 0 after placing, so it is still on the floor when the menu
    // looks for somebody to hand an item to.
    CActor& partner = Place(eActorCategory::Friend, kPlayerCell.x + 1, kPlayerCell.y);
    if (!alive) partner.hp_ = 0;
    return partner;
  }

  // Opens the menu for the player in the mode and puts the cursor on the item.
  void OpenOn(const IItemImpl* item, Mode mode = Mode::Inventory) {
    // The context is set before Open, since the list is built for that actor. Items must be
    // carried or laid before this call to be found in the list. Select may fail fatally, which
    // ends only the function it is in, so callers wrap this in ASSERT_NO_FATAL_FAILURE.
    menu_->SetContext(player_);
    menu_->Open(static_cast<int32_t>(mode));
    Select(item);
  }
  void Select(const IItemImpl* item) {
    // Looks the item up by pointer, not by kind, so two bags of one type stay distinct. The cursor
    // index is the position in the list as currently shown, which changes with the mode and the
    // pending step.
    const std::vector<IItemImpl*>& list = menu_->GetList();
    const auto found = std::find(list.begin(), list.end(), item);
    ASSERT_NE(found, list.end()) << "the item is not listed";
    menu_->SetCursor(static_cast<int32_t>(found - list.begin()));
  }
  // One update with the key pressed; the menu's answer. The key is let go
  // after. The cursor keys act on their repeat, from their second held frame.
  int32_t Press(int key) {
    using namespace Orrin::UI;
    // For a cursor key two held frames are fed but Update runs once, on the second, so one Press
    // moves the cursor by one entry. Other keys act on their first frame.
    keys_.frame({key});
    if (key == MenuCursorUp || key == MenuCursorDown || key == MenuCursorLeft || key == MenuCursorRight) {
      keys_.frame({key});
    }
    const int32_t code = menu_->Update(kFrame);
    // The empty frame releases the key. Without it the next Press of the same key would look like
    // a held key and not a new press.
    keys_.frame({});
    return code;
  }
  // OK on the selected entry: the action list it opened.
  std::vector<ItemCommand> Actions() {
    // The cursor must already stand on the entry. This suits steps where OK opens an action list;
    // where OK completes a pending step the menu answers CloseAll and the expectation fails, so
    // those tests call Press directly.
    EXPECT_EQ(Press(Orrin::UI::MenuOk), MenuCode::Stay);
    return menu_->GetActionList();
  }
  // Moves the cursor of the open list onto the entry and presses OK.
  template <class T>
  int32_t ChooseIn(const std::vector<T>& list, T wanted) {
    // Relies on a freshly opened list having its cursor on the first entry: the entry's index is
    // the number of presses down. For {Eat, Throw, PutDown, PutIn}, PutIn has index 3, so three
    // presses down and then OK.
    const auto found = std::find(list.begin(), list.end(), wanted);
    EXPECT_NE(found, list.end()) << "not offered: " << static_cast<int>(wanted);
    // A missing entry is reported but does not end the test; Stay is returned without a key press,
    // so a caller expecting CloseAll fails as well.
    if (found == list.end()) return MenuCode::Stay;
    // The distance is worked out once, before the first press, so the iterators are not used again
    // after the menu has been updated.
    for (auto i = found - list.begin(); i > 0; --i) Press(Orrin::UI::MenuCursorDown);
    return Press(Orrin::UI::MenuOk);
  }
  int32_t Choose(ItemCommand code) { return ChooseIn(menu_->GetActionList(), code); }
  int32_t ChooseEquip(EquipChoice choice) { return ChooseIn(menu_->GetEquipChoices(), choice); }

  static CActionManager& Actions_() { return *CActionManager::GetInstance(); }
  // The one action queued, or null.
  static const CAction* Queued() { return Actions_().GetQueueSize() == 1 ? Actions_().GetQueued(0) : nullptr; }
  // Tests the request bit among the menu's flags. The tests read it as "the turn is spent" and
  // check it apart from the queue, because picking up and stepping on a trap act inside the menu
  // and still raise it.
  bool Requested() const { return (menu_->GetFlags() & CInventoryMenu::kRequestFlag) != 0; }

  ScriptedMenuKeys keys_;
  RecordingSpriteDraw sprites_;
  RecordingSoundPlayer sounds_;
  ScopedConstTexts menuTexts_;
  CActor* player_ = nullptr;
  std::unique_ptr<CInventoryMenu> menu_;
};

// Compares whole vectors, so the order of the entries is checked along with their presence. An
// action added to the menu has to be placed in these rows at its exact position.
TEST_F(InventoryActionsTest, TheActionListFollowsTheItemAndItsPlace) {
  struct Case {
    const char* name;
    // Carries the item to choose (and what else the case needs); answers it.
    IItemImpl* (*setUp)(InventoryActionsTest&, CActor& player);
    std::vector<ItemCommand> expected;
  };
  const Case cases[] = {
      {"a drink, with no bag to put it in",
       [](InventoryActionsTest& t, CActor& p) { return t.Carry(p, eItemCategory::Drug, 0); },
       {C::Drink, C::Throw, C::PutDown}},
      {"food beside a bag that takes things",
       [](InventoryActionsTest& t, CActor& p) {
         // The bag alone makes the difference: the drink in the row before has no bag beside it
         // and gets no PutIn, while this food gets it as the last entry.
         t.CarryBag(p, kFillBag);
         return t.Carry(p, eItemCategory::Food, 0);
       },
       {C::Eat, C::Throw, C::PutDown, C::PutIn}},
      {"a worn sword with nobody to hand it to is taken off",
       [](InventoryActionsTest& t, CActor& p) {
         // With no partner the worn item shows TakeOff where an unworn one would show Equip. With
         // a living partner the same held sword is listed under Equip, as the next test's case
         // table shows.
         return t.CarryWorn(p, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
       },
       {C::TakeOff, C::Throw, C::PutDown}},
      {"a bag that takes things: look inside, put in",
       [](InventoryActionsTest& t, CActor& p) { return static_cast<IItemImpl*>(t.CarryBag(p, kFillBag)); },
       {C::LookInside, C::PutIn, C::Throw, C::PutDown, C::Rename}},
      {"a bag that only gives back: look inside, take out",
       [](InventoryActionsTest& t, CActor& p) { return static_cast<IItemImpl*>(t.CarryBag(p, kGivingBag)); },
       {C::LookInside, C::TakeOut, C::Throw, C::PutDown, C::Rename}},
      {"a bag that is used: look inside, use",
       [](InventoryActionsTest& t, CActor& p) { return static_cast<IItemImpl*>(t.CarryBag(p, kUsedBag)); },
       {C::LookInside, C::Use, C::Throw, C::PutDown, C::Rename}},
      {"an unknown card may be named",
       [](InventoryActionsTest& t, CActor& p) {
         IItemImpl* card = t.Carry(p, eItemCategory::Card, kPlainCard);
         // Plain use needs no identification; losing it adds Rename at the end of the list and
         // leaves the other entries as they are.
         card->SetUnidentified();
         return card;
       },
       {C::Use, C::Throw, C::PutDown, C::Rename}},
      {"Other goods nobody uses are only thrown or put down",
       [](InventoryActionsTest& t, CActor& p) { return t.Carry(p, eItemCategory::Other, 40); },
       {C::Throw, C::PutDown}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // The item is made after StartFreshCase, so nothing from an earlier row is in the inventory
    // and a bag from one case cannot add PutIn to the next.
    IItemImpl* item = c.setUp(*this, *player_);
    ASSERT_NE(item, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenOn(item));
    EXPECT_EQ(Actions(), c.expected);
  }
}

// An empty expected list stands for "no question asked": the equip is queued and the menu closes.
// Otherwise the menu stays open with the listed choices, nothing is queued and no turn is
// requested. The choices depend on what the weapon hand holds, on the item's kind and on a living
// partner.
TEST_F(InventoryActionsTest, EquipOffersTheChoicesTheHandsAndThePartnerAllow) {
  struct Case {
    const char* name;
    bool oneHandedHeld;  // a one-handed sword in the weapon hand
    bool twoHandedHeld;  // a two-handed weapon there instead
    // A fallen partner is a case apart from none: the actor is on the floor but must not add
    // GiveToPartner, so value 2 expects the same list as 0.
    int partner;         // 0 none, 1 living, 2 fallen
    eItemCategory category;
    int type;             // weapon type 3 is two-handed
    // Needs one of the held flags set, because the item chosen is then the worn one; with both
    // clear it would be null.
    bool chooseTheHeldOne;  // equip the sword already held
    std::vector<EquipChoice> expected;  // none: equipped at once
  };
  const Case cases[] = {
      {"a two-handed weapon goes on at once", true, false, 1, eItemCategory::Weapon, kTwoHandedWeapon, false, {}},
      {"a second one-handed weapon: either hand, or the partner", true, false, 1, eItemCategory::Weapon, 1, false,
       {E::FirstSlot, E::SecondSlot, E::GiveToPartner}},
      {"either hand, no partner", true, false, 0, eItemCategory::Weapon, 1, false, {E::FirstSlot, E::SecondSlot}},
      {"either hand, the partner fallen", true, false, 2, eItemCategory::Weapon, 1, false,
       {E::FirstSlot, E::SecondSlot}},
      {"the held sword: take it off here, or give it", true, false, 1, eItemCategory::Weapon, 0, true,
       {E::TakeOffHere, E::GiveToPartner}},
      {"a sword beside a two-handed weapon: here or the partner", false, true, 1, eItemCategory::Weapon, 1, false,
       {E::EquipHere, E::GiveToPartner}},
      {"a shield with a partner", false, false, 1, eItemCategory::Shield, 0, false,
       {E::EquipHere, E::GiveToPartner}},
      {"a shield alone goes on at once", false, false, 0, eItemCategory::Shield, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    IItemImpl* held = nullptr;
    if (c.oneHandedHeld) held = CarryWorn(*player_, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
    if (c.twoHandedHeld) held = CarryWorn(*player_, eItemCategory::Weapon, kTwoHandedWeapon, eEquipSlot::Weapon);
    if (c.partner != 0) PlacePartner(c.partner == 1);
    // For the held sword the choice is between taking it off and handing it over, so no second
    // weapon is carried. The other rows carry a new item beside what is already worn.
    IItemImpl* item = c.chooseTheHeldOne ? held : Carry(*player_, c.category, c.type);
    ASSERT_NO_FATAL_FAILURE(OpenOn(item));
    Actions();
    // Checked before choosing, for the held sword too: with a living partner the entry is Equip
    // and not TakeOff, since there is still something to decide.
    ASSERT_EQ(menu_->GetActionList().front(), C::Equip);
    const int32_t code = Choose(C::Equip);
    EXPECT_EQ(menu_->GetEquipChoices(), c.expected);
    if (c.expected.empty()) {
      EXPECT_EQ(code, MenuCode::CloseAll);
      // Queued answers null unless exactly one action waits, so this also proves that the equip
      // was not queued twice.
      const auto* equip = dynamic_cast<const CEquipAction*>(Queued());
      ASSERT_NE(equip, nullptr) << "the equip is handed over at once";
      EXPECT_EQ(equip->GetActor(), player_);
      EXPECT_TRUE(Requested());
    } else {
      EXPECT_EQ(code, MenuCode::Stay) << "the choices stay open";
      EXPECT_EQ(Actions_().GetQueueSize(), 0u);
      EXPECT_FALSE(Requested());
    }
  }
}

// The same setting, a sword in hand, a second sword and a living partner, offers all three
// choices, so the table changes nothing but the answer. SecondSlot sits at index 1: one press
// down, OK, and the equip is queued for the player with slot 1. GiveToPartner queues it for the
// partner with slot 0, though the player carries the sword.
TEST_F(InventoryActionsTest, AnEquipChoiceNamesTheWearerAndTheHand) {
  struct Case {
    EquipChoice choice;
    bool toPartner;
    int slot;
  };
  // The slot is the one the equip settles on as it starts (the partner's weapon hand).
  for (const Case& c : {Case{E::FirstSlot, false, 0}, Case{E::SecondSlot, false, 1}, Case{E::GiveToPartner, true, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CarryWorn(*player_, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
    CActor& partner = PlacePartner();
    IItemImpl* sword = Carry(*player_, eItemCategory::Weapon, 1);
    ASSERT_NO_FATAL_FAILURE(OpenOn(sword));
    Actions();
    EXPECT_EQ(Choose(C::Equip), MenuCode::Stay);
    EXPECT_EQ(ChooseEquip(c.choice), MenuCode::CloseAll);
    const auto* equip = dynamic_cast<const CEquipAction*>(Queued());
    ASSERT_NE(equip, nullptr);
    // The actor of the equip is the one who will wear the item, not the one who opened the menu.
    EXPECT_EQ(equip->GetActor(), c.toPartner ? &partner : player_);
    EXPECT_EQ(equip->GetSlot(), c.slot);
    EXPECT_TRUE(Requested());
  }
}

// Each cancel closes one level: the first drops the equip choices and leaves the action list open,
// the second drops that list. The menu answers Stay both times, and nothing reaches the queue.
TEST_F(InventoryActionsTest, CancelClosesTheEquipChoicesThenTheActionList) {
  CarryWorn(*player_, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
  IItemImpl* sword = Carry(*player_, eItemCategory::Weapon, 1);
  ASSERT_NO_FATAL_FAILURE(OpenOn(sword));
  Actions();
  Choose(C::Equip);
  ASSERT_FALSE(menu_->GetEquipChoices().empty());
  EXPECT_EQ(Press(Orrin::UI::MenuCancel), MenuCode::Stay);
  EXPECT_TRUE(menu_->GetEquipChoices().empty());
  EXPECT_FALSE(menu_->GetActionList().empty()) << "back on the action list";
  EXPECT_EQ(Press(Orrin::UI::MenuCancel), MenuCode::Stay);
  EXPECT_TRUE(menu_->GetActionList().empty());
  EXPECT_EQ(Actions_().GetQueueSize(), 0u);
}

TEST_F(InventoryActionsTest, BagsOpenTheirListsForLookingPuttingAndTakingOut) {
  // A bag that takes things: put in lists what may go in, the bag not among it.
  CSukimaImpl* fill = CarryBag(*player_, kFillBag);
  IItemImpl* drug = Carry(*player_, eItemCategory::Drug, 0);
  ASSERT_NO_FATAL_FAILURE(OpenOn(fill));
  Actions();
  EXPECT_EQ(Choose(C::PutIn), MenuCode::Stay);
  EXPECT_EQ(menu_->GetMode(), Mode::Inventory);
  // PutIn leaves one pending state that remembers the command. The mode is plain Inventory again,
  // so this state is what makes the next OK finish the step and not open an action list.
  ASSERT_EQ(menu_->GetStates().size(), 1u);
  EXPECT_EQ(menu_->GetStates().back().action, C::PutIn);
  // The player carries two things, the bag and the drug; the bag that began the step is left out,
  // because it cannot be put into itself.
  EXPECT_EQ(menu_->GetList(), std::vector<IItemImpl*>{drug});
  ASSERT_NO_FATAL_FAILURE(Select(drug));
  EXPECT_EQ(Press(Orrin::UI::MenuOk), MenuCode::CloseAll) << "the drug completes the step";
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->GetType(), eActionType::SukimaInsert);
  EXPECT_TRUE(Requested());

  // A bag that only gives back: take out lists its inside.
  ASSERT_NO_FATAL_FAILURE(StartFreshCase());
  CSukimaImpl* giving = CarryBag(*player_, kGivingBag);
  IItemImpl* inside = Make(eItemCategory::Food, 0);
  // The item is inserted straight into the bag object. This type lacks the put-in flag for the
  // menu, yet the direct insert is expected to succeed, which is how the tests fill it.
  ASSERT_TRUE(giving->Insert(inside));
  ASSERT_NO_FATAL_FAILURE(OpenOn(giving));
  Actions();
  EXPECT_EQ(Choose(C::TakeOut), MenuCode::Stay);
  EXPECT_EQ(menu_->GetMode(), Mode::ContainerInside);
  EXPECT_EQ(menu_->GetList(), std::vector<IItemImpl*>{inside});
  // No Select is needed: the inside holds one item and the cursor starts on it. A second item in
  // the bag would make the choice depend on the order of the list.
  EXPECT_EQ(Press(Orrin::UI::MenuOk), MenuCode::CloseAll);
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->GetType(), eActionType::SukimaRetrieve);

  // Looking inside: the inside's own actions, taking out among them.
  ASSERT_NO_FATAL_FAILURE(StartFreshCase());
  // The setting of the previous block again, entered through LookInside. The mode is the same,
  // ContainerInside, but no step is pending, so OK opens the item's actions and does not take it
  // out.
  giving = CarryBag(*player_, kGivingBag);
  inside = Make(eItemCategory::Food, 0);
  ASSERT_TRUE(giving->Insert(inside));
  ASSERT_NO_FATAL_FAILURE(OpenOn(giving));
  Actions();
  EXPECT_EQ(Choose(C::LookInside), MenuCode::Stay);
  EXPECT_EQ(menu_->GetMode(), Mode::ContainerInside);
  EXPECT_EQ(Actions(), (std::vector<ItemCommand>{C::Eat, C::Throw, C::TakeOut, C::PutDown}));
}

// A choosing card queues nothing on Use; the menu opens a target list and the action is queued
// once a target is confirmed. The expected list keeps the carrying order, sword then drug, and the
// partner's food follows.
TEST_F(InventoryActionsTest, UsingAChoosingCardListsTheTargetsWithoutTheCard) {
  IItemImpl* card = Carry(*player_, eItemCategory::Card, kChoosingCard);
  IItemImpl* sword = Carry(*player_, eItemCategory::Weapon, 0);
  IItemImpl* drug = Carry(*player_, eItemCategory::Drug, 0);
  CActor& partner = PlacePartner();
  IItemImpl* partnerFood = Carry(partner, eItemCategory::Food, 0);
  ASSERT_NO_FATAL_FAILURE(OpenOn(card));
  Actions();
  EXPECT_EQ(Choose(C::Use), MenuCode::Stay) << "the target is chosen next";
  EXPECT_EQ(Actions_().GetQueueSize(), 0u);
  EXPECT_EQ(menu_->GetMode(), Mode::Inventory);
  EXPECT_EQ(menu_->GetList(), (std::vector<IItemImpl*>{sword, drug, partnerFood}))
      << "the bag without the card, then the partner's";
  ASSERT_NO_FATAL_FAILURE(Select(sword));
  EXPECT_EQ(Press(Orrin::UI::MenuOk), MenuCode::CloseAll);
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->GetType(), eActionType::UseItem);

  // A card without a choice is used at once.
  ASSERT_NO_FATAL_FAILURE(StartFreshCase());
  IItemImpl* plain = Carry(*player_, eItemCategory::Card, kPlainCard);
  ASSERT_NO_FATAL_FAILURE(OpenOn(plain));
  Actions();
  // The direct card closes the menu on the same entry that left it open for the choosing card;
  // both end in one queued UseItem.
  EXPECT_EQ(Choose(C::Use), MenuCode::CloseAll);
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->GetType(), eActionType::UseItem);
}

// The card a use began on ends while its target is being chosen (a step may
// wait across turns): the target, a bag through its own action list or any
// other entry by OK, ends the step with one log line and nothing queued.
TEST_F(InventoryActionsTest, AUseWhoseItemEndedBeforeItsTargetWasChosenQueuesNothing) {
  struct Case {
    const char* name;
    // A bag reaches the end of the step through its own action list, another item by OK on the
    // entry, so the check for a missing card has to hold on both paths.
    bool bagTarget;  // the target is a bag, used through its action list
    bool cardEnds;
  };
  const Case cases[] = {
      {"a bag, the card kept", true, false},
      {"a bag, the card ended", true, true},
      {"a sword, the card kept", false, false},
      {"a sword, the card ended", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    IItemImpl* card = Carry(*player_, eItemCategory::Card, kChoosingCard);
    IItemImpl* target = c.bagTarget ? static_cast<IItemImpl*>(CarryBag(*player_, kFillBag))
                                    : Carry(*player_, eItemCategory::Weapon, 0);
    ASSERT_NO_FATAL_FAILURE(OpenOn(card));
    Actions();
    ASSERT_EQ(Choose(C::Use), MenuCode::Stay);
    ASSERT_NO_FATAL_FAILURE(Select(target));
    if (c.bagTarget) {
      // While a use is pending the bag offers Use, meaning "take this as the target", ahead of
      // LookInside. Outside such a step this bag type offers no Use.
      ASSERT_EQ(Actions(), (std::vector<ItemCommand>{C::Use, C::LookInside}));
    }
    // Deleted after the target is selected and before it is confirmed, which is where the menu
    // still remembers the card. From here the local pointer must not be followed.
    if (c.cardEnds) player_->inventory_->DeleteItem(card);
    // Created after the preparation, so the count covers just the press that completes the step.
    LogCapture log;
    EXPECT_EQ(c.bagTarget ? Choose(C::Use) : Press(Orrin::UI::MenuOk), MenuCode::CloseAll)
        << "the menu closes either way";
    // The expected text carries the number of the pending command, here Use. The kept-card rows
    // expect no such line, so the message cannot pass by being logged on each use.
    const int said = log.count("the item the pending step began on (command " +
                               std::to_string(static_cast<int>(C::Use)) + ") is gone");
    if (c.cardEnds) {
      EXPECT_EQ(Actions_().GetQueueSize(), 0u);
      EXPECT_FALSE(Requested()) << "no turn is spent";
      EXPECT_EQ(said, 1);
    } else {
      ASSERT_NE(Queued(), nullptr);
      EXPECT_EQ(Queued()->GetType(), eActionType::UseItem);
      EXPECT_EQ(said, 0);
    }
  }
}

// The orb's list filters by what can hold it: the weapon given a slot and the bag are shown, the
// second weapon and the drug are not. The bag is listed so that its contents can be reached, not
// as a target itself, which is why its actions shrink to LookInside.
TEST_F(InventoryActionsTest, AnOrbListsWhatTakesItAndTheBags) {
  IItemImpl* orb = Carry(*player_, eItemCategory::Orb, 5);
  IItemImpl* roomy = CarryWeaponWithSlots(0, 1);
  Carry(*player_, eItemCategory::Weapon, 1);  // no slot to take the orb
  Carry(*player_, eItemCategory::Drug, 0);
  CSukimaImpl* bag = CarryBag(*player_, kFillBag);
  ASSERT_NO_FATAL_FAILURE(OpenOn(orb));
  Actions();
  EXPECT_EQ(Choose(C::Use), MenuCode::Stay);
  EXPECT_EQ(menu_->GetList(), (std::vector<IItemImpl*>{roomy, bag}));

  // A bag chosen as the orb's target is only looked into.
  ASSERT_NO_FATAL_FAILURE(Select(bag));
  EXPECT_EQ(Actions(), std::vector<ItemCommand>{C::LookInside});
}

TEST_F(InventoryActionsTest, ExchangeOnlyWithSomethingUnderfootAndNoGravity) {
  struct Case {
    const char* name;
    // MaxItem is used as a marker for an empty cell; no item of that category is laid.
    eItemCategory underfoot;  // MaxItem: nothing
    int type;
    bool gravity;
    bool trapsAvailable;
    bool offered;
  };
  const Case cases[] = {
      {"a drink underfoot", eItemCategory::Drug, 0, false, false, true},
      {"nothing underfoot", eItemCategory::MaxItem, 0, false, false, false},
      {"gravity blocks the exchange", eItemCategory::Drug, 0, true, false, false},
      {"a trap is left alone", eItemCategory::Trap, 1, false, false, false},
      {"unless traps are the player's", eItemCategory::Trap, 1, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // Set for each row, before the menu opens, since the action list depends on whether the player
    // may handle traps.
    route.trapAvailable = c.trapsAvailable;
    // The game record outlives the cases: the flag is set or cleared each time.
    uint16_t& floorFlags = game.run.floorState.floorRuleFlags;
    // Changes the gravity bit alone and keeps the other floor rules. The cast is needed because
    // the bit operations widen the 16-bit value to int.
    floorFlags = static_cast<uint16_t>(c.gravity ? floorFlags | FloorFlagGravity : floorFlags & ~FloorFlagGravity);
    IItemImpl* floor = c.underfoot == eItemCategory::MaxItem ? nullptr : Lay(c.underfoot, c.type, kPlayerCell);
    IItemImpl* food = Carry(*player_, eItemCategory::Food, 0);
    ASSERT_NO_FATAL_FAILURE(OpenOn(food));
    const std::vector<ItemCommand> actions = Actions();
    // Requires exactly one entry, so an Exchange listed twice counts as not offered and fails the
    // rows that expect it.
    const bool offered = std::count(actions.begin(), actions.end(), C::Exchange) == 1;
    EXPECT_EQ(offered, c.offered);
    if (!offered) continue;
    EXPECT_EQ(Choose(C::Exchange), MenuCode::CloseAll);
    const auto* exchange = dynamic_cast<const CExchangeItemAction*>(Queued());
    ASSERT_NE(exchange, nullptr);
    // Starting from a carried item, the given and taken sides are both known at once, so the
    // exchange is queued without a second choice. The food is given and the thing on the player's
    // cell is taken.
    EXPECT_EQ(exchange->GetGiven(), food);
    EXPECT_EQ(exchange->GetTaken(), floor);
  }
}

// The exchange from the other side: opened on the floor item, the menu knows what is taken but not
// what is given, so Exchange leads to the inventory and a second OK queues it.
TEST_F(InventoryActionsTest, TheItemUnderfootIsExchangedForAChosenOne) {
  IItemImpl* floor = Lay(eItemCategory::Drug, 0, kPlayerCell);
  IItemImpl* food = Carry(*player_, eItemCategory::Food, 0);
  ASSERT_NO_FATAL_FAILURE(OpenOn(floor, Mode::FloorItem));
  EXPECT_EQ(Actions(), (std::vector<ItemCommand>{C::PickUp, C::Drink, C::Throw, C::Exchange}));
  EXPECT_EQ(Choose(C::Exchange), MenuCode::Stay) << "the item to give is chosen next";
  EXPECT_EQ(menu_->GetMode(), Mode::Inventory);
  ASSERT_NO_FATAL_FAILURE(Select(food));
  EXPECT_EQ(Press(Orrin::UI::MenuOk), MenuCode::CloseAll);
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->GetType(), eActionType::ExchangeItem);

  // With nothing carried there is nothing to give for it.
  ASSERT_NO_FATAL_FAILURE(StartFreshCase());
  // The same floor item with an empty inventory. Exchange disappears from the end of the list and
  // the three other entries keep their order.
  floor = Lay(eItemCategory::Drug, 0, kPlayerCell);
  ASSERT_NO_FATAL_FAILURE(OpenOn(floor, Mode::FloorItem));
  EXPECT_EQ(Actions(), (std::vector<ItemCommand>{C::PickUp, C::Drink, C::Throw}));
}

TEST_F(InventoryActionsTest, ARefusedSlotExtensionLogsAndClosesWithoutAction) {
  struct Case {
    const char* name;
    int goods;
    eItemCategory target;
    // Added before the goods are used. Against the limit of 2, adding two leaves a weapon full and
    // its gem is refused, while adding one leaves room and the use is queued. Zero marks the rows
    // where the kind of the target is already wrong.
    uint32_t slots;  // orb slots added to the target first
    bool refused;
  };
  const Case cases[] = {
      {"a weapon's gem on an amulet", kWeaponSlotGoods, eItemCategory::Amulet, 0, true},
      {"a weapon's gem on a weapon at the limit", kWeaponSlotGoods, eItemCategory::Weapon, kMaxOrbSlots, true},
      {"an amulet's gem on a shield", kAmuletSlotGoods, eItemCategory::Shield, 0, true},
      {"an amulet's gem on an amulet at the limit", kAmuletSlotGoods, eItemCategory::Amulet, kMaxOrbSlots, true},
      {"a weapon's gem on a weapon with room", kWeaponSlotGoods, eItemCategory::Weapon, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    IItemImpl* goods = Carry(*player_, eItemCategory::Other, c.goods);
    IItemImpl* target = Carry(*player_, c.target, 0);
    if (CEquipImpl* equip = AsEquipment(target); equip != nullptr && c.slots > 0) equip->ExpandOrbSlot(c.slots);
    ASSERT_NO_FATAL_FAILURE(OpenOn(goods));
    Actions();
    ASSERT_EQ(Choose(C::Use), MenuCode::Stay);
    ASSERT_NO_FATAL_FAILURE(Select(target));
    EXPECT_EQ(Press(Orrin::UI::MenuOk), MenuCode::CloseAll) << "the menu closes either way";
    const std::vector<std::string> lines = LogLines();
    if (c.refused) {
      // The text comes from the constant set in SetUp, with the target's log name in place of {0}.
      // The whole log is compared, so one refusal must produce one line.
      EXPECT_EQ(lines, std::vector<std::string>{target->GetLogName() + " takes no more"});
      EXPECT_EQ(Actions_().GetQueueSize(), 0u);
      EXPECT_FALSE(Requested()) << "no turn is spent";
    } else {
      EXPECT_TRUE(lines.empty());
      ASSERT_NE(Queued(), nullptr);
      EXPECT_EQ(Queued()->GetType(), eActionType::UseItem);
      EXPECT_TRUE(Requested());
    }
  }
}

TEST_F(InventoryActionsTest, ANestedStepEndingOnAnEntryThatDoesNotFitClosesWithoutAction) {
  // Putting into a bag, the player turns to the thing underfoot: a material
  // cannot go in, so the step ends there without an action.
  CSukimaImpl* bag = CarryBag(*player_, kFillBag);
  // The material lies on the player's own cell, which is what makes the floor item reachable from
  // inside the put-in step.
  Lay(eItemCategory::Material, 0, kPlayerCell);
  ASSERT_NO_FATAL_FAILURE(OpenOn(bag));
  Actions();
  ASSERT_EQ(Choose(C::PutIn), MenuCode::Stay);
  ASSERT_TRUE(menu_->CanShowFloorItem());
  // Switches from the inventory to the thing underfoot while the put-in stays pending, so the OK
  // that follows is judged as the end of that step and does not open the floor item's own actions.
  Press(Orrin::UI::MenuFunction1);
  ASSERT_EQ(menu_->GetMode(), Mode::FloorItem);
  EXPECT_EQ(Press(Orrin::UI::MenuOk), MenuCode::CloseAll) << "the step ends and the menu closes";
  EXPECT_EQ(Actions_().GetQueueSize(), 0u);
  EXPECT_FALSE(Requested()) << "no turn is spent";
  EXPECT_EQ(menu_->GetStates().size(), 1u) << "the step stays for a resume";

  // The same guard on an exchange: a carried material is never given for
  // the thing underfoot (the list refuses OK on materials before it).
  ASSERT_NO_FATAL_FAILURE(StartFreshCase());
  IItemImpl* floor = Lay(eItemCategory::Drug, 0, kPlayerCell);
  IItemImpl* material = Carry(*player_, eItemCategory::Material, 0);
  ASSERT_NO_FATAL_FAILURE(OpenOn(floor, Mode::FloorItem));
  Actions();
  ASSERT_EQ(Choose(C::Exchange), MenuCode::Stay);
  ASSERT_NO_FATAL_FAILURE(Select(material));
  // Calls the selection directly, because an OK press would be turned away by the list before
  // reaching the guard under test. True here means the step ended, not that an exchange was made;
  // the empty queue shows that.
  EXPECT_TRUE(menu_->SelectItem());
  EXPECT_EQ(Actions_().GetQueueSize(), 0u);
  EXPECT_FALSE(Requested());
}

// One row per way of finishing a choice. Taking off expects the Equip action type, as it is
// handled by the same action as putting on. Picking up expects no queued action but still a spent
// turn.
TEST_F(InventoryActionsTest, EachChoiceHandsOverItsActionOrActsAtOnce) {
  struct Case {
    const char* name;
    eItemCategory category;
    bool underfoot;  // the item lies under the player (the menu shows it alone)
    ItemCommand command;
    eActionType queued;  // None: nothing queued, the menu acted itself
  };
  const Case cases[] = {
      {"throw", eItemCategory::Food, false, C::Throw, eActionType::Throw},
      {"put down", eItemCategory::Food, false, C::PutDown, eActionType::PutItem},
      {"drink", eItemCategory::Drug, false, C::Drink, eActionType::UseItem},
      {"take off", eItemCategory::Shield, false, C::TakeOff, eActionType::Equip},
      {"pick up", eItemCategory::Food, true, C::PickUp, eActionType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    IItemImpl* item = nullptr;
    // Three ways to prepare the item, picked by the row: on the floor, worn in the shield slot, or
    // simply carried. TakeOff appears only for a worn item, so the shield has to be worn before
    // the menu opens.
    if (c.underfoot) {
      item = Lay(c.category, 0, kPlayerCell);
    } else if (c.command == C::TakeOff) {
      item = CarryWorn(*player_, c.category, 0, eEquipSlot::Shield);
    } else {
      item = Carry(*player_, c.category, 0);
    }
    ASSERT_NO_FATAL_FAILURE(OpenOn(item, c.underfoot ? Mode::FloorItem : Mode::Inventory));
    Actions();
    EXPECT_EQ(Choose(c.command), MenuCode::CloseAll);
    EXPECT_TRUE(Requested()) << "the turn is spent";
    if (c.queued == eActionType::None) {
      EXPECT_EQ(Actions_().GetQueueSize(), 0u);
      // The inventory already holds the item although no action has run, which proves the menu did
      // the picking up itself.
      EXPECT_EQ(player_->inventory_->Items(), std::vector<IItemImpl*>{item}) << "picked up at once";
    } else {
      ASSERT_NE(Queued(), nullptr);
      EXPECT_EQ(Queued()->GetType(), c.queued);
      const auto* thrown = dynamic_cast<const CThrowAction*>(Queued());
      // A throw names the player through GetThrower, so it is compared by that; the other actions
      // are compared by GetActor.
      EXPECT_EQ(thrown != nullptr ? thrown->GetThrower() : Queued()->GetActor(), player_);
    }
  }
}

TEST_F(InventoryActionsTest, ATrapUnderfootIsSteppedOnOnPurpose) {
  IItemImpl* trap = Lay(eItemCategory::Trap, 1, kPlayerCell);
  ASSERT_NO_FATAL_FAILURE(OpenOn(trap, Mode::FloorItem));
  // With traps not available to the player the list is a single entry, so even PickUp and Throw
  // are missing.
  EXPECT_EQ(Actions(), std::vector<ItemCommand>{C::StepOn}) << "not the player's to take or throw here";
  EXPECT_EQ(Choose(C::StepOn), MenuCode::CloseAll);
  EXPECT_TRUE(Requested());
  // Stepped on on purpose: the trap is found and goes off whatever its roll.
  const auto* impl = dynamic_cast<const CTrapImpl*>(trap);
  ASSERT_NE(impl, nullptr);
  EXPECT_TRUE(impl->IsDetected());
  EXPECT_EQ(impl->forced_, 1);
  // Unlike picking up, stepping on leaves one action in the queue; it is the trap that put it
  // there.
  EXPECT_EQ(Actions_().GetQueueSize(), 1u) << "the trap's own action";
}

// Goes through the real menu controller and not the fixture's menu_: the key press, the request
// flag, the closing over several frames, the end of the session and the queued action being
// played. It shows that the request survives the closing, since the turn is ended from it
// afterwards.
TEST_F(InventoryActionsTest, AHandedOverActionRaisesTheRequestClosesAndSpendsTheTurn) {
  DungeonMenuController controller;
  ASSERT_TRUE(controller.CreateMenus(CActionManager::GetInstance()));
  controller.SetContext(player_);
  auto* inventory = dynamic_cast<CInventoryMenu*>(controller.GetMenu(eMenuType::Inventory));
  ASSERT_NE(inventory, nullptr);
  IItemImpl* drug = Carry(*player_, eItemCategory::Drug, 0);
  controller.Open(eMenuType::Inventory, 0);
  // One controller frame with exactly these keys held. An empty set releases the keys, and the
  // answer is true once the menus have closed.
  const auto frame = [&](std::set<int> held) {
    keys_.frame(std::move(held));
    return controller.Update(kFrame);
  };
  // Idle frames before the first key; only then is the cursor checked to be on the drug.
  for (int i = 0; i < 10; ++i) frame({});
  ASSERT_EQ(inventory->GetSelectedEntry(), drug);
  frame({Orrin::UI::MenuOk});
  // The release between the two presses makes the second OK count as a new press, which then picks
  // the first entry, Drink.
  frame({});
  ASSERT_EQ(inventory->GetActionList().front(), C::Drink);
  EXPECT_FALSE(controller.HasAnyRequest());
  frame({Orrin::UI::MenuOk});
  EXPECT_NE(inventory->GetFlags() & CInventoryMenu::kRequestFlag, 0);
  bool closed = false;
  // Closing is spread over frames, so the loop waits for it but gives up after 30, and a menu that
  // stays open fails the test instead of hanging it.
  for (int i = 0; i < 30 && !closed; ++i) closed = frame({});
  EXPECT_TRUE(closed) << "every menu closes";
  controller.EndSession();
  EXPECT_TRUE(controller.HasAnyRequest()) << "the player's controller ends the turn on it";
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->GetType(), eActionType::UseItem);
  // Playing the action is what uses up the drink; until here it was only queued.
  EXPECT_TRUE(RunActions());
  EXPECT_EQ(player_->inventory_->Size(), 0) << "the drink is gone";
}

TEST_F(InventoryActionsTest, TheActionWindowGrowsWithItsRowsAndMarksTheChoice) {
  CarryWorn(*player_, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
  IItemImpl* sword = Carry(*player_, eItemCategory::Weapon, 1);
  PlacePartner();
  ASSERT_NO_FATAL_FAILURE(OpenOn(sword));
  Actions();
  Choose(C::Equip);
  ASSERT_EQ(menu_->GetEquipChoices(), (std::vector<EquipChoice>{E::FirstSlot, E::SecondSlot, E::GiveToPartner}));
  // One press moves from FirstSlot to SecondSlot, so the marked choice differs from the one a new
  // list starts on.
  Press(Orrin::UI::MenuCursorDown);
  // Earlier fills are dropped so that the count at the end covers this one draw.
  sprites_.fills.clear();
  menu_->DrawActionList(1.0f);
  // Looks for a fill with exactly this rectangle and colour. A row is 176 wide (577 to 753) and 38
  // high; the floats are compared exactly, so a change of layout or colour constants must be
  // repeated here.
  const auto filled = [&](float top, float r, float g, float b) {
    for (const auto& fill : sprites_.fills) {
      if (fill.destination.left == 577.0f && fill.destination.top == top && fill.destination.right == 753.0f &&
          fill.destination.bottom == top + 38.0f && fill.color.r == r && fill.color.g == g && fill.color.b == b) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(filled(111.0f, 0.329f, 1.0f, 0.851f)) << "the Equip row stays marked";
  // Rows are 40 apart and the choices follow the Equip row: Equip at 111, FirstSlot at 151,
  // SecondSlot at 191, which is 111 + 2 * 40. Its fill ends at 229, two short of the next row.
  EXPECT_TRUE(filled(111.0f + 2 * 40.0f, 1.0f, 1.0f, 0.0f)) << "the cursor on the second choice";
  // The two highlights are the whole output of fills, so no other row may be marked.
  EXPECT_EQ(sprites_.fills.size(), 2u);
}

// What goes into which bag and what comes out, played to the end: marks made
// before the put-in go into the bag chosen after it, marks made inside a bag's
// put-in into that bag, marked insides all come out, an unmarked thing goes
// into the one bag chosen.
class InventoryMarksTest : public InventoryActionsTest {
 protected:
  // Copies the bag's contents in the bag's own order; tests that do not care about that order pass
  // the result through Sorted.
  static std::vector<IItemImpl*> Inside(const CSukimaImpl& bag) {
    std::vector<IItemImpl*> out;
    for (int i = 0; i < bag.GetCount(); ++i) out.push_back(bag.GetAt(i));
    return out;
  }
  static std::vector<IItemImpl*> Sorted(std::vector<IItemImpl*> items) {
    // Sorts by address. The order itself means nothing, but two lists of the same items become
    // equal, so membership is compared without fixing the sequence.
    std::sort(items.begin(), items.end());
    return items;
  }
  // Marks the listed item with the mark key.
  void Mark(const IItemImpl* item) {
    ASSERT_NO_FATAL_FAILURE(Select(item));
    // Marking must leave the menu open. Anything but Stay would mean the key was taken for a
    // choice.
    EXPECT_EQ(Press(Orrin::UI::MenuFunction2), MenuCode::Stay);
  }
  // OK on the chosen entry completes the step: the menu closes, the queued
  // action is played out.
  void CompleteOn(const IItemImpl* chosen) {
    // The chosen entry has to be in the list of the pending step. Since exactly one action must be
    // queued, several marked items are shown to travel in one action and cost one turn. It is run
    // here, so callers can check the final contents right after.
    ASSERT_NO_FATAL_FAILURE(Select(chosen));
    ASSERT_EQ(Press(Orrin::UI::MenuOk), MenuCode::CloseAll);
    EXPECT_TRUE(Requested());
    ASSERT_NE(Queued(), nullptr);
    ASSERT_TRUE(RunActions());
  }
};

// The marks come first and the bag second, so PutIn asks for a container. Two equal bags are
// carried and the second is chosen, which shows that the choice decides and not the first bag
// found.
TEST_F(InventoryMarksTest, MarksMadeBeforeThePutInGoIntoTheBagChosenAfterIt) {
  CSukimaImpl* first = CarryBag(*player_, kFillBag);
  CSukimaImpl* second = CarryBag(*player_, kFillBag);
  IItemImpl* drug = Carry(*player_, eItemCategory::Drug, 0);
  IItemImpl* food = Carry(*player_, eItemCategory::Food, 0);
  ASSERT_NO_FATAL_FAILURE(OpenOn(drug));
  ASSERT_NO_FATAL_FAILURE(Mark(drug));
  ASSERT_NO_FATAL_FAILURE(Mark(food));
  EXPECT_EQ(Sorted(menu_->GetMarked()), Sorted({drug, food}));

  // The cursor is placed on a marked item, whose usual entries such as Eat and Throw give way to
  // PutIn.
  ASSERT_NO_FATAL_FAILURE(Select(food));
  EXPECT_EQ(Actions(), std::vector<ItemCommand>{C::PutIn}) << "marked items offer only put in";
  EXPECT_EQ(Choose(C::PutIn), MenuCode::Stay);
  EXPECT_EQ(menu_->GetMode(), Mode::PickContainer);
  EXPECT_EQ(Sorted(menu_->GetList()), Sorted({first, second}));
  ASSERT_NO_FATAL_FAILURE(CompleteOn(second));

  EXPECT_EQ(Sorted(Inside(*second)), Sorted({drug, food}));
  EXPECT_TRUE(Inside(*first).empty());
  EXPECT_EQ(Sorted(player_->inventory_->Items()), Sorted({first, second}));
}

TEST_F(InventoryMarksTest, MarksMadeInsideABagsPutInGoIntoThatBag) {
  CSukimaImpl* bag = CarryBag(*player_, kFillBag);
  CSukimaImpl* other = CarryBag(*player_, kFillBag);
  IItemImpl* drug = Carry(*player_, eItemCategory::Drug, 0);
  IItemImpl* food = Carry(*player_, eItemCategory::Food, 0);
  // Carried but not marked, so that the last check can show it stays outside the bag.
  IItemImpl* left = Carry(*player_, eItemCategory::Food, 1);
  ASSERT_NO_FATAL_FAILURE(OpenOn(bag));
  Actions();
  EXPECT_EQ(Choose(C::PutIn), MenuCode::Stay);
  EXPECT_EQ(menu_->GetMode(), Mode::Inventory);
  ASSERT_NO_FATAL_FAILURE(Mark(drug));
  ASSERT_NO_FATAL_FAILURE(Mark(food));
  // OK on any entry ends the step: the marks go into the bag that began it,
  // whatever the cursor stands on.
  ASSERT_NO_FATAL_FAILURE(CompleteOn(other));

  EXPECT_EQ(Sorted(Inside(*bag)), Sorted({drug, food}));
  EXPECT_TRUE(Inside(*other).empty());
  EXPECT_EQ(Sorted(player_->inventory_->Items()), Sorted({bag, other, left}));
}

TEST_F(InventoryMarksTest, MarkedInsidesAllComeOutAndTheRestStays) {
  CSukimaImpl* bag = CarryBag(*player_, kGivingBag);
  IItemImpl* out1 = Make(eItemCategory::Food, 0);
  IItemImpl* out2 = Make(eItemCategory::Drug, 0);
  IItemImpl* stays = Make(eItemCategory::Food, 1);
  // The insert order differs from nothing the test relies on; what matters is that three items are
  // inside and two are marked.
  for (IItemImpl* item : {out1, out2, stays}) ASSERT_TRUE(bag->Insert(item));
  ASSERT_NO_FATAL_FAILURE(OpenOn(bag));
  Actions();
  EXPECT_EQ(Choose(C::TakeOut), MenuCode::Stay);
  ASSERT_EQ(menu_->GetMode(), Mode::ContainerInside);
  ASSERT_NO_FATAL_FAILURE(Mark(out1));
  ASSERT_NO_FATAL_FAILURE(Mark(out2));
  // OK is pressed on the one unmarked item. With marks present the cursor's entry is not added to
  // them, so it remains in the bag.
  ASSERT_NO_FATAL_FAILURE(CompleteOn(stays));

  EXPECT_EQ(Inside(*bag), std::vector<IItemImpl*>{stays});
  EXPECT_EQ(Sorted(player_->inventory_->Items()), Sorted({bag, out1, out2}));
}

// With no marks, PutIn from the drug's own list takes that drug as the thing to move and asks for
// the bag. The second bag is chosen again, so an action that used the first one would be noticed.
TEST_F(InventoryMarksTest, AnUnmarkedThingGoesIntoTheOneBagChosen) {
  CSukimaImpl* first = CarryBag(*player_, kFillBag);
  CSukimaImpl* second = CarryBag(*player_, kFillBag);
  IItemImpl* drug = Carry(*player_, eItemCategory::Drug, 0);
  ASSERT_NO_FATAL_FAILURE(OpenOn(drug));
  Actions();
  EXPECT_EQ(Choose(C::PutIn), MenuCode::Stay);
  ASSERT_EQ(menu_->GetMode(), Mode::PickContainer);
  ASSERT_NO_FATAL_FAILURE(CompleteOn(second));

  EXPECT_EQ(Inside(*second), std::vector<IItemImpl*>{drug});
  EXPECT_TRUE(Inside(*first).empty());
}

}  // namespace
}  // namespace orrin::test
