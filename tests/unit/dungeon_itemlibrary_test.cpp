// The "Item" table, first half (creation, placement, identity, combining,
// orbs, abilities, resonance): the 97 functions registered in order; each
// function's neutral result for no item, a number, a full userdata, a stale
// and a foreign reference (logged with its name) and for items of the wrong
// kind; the functions on real items, indexes at their ends, equipping in
// place, and in a dungeon visit dropping onto the floor. Also the crafting
// recipes' terms inspecting the offered item.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemfactory.h"
#include "game/item/itemgrowth.h"
#include "game/item/orbdata.h"
#include "game/item/orbimpl.h"
#include "game/item/storageitemmanager.h"
#include "game/item/tagimpl.h"
#include "game/script/scriptmanager.h"
#include "support/dungeon_visit.h"
#include "support/item_mark.h"
#include "support/log_capture.h"
#include "support/object_library.h"

namespace {

using orrin::test::LogCapture;
using orrin::test::ItemMark;
using orrin::test::ObjectLibraryTest;

// Counts and shows the results of a call: "<count>:<first result>".
constexpr char kItemPlaceShown[] = "function shown(...) return select('#', ...) .. ':' .. tostring((...)) end";

// A call's results as "<count>:<first>" ("error: ..." when it raised one).
std::string itemPlaceShownIn(lua_State* L, const std::string& call) {
  // Remembered so that the result string, or the error message, can be dropped once it has been
  // copied.
  const int top = lua_gettop(L);
  std::string out;
  // The call is pasted into a chunk as text: "Item.get_type(made)" runs as "return
  // shown(Item.get_type(made))". The state must already hold shown(), or each call reads as an
  // error. A function without results gives "0:nil" and one that returns nil gives "1:nil".
  if (luaL_dostring(L, ("return shown(" + call + ")").c_str()) != 0) {
    out = std::string("error: ") + lua_tostring(L, -1);
  } else {
    out = lua_tostring(L, -1);
  }
  lua_settop(L, top);
  return out;
}

// Gives the item a global name, so that the call strings of the tests can mention it. The
// reference is made by the same function the fixture above uses for its item arguments.
void itemPlaceSetGlobal(lua_State* L, const char* name, const IItemImpl* item) {
  ScriptPushItemRef(L, item);
  lua_setglobal(L, name);
}

TEST(ItemLibraryRegistrationTest, TheNinetySevenFunctionsAreRegisteredInOrder) {
  const std::vector<std::string> expected = {
      "create_item", "create_copy", "append_item", "equip_item", "drop_item", "store_item", "swap_item", "remove_item",
      "get_category", "get_type", "combine", "can_combine", "get_num_orbs", "get_max_orb_slot", "get_orb", "set_orb",
      "has_orb", "has_orb_in_allslot", "remove_orb", "remove_orb_from", "remove_all_orb", "expand_orb_slot",
      "extract_orb", "get_orb_name", "get_num_abilities", "get_ability", "has_ability", "remove_ability",
      "remove_ability_from", "remove_all_ability", "get_ability_name", "get_num_resonance", "get_resonance",
      "has_resonance", "get_name", "get_yomi", "get_caption", "get_log_name", "get_item_name", "is_shop_item",
      "set_shop_flag", "clear_shop_flag", "get_buy_price", "get_sell_price", "is_unidentified", "identify",
      "unidentified", "forget", "recollect", "is_curse", "curse", "uncurse", "is_curseable", "is_bless", "bless",
      "unbless", "is_frozen", "frozen", "unfrozen", "is_equipping", "is_bakeable", "bake_item", "is_mimic", "get_rank",
      "set_rank", "get_max_rank", "get_level", "update_level", "update_level_max", "get_max_level", "is_max_level",
      "get_aug", "get_max_aug", "get_min_aug", "set_aug", "reincarnation", "reincarnation_self", "get_reincarnation",
      "get_max_reincarnation", "is_max_reincarnation", "get_attack", "get_defense", "get_attack_factor",
      "get_defense_factor", "get_kill_count", "get_exp", "clear_exp", "get_necessary_exp", "get_rarity",
      "is_twohanded", "set_fixed_texture", "set_fixed_hiteffect", "reset_fixed_texture", "reset_fixed_hiteffect",
      "get_use_count", "set_use_count", "set_trap_detect"};
  // Checks the list above first, so that a name dropped while editing it is reported as such and
  // not as a mismatch with the table.
  ASSERT_EQ(expected.size(), 97u);

  ScriptManager manager;
  // The command has to be added before Initialize(), which is where the "Item" table checked below
  // comes into being.
  manager.AddCommand(new ItemCommand());
  ASSERT_TRUE(manager.Initialize());
  lua_State* L = manager.GetState();
  lua_getglobal(L, ItemCommand::kName);
  EXPECT_TRUE(lua_islightuserdata(L, -1)) << "the module publishes itself as \"ItemCommand\"";
  lua_pop(L, 1);

  std::vector<std::string> order;
  // The order is taken from the registration list, because walking a Lua table gives its keys in
  // no fixed order.
  for (const ScriptLibraryFunction& f : ItemCommand::Functions()) order.push_back(f.name);
  EXPECT_EQ(order, expected);

  // Lua's table holds exactly those names, each the registered function.
  lua_getglobal(L, "Item");
  ASSERT_TRUE(lua_istable(L, -1));
  int entries = 0;
  // A nil key starts the walk. Each lua_next replaces the key with the next one and pushes its
  // value; popping the value alone leaves the key for the following step.
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    ++entries;
    lua_pop(L, 1);
  }
  // The count and the lookup by name below work together: 97 entries, with each registered name
  // found, leaves no room for an extra one.
  EXPECT_EQ(entries, 97);
  for (const ScriptLibraryFunction& f : ItemCommand::Functions()) {
    lua_getfield(L, -1, f.name);
    // Compares the C function pointers, so two names swapped in the registration would be noticed.
    EXPECT_EQ(lua_tocfunction(L, -1), f.function) << f.name;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

// Fixture for the tests outside a dungeon visit. Items are made in C++, given a global name and
// then used from Lua through shown(), whose "<count>:<first>" strings the tests compare.
class ItemPlaceLibraryTest : public ObjectLibraryTest {
 protected:
  void SetUp() override {
    ObjectLibraryTest::SetUp();
    // The module is registered before its functions, and shown() is defined last; each step is
    // asserted, since the tests cannot run without any of them.
    ASSERT_TRUE(items_.Register(L));
    ASSERT_TRUE(items_.RegisterFunctions(L));
    ASSERT_TRUE(run(kItemPlaceShown));
  }

  std::string shown(const std::string& call) { return itemPlaceShownIn(L, call); }
  IItemImpl* create(eItemCategory category, int type) {
    IItemImpl* made = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(made, nullptr);
    return made;
  }
  void setItem(const char* name, const IItemImpl* item) { itemPlaceSetGlobal(L, name, item); }
  // Scripts name actors by their handle number, while items go through references, hence two
  // setters.
  void setHandle(const char* name, const IGameObj* obj) {
    lua_pushnumber(L, obj->GetHandle());
    lua_setglobal(L, name);
  }

  ItemCommand items_;
};

// Every function of this half with each kind of non-item as its item (as
// either item of the two-item functions), the other arguments well formed:
// the neutral result, nothing else; a non-nil non-item is logged once per
// call with the function's name.
TEST_F(ItemPlaceLibraryTest, WithoutAnItemEachFunctionAnswersItsNeutralResult) {
  CActor* holder = actor(eActorCategory::Player);
  setHandle("holder", holder);
  IItemImpl* keep = create(eItemCategory::Weapon, typeOf(eItemCategory::Weapon, "WoodenStick"));
  setItem("keep", keep);
  // A stale reference: the handle of an item that has ended.
  auto gone = std::make_unique<IItemImpl>();
  // The reference is made while the item is alive; the item ends on the next line, so Lua is left
  // with a reference whose target is gone.
  setItem("stale", gone.get());
  gone.reset();
  // A foreign one: the address of something that is no item.
  int notAnItem = 7;
  // A real address, but of an int. The functions must recognise that it names no item without
  // reading it as one.
  lua_pushlightuserdata(L, &notAnItem);
  lua_setglobal(L, "foreign");
  lua_newuserdata(L, 16);
  lua_setglobal(L, "full");

  struct Case {
    const char* call;  // X stands for the non-item
    const char* neutral;
  };
  // "0:nil" marks functions that return nothing, and "1:nil" those that return one nil. Functions
  // with two items are tried with X on the left, on the right and on both sides.
  const Case cases[] = {
      {"Item.create_copy(X)", "1:nil"},
      {"Item.append_item(X, holder)", "1:false"},
      {"Item.equip_item(X, holder)", "1:false"},
      {"Item.drop_item(X, 1, 1, 0)", "1:false"},
      {"Item.store_item(X)", "1:false"},
      {"Item.swap_item(X, keep)", "1:false"},
      {"Item.swap_item(X, X)", "1:false"},
      {"Item.swap_item(keep, X)", "1:false"},
      {"Item.remove_item(X)", "0:nil"},
      {"Item.get_category(X)", "1:-1"},
      {"Item.get_type(X)", "1:-1"},
      {"Item.combine(X, keep)", "1:false"},
      {"Item.combine(X, X)", "1:false"},
      {"Item.combine(keep, X)", "1:false"},
      {"Item.can_combine(X, keep)", "1:false"},
      {"Item.can_combine(X, X)", "1:false"},
      {"Item.can_combine(keep, X)", "1:false"},
      {"Item.get_num_orbs(X)", "1:0"},
      {"Item.get_max_orb_slot(X)", "1:0"},
      {"Item.get_orb(X, 0)", "1:-1"},
      {"Item.set_orb(X, 1)", "1:false"},
      {"Item.has_orb(X, 1)", "1:false"},
      {"Item.has_orb_in_allslot(X, 1)", "1:false"},
      {"Item.remove_orb(X, 0)", "0:nil"},
      {"Item.remove_orb_from(X, 1)", "0:nil"},
      {"Item.remove_all_orb(X)", "0:nil"},
      {"Item.expand_orb_slot(X, 2)", "0:nil"},
      {"Item.extract_orb(X, 0)", "1:nil"},
      {"Item.get_orb_name(X, 0)", "1:nil"},
      {"Item.get_num_abilities(X)", "1:0"},
      {"Item.get_ability(X, 0)", "1:-1"},
      {"Item.has_ability(X, 1)", "1:false"},
      {"Item.remove_ability(X, 0)", "0:nil"},
      {"Item.remove_ability_from(X, 1)", "0:nil"},
      {"Item.remove_all_ability(X)", "0:nil"},
      {"Item.get_ability_name(X, 0)", "1:nil"},
      {"Item.get_num_resonance(X)", "1:0"},
      {"Item.get_resonance(X, 0)", "1:-1"},
      {"Item.has_resonance(X, 1)", "1:false"},
  };
  // Taken before the loop, so the check after it shows that no append or equip call put anything
  // into the bag.
  const size_t bagBefore = static_cast<size_t>(holder->inventory_->Size());
  for (const Case& c : cases) {
    const std::string call(c.call);
    // Cuts the name out of the call, so "Item.get_orb(X, 0)" gives "Item.get_orb", the prefix
    // expected in the log.
    const std::string function = call.substr(0, call.find('('));
    for (const char* value : {"nil", "42", "'text'", "full", "stale", "foreign"}) {
      std::string made = call;
      // Replaces every X, so "Item.swap_item(X, X)" with 42 becomes "Item.swap_item(42, 42)". The
      // search starts over each time, so it ends only because no value contains a capital X; a
      // value with one would loop forever.
      for (size_t at = made.find('X'); at != std::string::npos; at = made.find('X')) made.replace(at, 1, value);
      // A new capture for each call, so that lines from the previous one are not counted.
      LogCapture log;
      EXPECT_EQ(shown(made), c.neutral) << made;
      // One line per call, naming the function, even with two bad items.
      const int expectedLines = std::string(value) == "nil" ? 0 : 1;
      EXPECT_EQ(log.count(function + ": argument "), expectedLines) << made << "\n" << log.text();
    }
  }
  EXPECT_EQ(static_cast<size_t>(holder->inventory_->Size()), bagBefore);
  // keep was the valid partner in the swap and combine calls, so it would be the one lost if a
  // refused call still used an item up.
  EXPECT_TRUE(CDungeonItemManager::GetInstance()->Owns(keep)) << "the well-formed item was left as it was";
  EXPECT_EQ(keep->location_, eItemLocation::None);
}

// The equipment-only functions and the handle checks with items of the wrong
// kind: a food item, an actor handle that names nothing or no actor.
TEST_F(ItemPlaceLibraryTest, EquipmentOnlyFunctionsAndActorHandlesRefuseTheWrongKind) {
  CActor* holder = actor(eActorCategory::Player);
  setHandle("holder", holder);
  setItem("food", create(eItemCategory::Food, 0));
  setItem("stick", create(eItemCategory::Weapon, typeOf(eItemCategory::Weapon, "WoodenStick")));
  // The food is a real item, so these refusals come from its kind. The stick is real equipment, so
  // for it the actor argument is to blame: 0, 9999 and 'x' name no actor.
  const std::pair<const char*, const char*> cases[] = {
      {"Item.equip_item(food, holder)", "1:false"},
      {"Item.set_orb(food, 1)", "1:false"},
      {"Item.get_num_resonance(food)", "1:0"},
      {"Item.get_resonance(food, 0)", "1:-1"},
      {"Item.has_resonance(food, 1)", "1:false"},
      {"Item.equip_item(stick, 0)", "1:false"},
      {"Item.equip_item(stick, 9999)", "1:false"},
      {"Item.append_item(stick, 'x')", "1:false"},
  };
  for (const auto& [call, neutral] : cases) EXPECT_EQ(shown(call), neutral) << call;
  // The function returns nothing either way, so all that can be checked is that it does not raise
  // for a food.
  ASSERT_TRUE(run("Item.expand_orb_slot(food, 3)"));
  EXPECT_EQ(holder->inventory_->Size(), 0);
}

TEST_F(ItemPlaceLibraryTest, CreatedAndCopiedItemsAreRunItemsOfTheirIdentity) {
  const int stick = typeOf(eItemCategory::Weapon, "WoodenStick");
  // One chunk makes all three, and their globals stay for the calls below. The pair 99 and 3 is
  // chosen to have no description.
  ASSERT_TRUE(run("made = Item.create_item(0, " + std::to_string(stick) +
                  ") copy = Item.create_copy(made) odd = Item.create_item(99, 3)"));
  EXPECT_EQ(shown("Item.get_category(made)"), "1:0");
  EXPECT_EQ(shown("Item.get_type(made)"), "1:" + std::to_string(stick));
  EXPECT_EQ(shown("Item.get_type(copy)"), "1:" + std::to_string(stick));
  // Two references to one item could compare equal, so this shows that the copy is an item of its
  // own.
  EXPECT_EQ(shown("made ~= copy"), "1:true");
  // A pair without a description falls back to the Other item of type 0.
  EXPECT_EQ(shown("Item.get_category(odd)"), "1:" + std::to_string(static_cast<int>(eItemCategory::Other)));
  EXPECT_EQ(shown("Item.get_type(odd)"), "1:0");

  // Removed, the reference is stale: no item (logged), not freed memory.
  lua_getglobal(L, "copy");
  // The C++ pointer is fetched while the item is alive; after the removal it may not be used,
  // which is why a mark is taken from it.
  IItemImpl* copy = ScriptItemRefAt(L, -1);
  lua_pop(L, 1);
  EXPECT_TRUE(CDungeonItemManager::GetInstance()->Owns(copy));
  const ItemMark removed(copy);
  ASSERT_TRUE(run("Item.remove_item(copy)"));
  EXPECT_FALSE(removed.ListedBy(*CDungeonItemManager::GetInstance()));
  LogCapture log;
  EXPECT_EQ(shown("Item.get_category(copy)"), "1:-1");
  // Exactly one line is expected, naming the function and the position of the argument.
  EXPECT_EQ(log.count("Item.get_category: argument 1 names no live item"), 1) << log.text();
}

// The functions that make or end items use the run's item manager only when
// it exists: without one each answers its neutral result, logged, and no
// manager is made behind the game's back.
TEST_F(ItemPlaceLibraryTest, WithoutTheRunItemManagerNothingIsMadeOrUsedUp) {
  const int stickType = typeOf(eItemCategory::Weapon, "WoodenStick");
  // Made by the factory and owned here, so it outlives the manager that is destroyed below; an
  // item of the run could not be used for this.
  std::unique_ptr<IItemImpl> stick = CreateItemImpl(static_cast<int>(eItemCategory::Weapon), stickType);
  ASSERT_TRUE(stick && stick->Init(static_cast<int>(eItemCategory::Weapon), stickType));
  // Leaves exactly one known orb, so extract_orb has something to take and would succeed if a
  // manager were there.
  stick->RemoveAllOrbs();
  stick->AppendOrb(orb(eOrbType::Sweets));
  auto* equip = dynamic_cast<CEquipImpl*>(stick.get());
  ASSERT_NE(equip, nullptr);
  setItem("stick", stick.get());
  // Done after the preparations, so the calls below find a live item and no manager.
  DestroyDungeonItemManager();

  const std::pair<std::string, const char*> cases[] = {
      {"Item.create_item(0, " + std::to_string(stickType) + ")", "1:nil"},
      {"Item.create_copy(stick)", "1:nil"},
      {"Item.extract_orb(stick, 0)", "1:nil"},
      {"Item.reincarnation_self(stick, 2)", "1:false"},
  };
  for (const auto& [call, neutral] : cases) {
    LogCapture log;
    EXPECT_EQ(shown(call), neutral) << call;
    const std::string function = call.substr(0, call.find('('));
    EXPECT_EQ(log.count(function + ": there is no run item manager"), 1) << call << "\n" << log.text();
    // FindInstance() looks without making one. Checked after each call, so a function that brought
    // a manager into being is named by the failure.
    EXPECT_EQ(CDungeonItemManager::FindInstance(), nullptr) << call;
  }
  // extract_orb has to find the manager missing before it takes the orb out; in the other order
  // the orb would be lost with nothing to hold it.
  ASSERT_EQ(stick->GetOrbs().size(), 1u) << "the orb stays in the item";
  EXPECT_EQ(equip->reincarnations_, 0);
}

TEST_F(ItemPlaceLibraryTest, AppendAndSwapMoveItemsBetweenBags) {
  // An enemy carries the second bag, so the moves also cross from one kind of actor to another.
  CActor* first = actor(eActorCategory::Player, 1, 1);
  CActor* second = actor(eActorCategory::Enemy, 3, 1);
  setHandle("first", first);
  setHandle("second", second);
  IItemImpl* a = create(eItemCategory::Food, 0);
  IItemImpl* b = create(eItemCategory::Food, 1);
  setItem("a", a);
  setItem("b", b);
  EXPECT_EQ(shown("Item.append_item(a, first)"), "1:true");
  EXPECT_EQ(shown("Item.append_item(b, second)"), "1:true");
  // Both sides are kept in step: the item knows its holder, and the bag lists the item.
  EXPECT_EQ(a->holder_, first);
  // The two foods have different types and lie in different bags, and each takes over the other's
  // holder.
  EXPECT_EQ(shown("Item.swap_item(a, b)"), "1:true");
  EXPECT_EQ(a->holder_, second);
  EXPECT_EQ(b->holder_, first);
  // The swapped item takes the place the other had, here the first slot.
  EXPECT_EQ(first->inventory_->GetAt(0), b);
  // Appending to another bag takes the item out of the one it was in.
  EXPECT_EQ(shown("Item.append_item(b, second)"), "1:true");
  EXPECT_EQ(first->inventory_->Size(), 0);
  EXPECT_EQ(second->inventory_->Size(), 2);

  // A stored item stays in its storage.
  IItemImpl* stored = create(eItemCategory::Food, 0);
  // The location is set by hand, and no storage is made in this test: the refusal goes by the
  // item's location.
  stored->SetHolder(eItemLocation::Storage, nullptr);
  setItem("stored", stored);
  LogCapture log;
  EXPECT_EQ(shown("Item.append_item(stored, first)"), "1:false");
  EXPECT_EQ(stored->location_, eItemLocation::Storage);
  EXPECT_EQ(log.count("Item.append_item: the item is kept in a storage"), 1) << log.text();
}

// A swap that would change nothing answers false and leaves both items
// where they were: an item with itself, two items lying nowhere, and an item
// a storage keeps.
TEST_F(ItemPlaceLibraryTest, SwapItemIsFalseWhenNothingIsExchanged) {
  CreateStorageItemManagers();
  CActor* holder = actor(eActorCategory::Player);
  // Made straight into the bag, so this item has a holder, while the two loose ones below have
  // none.
  IItemImpl* carried = holder->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), 0);
  ASSERT_NE(carried, nullptr);
  IItemImpl* loose = create(eItemCategory::Food, 1);
  IItemImpl* otherLoose = create(eItemCategory::Food, 2);
  IItemImpl* stored = create(eItemCategory::Drug, 0);
  ASSERT_NE(StorageItemManager::GetCurrent()->Store(stored), nullptr);
  setItem("carried", carried);
  setItem("loose", loose);
  setItem("other", otherLoose);
  setItem("stored", stored);

  struct Case {
    const char* call;
    int warnings;  // "kept in a storage" lines
  };
  // Swapping an item with itself, or two loose ones, is refused without a word. A stored item is
  // refused with one warning, whether it stands first or second.
  for (const Case& c : {Case{"Item.swap_item(carried, carried)", 0}, Case{"Item.swap_item(loose, other)", 0},
                        Case{"Item.swap_item(carried, stored)", 1}, Case{"Item.swap_item(stored, loose)", 1}}) {
    LogCapture log;
    EXPECT_EQ(shown(c.call), "1:false") << c.call;
    EXPECT_EQ(log.count("Item.swap_item: the item is kept in a storage"), c.warnings) << c.call << "\n" << log.text();
  }
  ASSERT_EQ(holder->inventory_->Size(), 1);
  EXPECT_EQ(holder->inventory_->GetAt(0), carried);
  EXPECT_EQ(carried->holder_, holder);
  EXPECT_EQ(stored->location_, eItemLocation::Storage);
  // The storage's own entry is checked as well as the item's location, so both records must agree
  // that nothing moved.
  EXPECT_EQ(StorageItemManager::GetCurrent()->GetEntries()[0].item, stored);
  EXPECT_EQ(loose->location_, eItemLocation::None);

  // A loose item takes the carried one's place: that is a swap.
  EXPECT_EQ(shown("Item.swap_item(carried, loose)"), "1:true");
  // The loose food now sits in slot 0, and the carried one is left without a holder: a swap needs
  // just one of the two to lie somewhere.
  EXPECT_EQ(holder->inventory_->GetAt(0), loose);
  EXPECT_EQ(carried->holder_, nullptr);
  DestroyStorageItemManagers();
}

// A stored item leaves the run for the current storage; an equal one stacks
// onto its entry and ends, so its reference goes stale.
TEST_F(ItemPlaceLibraryTest, StoreItemMovesTheItemIntoTheCurrentStorage) {
  CreateStorageItemManagers();
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  ASSERT_NE(storage, nullptr);
  IItemImpl* first = create(eItemCategory::Food, 0);
  // Same category and type as the first, so that the second store call stacks instead of adding an
  // entry.
  IItemImpl* second = create(eItemCategory::Food, 0);
  setItem("first", first);
  setItem("second", second);
  EXPECT_EQ(shown("Item.store_item(first)"), "1:true");
  ASSERT_EQ(storage->GetEntryCount(), 1u);
  EXPECT_EQ(storage->GetEntries()[0].item, first);
  EXPECT_EQ(first->location_, eItemLocation::Storage);
  // Being stored means leaving the run: the run's manager no longer lists the item, which is the
  // reason other functions refuse to use it up.
  EXPECT_FALSE(CDungeonItemManager::GetInstance()->Owns(first));

  EXPECT_EQ(shown("Item.store_item(second)"), "1:true");
  ASSERT_EQ(storage->GetEntryCount(), 1u);
  // Still one entry, now counting 2. The entry keeps the first item as its representative, and the
  // second object is gone.
  EXPECT_EQ(storage->GetEntries()[0].count, 2u);
  // The two references part ways here: second names an item that has ended and gives -1, while
  // first still answers 3, the number of the Food category.
  EXPECT_EQ(shown("Item.get_category(second)"), "1:-1") << "the stacked item has ended";
  EXPECT_EQ(shown("Item.get_category(first)"), "1:3") << "the entry's item is still an item";
  DestroyStorageItemManagers();
}

// Without the storages nothing is stored; an item a storage keeps is not
// taken again.
TEST_F(ItemPlaceLibraryTest, StoreItemNeedsTheStoragesAndLeavesAStoredItemWhereItIs) {
  IItemImpl* food = create(eItemCategory::Food, 0);
  setItem("food", food);
  // A precondition: the first call must meet a game without storages, so they are created only
  // afterwards.
  ASSERT_EQ(StorageItemManager::GetCurrent(), nullptr);
  EXPECT_EQ(shown("Item.store_item(food)"), "1:false");
  // A refused store must not take the item out of the run, or it would belong to nobody.
  EXPECT_TRUE(CDungeonItemManager::GetInstance()->Owns(food));

  CreateStorageItemManagers();
  // A second kind of kept place next to Storage. It is set by hand and has to be refused in the
  // same way, with the location unchanged.
  food->SetHolder(eItemLocation::StoredContainer, nullptr);
  LogCapture log;
  EXPECT_EQ(shown("Item.store_item(food)"), "1:false");
  EXPECT_EQ(food->location_, eItemLocation::StoredContainer);
  EXPECT_EQ(log.count("Item.store_item: the item is kept in a storage"), 1) << log.text();
  // Undoes the location set by hand above, since the item never really entered a container.
  food->ClearHolder();
  DestroyStorageItemManagers();
}

// Two paths through equip_item: an item already in the wearer's bag is put on where it lies, and
// one from elsewhere is appended first.
TEST_F(ItemPlaceLibraryTest, EquipItemWearsAnItemOfTheBagInPlaceAndAppendsAnyOther) {
  CActor* wearer = actor(eActorCategory::Player);
  setHandle("wearer", wearer);
  const int stick = typeOf(eItemCategory::Weapon, "WoodenStick");
  IItemImpl* carried = wearer->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Weapon), stick);
  ASSERT_NE(carried, nullptr);
  // A second item makes the check below sharper: the bag must still hold 2, with the stick in its
  // old slot, so it was not taken out and appended behind the food.
  wearer->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), 0);
  setItem("carried", carried);
  EXPECT_EQ(shown("Item.equip_item(carried, wearer)"), "1:true");
  EXPECT_EQ(wearer->inventory_->Size(), 2) << "worn where it lies, not appended again";
  EXPECT_EQ(wearer->inventory_->GetAt(0), carried);
  EXPECT_EQ(carried->GetEquipSlot(), 0);

  IItemImpl* shield = create(eItemCategory::Shield, typeOf(eItemCategory::Shield, "LidOfPot"));
  setItem("shield", shield);
  EXPECT_EQ(shown("Item.equip_item(shield, wearer)"), "1:true");
  // The shield was in no bag, so the size goes from 2 to 3, unlike the stick above.
  EXPECT_EQ(wearer->inventory_->Size(), 3);
  EXPECT_EQ(shield->holder_, wearer);
  EXPECT_TRUE(shield->HasFlags(ItemStateFlags::Equipped));
}

TEST_F(ItemPlaceLibraryTest, CombineConsumesTheOtherOnlyWhenItSucceeds) {
  IItemImpl* tonic = create(eItemCategory::Drug, 0);
  IItemImpl* stick = create(eItemCategory::Weapon, typeOf(eItemCategory::Weapon, "WoodenStick"));
  setItem("tonic", tonic);
  setItem("stick", stick);
  // can_combine and combine have to agree: the question is asked first, then the act is tried with
  // the same pair.
  EXPECT_EQ(shown("Item.can_combine(tonic, stick)"), "1:false") << "a drug takes nothing in";
  EXPECT_EQ(shown("Item.combine(tonic, stick)"), "1:false");
  EXPECT_TRUE(CDungeonItemManager::GetInstance()->Owns(stick)) << "a failed combine deletes nothing";
  // An item never combines with itself: it would be deleted as the consumed one.
  EXPECT_EQ(shown("Item.combine(stick, stick)"), "1:false");
  // The query refuses the same pair, so a script that asks first is not told yes for something
  // combine then declines.
  EXPECT_EQ(shown("Item.can_combine(stick, stick)"), "1:false");
  EXPECT_TRUE(CDungeonItemManager::GetInstance()->Owns(stick));
}

// Combining uses the other item up: two tags join their uses and the second
// ends. An item the run's manager does not list (kept in a storage, or held
// by no manager) would outlive its use: nothing is combined.
TEST_F(ItemPlaceLibraryTest, CombineUsesUpOnlyAnItemOfTheRun) {
  CreateStorageItemManagers();
  // Gives a tag an exact number of uses, whatever it was made with: all are consumed, then the
  // wanted ones are added.
  auto tagWith = [](IItemImpl* item, int uses) {
    auto* tag = dynamic_cast<CTagImpl*>(item);
    EXPECT_NE(tag, nullptr);
    // EXPECT_NE records the failure but does not stop, so a null tag leaves here before it is
    // used; the ASSERT_TRUE further down then ends the test.
    if (tag == nullptr) return tag;
    tag->ConsumeUses(tag->GetUses());
    tag->AddUses(uses);
    return tag;
  };
  // The uses differ, so each sum can be traced to its source: 2 + 3 from used gives 5, while
  // stored with 4 and unlisted with 5 must add nothing.
  CTagImpl* kept = tagWith(create(eItemCategory::Tag, 0), 2);
  CTagImpl* used = tagWith(create(eItemCategory::Tag, 0), 3);
  CTagImpl* stored = tagWith(create(eItemCategory::Tag, 0), 4);
  ASSERT_TRUE(kept && used && stored);
  ASSERT_NE(StorageItemManager::GetCurrent()->Store(stored), nullptr);
  // Comes from the factory and is owned by this pointer, so no manager lists it.
  std::unique_ptr<IItemImpl> unlisted = CreateItemImpl(static_cast<int>(eItemCategory::Tag), 0);
  ASSERT_TRUE(unlisted && unlisted->Init(static_cast<int>(eItemCategory::Tag), 0));
  tagWith(unlisted.get(), 5);
  setItem("kept", kept);
  setItem("used", used);
  setItem("stored", stored);
  setItem("unlisted", unlisted.get());

  EXPECT_EQ(shown("Item.can_combine(kept, used)"), "1:true");
  // Marked before combining, since the object behind used has ended afterwards.
  const ItemMark usedUp(used);
  EXPECT_EQ(shown("Item.combine(kept, used)"), "1:true");
  // 2 + 3: the uses of the consumed tag are carried over, not thrown away.
  EXPECT_EQ(kept->GetUses(), 5);
  EXPECT_FALSE(usedUp.ListedBy(*CDungeonItemManager::GetInstance())) << "the used tag has ended";
  EXPECT_EQ(shown("Item.get_category(used)"), "1:-1");

  // The same kind of tag as the pair that just combined, so the refusal can only come from where
  // these two are kept.
  for (const char* call : {"Item.combine(kept, stored)", "Item.combine(kept, unlisted)"}) {
    LogCapture log;
    EXPECT_EQ(shown(call), "1:false") << call;
    EXPECT_EQ(log.count("Item.combine: the item to use up is not one of the run's"), 1) << call << "\n" << log.text();
  }
  // Checked after both refusals: adding the uses before looking at the source would give more than
  // 5 while the source stayed usable.
  EXPECT_EQ(kept->GetUses(), 5) << "no uses joined from an item that stays";
  EXPECT_EQ(stored->GetUses(), 4);
  EXPECT_EQ(stored->location_, eItemLocation::Storage);
  EXPECT_EQ(StorageItemManager::GetCurrent()->GetEntries()[0].item, stored);
  DestroyStorageItemManagers();
}

// Orb queries on a weapon with three orbs: in range, at -1 and at the count.
TEST_F(ItemPlaceLibraryTest, OrbIndexesOutsideTheListAnswerTheNeutralResult) {
  IItemImpl* stick = create(eItemCategory::Weapon, typeOf(eItemCategory::Weapon, "WoodenStick"));
  // Takes out whatever orbs the stick was made with, so the indexes below refer to exactly the
  // three that follow.
  stick->RemoveAllOrbs();
  for (eOrbType type : {eOrbType::Sweets, eOrbType::Killer, eOrbType::Digging}) stick->AppendOrb(orb(type));
  setItem("stick", stick);
  const std::string sweets = std::to_string(static_cast<int>(eOrbType::Sweets));
  const std::string digging = std::to_string(static_cast<int>(eOrbType::Digging));
  const std::string lastName = stick->GetOrbs()[2]->GetNameText();
  // All of these leave the list alone, including the extract_orb calls, whose indexes are out of
  // range, so every row sees the same three orbs. Valid indexes are 0 to 2; -1 and 3 are the
  // nearest wrong ones.
  const std::pair<std::string, std::string> cases[] = {
      {"Item.get_num_orbs(stick)", "1:3"},
      {"Item.get_orb(stick, 0)", "1:" + sweets},
      {"Item.get_orb(stick, 2)", "1:" + digging},
      {"Item.get_orb(stick, -1)", "1:-1"},
      {"Item.get_orb(stick, 3)", "1:-1"},
      {"Item.get_orb(stick, 'x')", "1:" + sweets},  // a non-number reads as 0
      {"Item.get_orb_name(stick, 2)", "1:" + lastName},
      {"Item.get_orb_name(stick, -1)", "1:nil"},
      {"Item.get_orb_name(stick, 3)", "1:nil"},
      {"Item.has_orb(stick, " + digging + ")", "1:true"},
      {"Item.has_orb(stick, " + std::to_string(static_cast<int>(eOrbType::Resist)) + ")", "1:false"},
      {"Item.extract_orb(stick, 3)", "1:nil"},
      {"Item.extract_orb(stick, -1)", "1:nil"},
  };
  for (const auto& [call, result] : cases) EXPECT_EQ(shown(call), result) << call;
  ASSERT_TRUE(run("Item.remove_orb(stick, 3) Item.remove_orb(stick, -1)"));
  EXPECT_EQ(stick->GetOrbs().size(), 3u) << "removals outside the list do nothing";
  // Takes out the middle orb, and the one behind it moves up: Digging goes from index 2 to 1.
  ASSERT_TRUE(run("Item.remove_orb(stick, 1)"));
  EXPECT_EQ(shown("Item.get_orb(stick, 1)"), "1:" + digging);
  // This variant takes an orb type, not an index. It removes Digging and leaves Sweets alone, so
  // the count falls from 2 to 1.
  ASSERT_TRUE(run("Item.remove_orb_from(stick, " + digging + ")"));
  EXPECT_EQ(shown("Item.get_num_orbs(stick)"), "1:1");
  ASSERT_TRUE(run("Item.remove_all_orb(stick)"));
  EXPECT_EQ(shown("Item.get_num_orbs(stick)"), "1:0");
}

TEST_F(ItemPlaceLibraryTest, ExtractOrbMakesAnOrbItemAndTakesTheOrbOut) {
  IItemImpl* stick = create(eItemCategory::Weapon, typeOf(eItemCategory::Weapon, "WoodenStick"));
  stick->RemoveAllOrbs();
  stick->AppendOrb(orb(eOrbType::Sweets));
  // A second orb, so the test can tell that index 1 was taken and not simply the first.
  stick->AppendOrb(orb(eOrbType::Digging));
  // Set before the extraction, because the new orb item takes over the unpaid state of its source.
  ASSERT_TRUE(stick->SetShopFlag());
  setItem("stick", stick);
  ASSERT_TRUE(run("extracted = Item.extract_orb(stick, 1)"));
  lua_getglobal(L, "extracted");
  // Turns the Lua result back into a pointer, so the made item can be checked directly.
  IItemImpl* made = ScriptItemRefAt(L, -1);
  lua_pop(L, 1);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(CDungeonItemManager::GetInstance()->Owns(made));
  EXPECT_EQ(made->GetCategory(), eItemCategory::Orb);
  EXPECT_EQ(made->type_, static_cast<int>(eOrbType::Digging));
  ASSERT_NE(made->GetOrbData(), nullptr);
  // The item's type number and the orb data inside it both have to say Digging: the first tells
  // which item it is, the second is what it carries.
  EXPECT_EQ(made->GetOrbData()->GetType(), static_cast<int>(eOrbType::Digging));
  EXPECT_TRUE(made->IsShopItem()) << "an unpaid source gives an unpaid orb";
  // The orb has moved, not been copied: Sweets alone is left in the stick.
  ASSERT_EQ(stick->GetOrbs().size(), 1u);
  EXPECT_EQ(stick->GetOrbs()[0]->GetType(), static_cast<int>(eOrbType::Sweets));
}

TEST_F(ItemPlaceLibraryTest, SetOrbAndExpandOrbSlotWorkOnEquipment) {
  auto* stick = dynamic_cast<CEquipImpl*>(create(eItemCategory::Weapon, typeOf(eItemCategory::Weapon, "WoodenStick")));
  ASSERT_NE(stick, nullptr);
  stick->RemoveAllOrbs();
  setItem("stick", stick);
  // The starting number of slots is read from the stick, so the steps below are relative to
  // whatever the data gives it.
  const int slots = stick->GetMaxOrbSlot();
  EXPECT_EQ(shown("Item.get_max_orb_slot(stick)"), "1:" + std::to_string(slots));
  ASSERT_TRUE(run("Item.expand_orb_slot(stick, 0) Item.expand_orb_slot(stick, -3)"));
  EXPECT_EQ(stick->GetMaxOrbSlot(), slots) << "no expansion by a count below 1";
  const int limit = static_cast<int>(GetMaxOrbSlotLimit());
  // A precondition: with no room left, a growth of one could not be told from being held at the
  // limit.
  ASSERT_LT(slots, limit) << "the stick has room to grow";
  ASSERT_TRUE(run("Item.expand_orb_slot(stick, 1)"));
  EXPECT_EQ(stick->GetMaxOrbSlot(), slots + 1);
  // A huge request is cut down to the limit and still applied, in contrast to counts below 1,
  // which do nothing.
  ASSERT_TRUE(run("Item.expand_orb_slot(stick, 100000)"));
  EXPECT_EQ(stick->GetMaxOrbSlot(), limit) << "held to the limit";

  const std::string sweets = std::to_string(static_cast<int>(eOrbType::Sweets));
  EXPECT_EQ(shown("Item.has_orb(stick, " + sweets + ")"), "1:false");
  EXPECT_EQ(shown("Item.set_orb(stick, " + sweets + ")"), "1:true");
  EXPECT_EQ(shown("Item.has_orb(stick, " + sweets + ")"), "1:true");
  EXPECT_EQ(shown("Item.get_num_orbs(stick)"), "1:1");
  // An unknown type is refused before anything is added, as the unchanged count of 1 on the next
  // line shows.
  EXPECT_EQ(shown("Item.set_orb(stick, 5000)"), "1:false") << "no orb of that type";
  EXPECT_EQ(shown("Item.get_num_orbs(stick)"), "1:1");
}

TEST_F(ItemPlaceLibraryTest, AbilityAndResonanceIndexesAreCheckedAgainstTheirLists) {
  auto* stick = dynamic_cast<CEquipImpl*>(create(eItemCategory::Weapon, typeOf(eItemCategory::Weapon, "WoodenStick")));
  ASSERT_NE(stick, nullptr);
  setItem("stick", stick);
  // A reborn stick takes a crafted ability: the list is not empty.
  stick->reincarnations_ = 1;
  // The test owns this orb and passes a plain pointer; it is kept so that its name can be compared
  // below.
  const std::unique_ptr<OrbData> hit = orb(eOrbType::Hit);
  ASSERT_TRUE(stick->TryAddAbility(hit.get()));
  const int abilities = stick->GetNumAbilities();
  // The loop and the index of the last entry below need at least one ability; with none, last
  // would be -1.
  ASSERT_GT(abilities, 0);
  EXPECT_EQ(shown("Item.get_num_abilities(stick)"), "1:" + std::to_string(abilities));
  // The nearest indexes outside the list on each side. With one ability, valid is 0, so -1 and 1
  // are tried.
  for (const int index : {-1, abilities}) {
    const std::string at = std::to_string(index);
    EXPECT_EQ(shown("Item.get_ability(stick, " + at + ")"), "1:-1") << index;
    EXPECT_EQ(shown("Item.get_ability_name(stick, " + at + ")"), "1:nil") << index;
    ASSERT_TRUE(run("Item.remove_ability(stick, " + at + ")"));
  }
  EXPECT_EQ(stick->GetNumAbilities(), abilities);
  const std::string hitType = std::to_string(static_cast<int>(eOrbType::Hit));
  // The ability just added stands at the end of the list, so the last index must give its type and
  // name.
  const int last = abilities - 1;
  EXPECT_EQ(shown("Item.get_ability(stick, " + std::to_string(last) + ")"), "1:" + hitType);
  EXPECT_EQ(shown("Item.has_ability(stick, " + hitType + ")"), "1:true");
  EXPECT_EQ(shown("Item.get_ability_name(stick, " + std::to_string(last) + ")"),
            "1:" + std::string(hit->GetNameText()));
  // Guards the comparison above: an empty name on both sides would match as well.
  EXPECT_FALSE(std::string(hit->GetNameText()).empty());
  ASSERT_TRUE(run("Item.remove_ability_from(stick, " + hitType + ")"));
  EXPECT_EQ(shown("Item.has_ability(stick, " + hitType + ")"), "1:false");
  // Removal by type takes exactly one entry here; any others the stick had stay until
  // remove_all_ability.
  EXPECT_EQ(stick->GetNumAbilities(), abilities - 1);
  ASSERT_TRUE(run("Item.remove_all_ability(stick)"));
  EXPECT_EQ(shown("Item.get_num_abilities(stick)"), "1:0");
  // The number of resonances is up to the data and may be 0, so only the two indexes just outside
  // the list are tried, which answer -1 in either case.
  const int resonances = stick->GetNumResonances();
  EXPECT_EQ(shown("Item.get_num_resonance(stick)"), "1:" + std::to_string(resonances));
  EXPECT_EQ(shown("Item.get_resonance(stick, -1)"), "1:-1");
  EXPECT_EQ(shown("Item.get_resonance(stick, " + std::to_string(resonances) + ")"), "1:-1");
}

// The crafting recipes' state holds the table: the terms inspect the item.
TEST_F(ItemPlaceLibraryTest, CraftingTermsInspectTheOfferedItem) {
  CraftingTables tables;
  const std::string rules = "DecompositionTable = {}";
  // The first source asks for category 0, type 1, and has a function that wants at least two orbs;
  // the second has no such function. check_terms takes indexes counted from 1, as Lua does.
  const std::string recipes = R"(
    BlendingTable = {
      { src = { { 0, 1, terms_func = function(item) return Item.get_num_orbs(item) >= 2 end }, { 10, 7 } } },
    }
    function check_terms(row, col, item) return BlendingTable[row].src[col].terms_func(item) end)";
  ASSERT_TRUE(tables.LoadChunks({rules.data(), rules.size(), "item_desc.spk[14]"},
                                {recipes.data(), recipes.size(), "item_desc.spk[13]"}));
  // A bare item on the stack, not listed by any manager, with just the category and type that the
  // first source names. The terms can inspect it through the "Item" table all the same.
  IItemImpl hook;
  hook.category_ = static_cast<int8_t>(eItemCategory::Weapon);
  hook.type_ = 1;
  hook.AppendOrb(orb(eOrbType::Sweets));
  // The indexes count from 0 here: row 0, source 0 is BlendingTable[1].src[1]. One orb gives 1 >=
  // 2, which is false; the second orb makes it 2 >= 2, which is true.
  EXPECT_FALSE(tables.CheckSource(&hook, 0, 0));
  hook.AppendOrb(orb(eOrbType::Digging));
  EXPECT_TRUE(tables.CheckSource(&hook, 0, 0));
}

// In a dungeon visit: the floor's own state has the table after the
// dungeon's modules, and drop_item lays an item on the current floor, out of
// the bag it was in.
class ItemPlaceVisitTest : public orrin::test::DungeonVisitFixture {};

TEST_F(ItemPlaceVisitTest, DropItemLaysTheItemOnTheFloorOutOfItsBag) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  lua_State* L = dungeon_->GetLuaState();
  // The dungeon's Lua state is not the one of the other fixture, so shown() has to be defined here
  // as well.
  ASSERT_EQ(luaL_dostring(L, kItemPlaceShown), 0);
  CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);
  IItemImpl* carried = player->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), 0);
  ASSERT_NE(carried, nullptr);
  // Counted after the food went in, so the drop must bring it down by exactly one, whatever else
  // the player carries.
  const int bag = player->inventory_->Size();
  itemPlaceSetGlobal(L, "carried", carried);
  const auto at = player->GetPoints();
  const std::string cell = std::to_string(at.x) + ", " + std::to_string(at.y);
  EXPECT_EQ(itemPlaceShownIn(L, "Item.drop_item(carried, " + cell + ", 0)"), "1:true");
  EXPECT_EQ(player->inventory_->Size(), bag - 1);
  ASSERT_EQ(carried->location_, eItemLocation::Floor);
  // The cast relies on the location asserted just above: an item lying on the floor has its map
  // object as holder, while a carried one has an actor.
  auto* mapItem = static_cast<CItem*>(carried->holder_);
  EXPECT_EQ(mapItem->GetImpl(), carried);
  EXPECT_EQ(mapItem->GetMap(), dungeon_->GetMap());

  // Dropped again: the old floor object lets go, a new one carries it.
  EXPECT_EQ(itemPlaceShownIn(L, "Item.drop_item(carried, " + cell + ", 0)"), "1:true");
  EXPECT_EQ(carried->location_, eItemLocation::Floor);
  EXPECT_NE(carried->holder_, nullptr);
}

// The sample floor script of the first moss hall (dungeon 1, floor 3) leaves
// a forager's cache through the table: a pot lid on the floor by the player
// and a knotted cord worn at once.
TEST_F(ItemPlaceVisitTest, TheMossHallsLeaveALidOnTheFloorAndTieACordOnThePlayer) {
  // The floor is counted from 0 here, so 2 means floor 3. It has to be set before Open(), which
  // starts the visit.
  game_.run.floor = 2;
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  // Created before the update, so errors raised by the floor script during that frame are caught.
  LogCapture log;
  dungeon_->Update(orrin::test::kFrame);  // "enter_floor"
  EXPECT_EQ(log.count(":ERROR:"), 0) << log.text();
  CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);

  const int lid = ItemTypeNamed(static_cast<int32_t>(eItemCategory::Shield), "LidOfPot");
  const int cord = ItemTypeNamed(static_cast<int32_t>(eItemCategory::Amulet), "CalmingTalisman");
  const CItem* lying = nullptr;
  // Looks through the objects on the map for a lid, since the script hands no reference to the
  // test. An object without an item behind it is skipped.
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
    if (impl && impl->IsCategory(eItemCategory::Shield) && impl->type_ == lid) lying = static_cast<const CItem*>(obj);
  }
  ASSERT_NE(lying, nullptr) << "the lid lies on the floor";
  const auto at = player->GetPoints();
  // The distance in steps along both axes added together: 2 across and 2 down make 4 and still
  // pass, 3 and 2 do not.
  EXPECT_LE(std::abs(lying->GetPoints().x - at.x) + std::abs(lying->GetPoints().y - at.y), 4) << "near the start";

  // Asks the player's amulet slot and not the bag, because the cord must be worn and not merely
  // carried.
  const IItemImpl* worn = player->GetEquipment(eEquipSlot::Amulet);
  ASSERT_NE(worn, nullptr) << "the cord is worn";
  EXPECT_TRUE(worn->IsCategory(eItemCategory::Amulet));
  EXPECT_EQ(worn->type_, cord);
  EXPECT_TRUE(worn->HasFlags(ItemStateFlags::Equipped));
}

}  // namespace
