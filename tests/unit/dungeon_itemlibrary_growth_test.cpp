// The "Item" table's names, prices, identification, state flags, equipment
// growth and use counts, called through Lua on items of the run's item
// manager over the sample item data: each function's answer without an item,
// and what each does to an item.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <lua.hpp>

#include "game/actor/actor.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/item/itemgrowth.h"
#include "game/item/moneyimpl.h"
#include "game/item/otherimpl.h"
#include "game/item/powerimpl.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/item/trapimpl.h"
#include "game/script/luahelpers.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/equip_fixture.h"
#include "support/item_mark.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

// One argument of a call.
struct LuaArg {
  // The kind decides which other field call() reads: number for Number and Bool, text for String,
  // item for Item. Nil and Full read none of them.
  enum Kind { Nil, Number, String, Item, Full, Bool } kind = Nil;
  // Doubles as the truth value of a Bool: yes() stores 1, no() stores 0, and call() pushes number
  // != 0.
  double number = 0;
  const char* text = nullptr;
  IItemImpl* item = nullptr;
};
LuaArg nilArg() { return {}; }
// These helpers fill LuaArg by position, so str() has to pass 0 for number to reach text, and
// ref() passes 0 and nullptr to reach item. Reordering the fields would change what they build.
LuaArg num(double v) { return {LuaArg::Number, v}; }
LuaArg str(const char* v) { return {LuaArg::String, 0, v}; }
LuaArg ref(IItemImpl* v) { return {LuaArg::Item, 0, nullptr, v}; }
LuaArg fullUserdata() { return {LuaArg::Full}; }
LuaArg yes() { return {LuaArg::Bool, 1}; }
LuaArg no() { return {LuaArg::Bool, 0}; }

// Fixture that runs the registered Lua functions against real items and hands their results back
// as C++ values. Tests act through call() and its typed wrappers, then compare with the item's own
// fields, so a wrong answer and a wrong effect are told apart.
class ItemLibraryGrowthTest : public EquipTest {
 protected:
  // The data line has to be added before load() reads the item data, and the table is registered
  // last, once the Lua state is known.
  void SetUp() override {
    EquipTest::SetUp();
    // A weapon whose only rank has a flat experience curve: no amount of
    // experience lifts it off level 1.
    add(0, "Desc[eWeaponType.Fan + 1][1].exp_mag = 0");
    // A fatal failure inside load() would return from load() alone; the macro makes SetUp stop as
    // well, so nothing is built on data that did not load.
    ASSERT_NO_FATAL_FAILURE(load());
    // The services are shared, while GoogleTest builds a new fixture for each test, so they are
    // pointed at this fixture's own game data every time.
    ItemServices::getInstance().gameData = &game_;
    items_ = CDungeonItemManager::GetInstance();
    L = scripts_.GetState();
    ItemCommand::RegisterItemTable(L);
  }
  // The bag lets go of its items first: owner_ is a member and lives on past TearDown, so it would
  // otherwise still hold items of a manager that is gone. The base class is torn down last, the
  // reverse of SetUp.
  void TearDown() override {
    owner_.inventory_->ReleaseAll();
    DestroyDungeonItemManager();
    EquipTest::TearDown();
  }

  // Makes an item listed by the run's manager. The category is checked because a pair without a
  // description does not give null but an item of category Other, which a null check alone would
  // let through.
  IItemImpl* create(eItemCategory category, int type) {
    IItemImpl* item = items_->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr);
    EXPECT_EQ(item->category_, static_cast<int>(category));
    return item;
  }
  // Types are looked up by name, so the tests do not depend on the order of the entries in the
  // sample data.
  CEquipImpl* createEquipment(eItemCategory category, const char* name) {
    return AsEquipment(create(category, typeOf(category, name)));
  }
  IItemImpl* createNamed(eItemCategory category, const char* name) { return create(category, typeOf(category, name)); }

  // Item.<name>(args...): its results.
  std::vector<ScriptValue> call(const char* name, std::initializer_list<LuaArg> args) {
    // The height before the call marks where the results begin and what the stack is cut back to
    // at the end.
    const int top = lua_gettop(L);
    lua_getglobal(L, "Item");
    lua_getfield(L, -1, name);
    // Takes the "Item" table out from under the function, because lua_pcall wants just the
    // function and then its arguments on top.
    lua_remove(L, -2);
    EXPECT_TRUE(lua_isfunction(L, -1)) << name;
    for (const LuaArg& a : args) {
      switch (a.kind) {
        case LuaArg::Nil: lua_pushnil(L); break;
        case LuaArg::Number: lua_pushnumber(L, a.number); break;
        case LuaArg::String: lua_pushstring(L, a.text); break;
        case LuaArg::Item: ScriptPushItemRef(L, a.item); break;
        case LuaArg::Full: lua_newuserdata(L, 64); break;
        case LuaArg::Bool: lua_pushboolean(L, a.number != 0); break;
      }
    }
    std::vector<ScriptValue> out;
    // LUA_MULTRET keeps however many results the function gives, so a function that returns
    // nothing can be told from one that returns nil. An error becomes a test failure and leaves
    // the result list empty.
    if (lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0) != 0) {
      ADD_FAILURE() << name << " raised " << lua_tostring(L, -1);
    } else {
      for (int i = top + 1; i <= lua_gettop(L); ++i) {
        // FromStack gets a copy, and that copy must be off the stack again before the next round,
        // since the loop reads the height anew each time. With top 0 and two results, i runs over
        // 1 and 2 and stops.
        lua_pushvalue(L, i);
        ScriptValue v;
        v.FromStack(L, true);
        out.push_back(v);
      }
    }
    // Drops the results, or the error message, so that calls do not pile up values on the stack.
    lua_settop(L, top);
    return out;
  }
  // Calls a function that must give exactly one number. With no result it returns -12345, which
  // none of the tests expects, so the caller's comparison fails too instead of matching a
  // plausible 0.
  double number(const char* name, std::initializer_list<LuaArg> args) {
    const std::vector<ScriptValue> r = call(name, args);
    EXPECT_EQ(r.size(), 1u) << name;
    EXPECT_TRUE(!r.empty() && r[0].tag == ScriptValue::Number) << name;
    return r.empty() ? -12345 : r[0].value.d;
  }
  // Calls a function that must give exactly one boolean. A missing result reads as false, but the
  // size check has already recorded the failure, so an EXPECT_FALSE around it cannot hide it.
  bool truth(const char* name, std::initializer_list<LuaArg> args) {
    const std::vector<ScriptValue> r = call(name, args);
    EXPECT_EQ(r.size(), 1u) << name;
    EXPECT_TRUE(!r.empty() && r[0].tag == ScriptValue::Boolean) << name;
    return !r.empty() && r[0].value.b;
  }
  // The text, or "<nil>".
  std::string text(const char* name, std::initializer_list<LuaArg> args) {
    // Nil is a legitimate answer of the text functions, so it becomes "<nil>" instead of a
    // failure. A call without any result gives the same text but fails the size check above it.
    const std::vector<ScriptValue> r = call(name, args);
    EXPECT_EQ(r.size(), 1u) << name;
    if (r.empty() || r[0].tag == ScriptValue::Nil) return "<nil>";
    EXPECT_EQ(r[0].tag, ScriptValue::String) << name;
    return r[0].text;
  }
  // Expects no result at all: a function that returned nil would give a list of one and fail here.
  void none(const char* name, std::initializer_list<LuaArg> args) { EXPECT_TRUE(call(name, args).empty()) << name; }

  PlayRecord play_;
  // Members are built in declaration order, so play_ has to stay above game_, which is constructed
  // with it.
  GameData game_{play_, [] { return 1u; }};
  CDungeonItemManager* items_ = nullptr;
  lua_State* L = nullptr;
  // The bag carrier for tests that need an item in an inventory; TearDown empties its bag.
  CActor owner_;
};

// ---- guards ----

TEST_F(ItemLibraryGrowthTest, EveryFunctionAnswersItsNeutralResultWithoutAnItem) {
  // None means an empty result list; the other three mean one result of that kind. So "curse" must
  // return nothing, while "get_name" must return one nil.
  enum Neutral { None, False, Zero, Nil };
  struct Case {
    const char* name;
    Neutral neutral;
    bool equipmentOnly;  // also neutral for an item that is no equipment
  };
  // get_item_name and get_max_reincarnation are left out because they take no item; they have
  // checks of their own further down. A new function that takes an item belongs in this list.
  const Case cases[] = {
      {"get_name", Nil, false},          {"get_yomi", Nil, false},
      {"get_caption", Nil, false},       {"get_log_name", Nil, false},
      {"is_shop_item", False, false},    {"set_shop_flag", None, false},
      {"clear_shop_flag", None, false},  {"get_buy_price", Zero, false},
      {"get_sell_price", Zero, false},   {"is_unidentified", False, false},
      {"identify", None, false},         {"unidentified", None, false},
      {"forget", None, false},           {"recollect", None, false},
      {"is_curse", False, false},        {"curse", None, false},
      {"uncurse", None, false},          {"is_curseable", False, false},
      {"is_bless", False, false},        {"bless", None, false},
      {"unbless", None, false},          {"is_frozen", False, false},
      {"frozen", None, false},           {"unfrozen", None, false},
      {"is_equipping", False, false},    {"is_bakeable", False, false},
      {"bake_item", False, false},       {"is_mimic", False, false},
      {"get_rank", Zero, true},          {"set_rank", False, true},
      {"get_max_rank", Zero, true},      {"get_level", Zero, true},
      {"update_level", None, true},      {"update_level_max", None, true},
      {"get_max_level", Zero, true},     {"is_max_level", False, true},
      {"get_aug", Zero, true},           {"get_max_aug", Zero, true},
      {"get_min_aug", Zero, true},       {"set_aug", None, true},
      {"reincarnation", False, true},    {"reincarnation_self", False, true},
      {"get_reincarnation", Zero, true}, {"is_max_reincarnation", False, true},
      {"get_attack", Zero, true},        {"get_defense", Zero, true},
      {"get_attack_factor", Zero, true}, {"get_defense_factor", Zero, true},
      {"get_kill_count", Zero, true},    {"get_exp", Zero, true},
      {"clear_exp", None, true},         {"get_necessary_exp", Zero, true},
      {"get_rarity", Zero, true},        {"is_twohanded", False, true},
      {"set_fixed_texture", None, true}, {"set_fixed_hiteffect", None, true},
      {"reset_fixed_texture", None, true}, {"reset_fixed_hiteffect", None, true},
      {"get_use_count", Zero, false},    {"set_use_count", None, false},
      {"set_trap_detect", None, false},
  };
  IItemImpl* food = create(eItemCategory::Food, 0);
  // The trailing 3 and 1 fill the places of further arguments, so a neutral answer comes from the
  // first argument and not from a short argument list.
  const std::vector<std::pair<const char*, std::vector<LuaArg>>> noItems = {
      {"no argument", {}},
      {"nil", {nilArg(), num(3), num(1)}},
      {"a number", {num(5), num(3), num(1)}},
      {"a string", {str("x"), num(3), num(1)}},
      {"a full userdata", {fullUserdata(), num(3), num(1)}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each function, so the food entry added for one equipment function does not
    // carry over to the next row.
    auto arguments = noItems;
    if (c.equipmentOnly) arguments.push_back({"food", {ref(food), num(3), num(1)}});
    for (const auto& [what, args] : arguments) {
      SCOPED_TRACE(std::string(c.name) + " of " + what);
      std::vector<ScriptValue> r;
      // call() takes an initializer_list, which cannot be built from a vector at run time, so each
      // length is spelled out. The entries have either no argument or three; another length would
      // need its own case.
      switch (args.size()) {
        case 0: r = call(c.name, {}); break;
        default: r = call(c.name, {args[0], args[1], args[2]}); break;
      }
      // Handled before the size check below, which demands exactly one result.
      if (c.neutral == None) {
        EXPECT_TRUE(r.empty());
        continue;
      }
      ASSERT_EQ(r.size(), 1u);
      switch (c.neutral) {
        case False:
          EXPECT_EQ(r[0].tag, ScriptValue::Boolean);
          EXPECT_FALSE(r[0].value.b);
          break;
        case Zero:
          EXPECT_EQ(r[0].tag, ScriptValue::Number);
          EXPECT_EQ(r[0].value.d, 0.0);
          break;
        // This is the Nil case: None has already left the loop body above.
        default: EXPECT_EQ(r[0].tag, ScriptValue::Nil); break;
      }
    }
  }
  // The food went through every equipment function untouched.
  EXPECT_EQ(food->flags_, 0);
  // Unchanged flags alone would not show that the item still exists, so the manager is asked
  // whether it still lists it.
  EXPECT_TRUE(items_->Owns(food));
}

// ---- names, prices, identification, flags ----

TEST_F(ItemLibraryGrowthTest, NamesAndPricesAreTheItems) {
  CEquipImpl* stick = createEquipment(eItemCategory::Weapon, "WoodenStick");
  EXPECT_EQ(text("get_name", {ref(stick)}), stick->GetName());
  EXPECT_EQ(text("get_yomi", {ref(stick)}), stick->GetYomi());
  EXPECT_EQ(text("get_caption", {ref(stick)}), stick->GetCaption());
  EXPECT_EQ(text("get_log_name", {ref(stick)}), stick->GetLogName());
  // Without this, two empty names would compare equal above and the match would prove nothing. The
  // price check below rules out a pair of zeros in the same way.
  EXPECT_FALSE(stick->GetName().empty());
  EXPECT_EQ(number("get_buy_price", {ref(stick)}), stick->GetBuyPrice());
  EXPECT_EQ(number("get_sell_price", {ref(stick)}), stick->GetSellPrice());
  EXPECT_GT(stick->GetBuyPrice(), 0);

  EXPECT_FALSE(truth("is_shop_item", {ref(stick)}));
  // The flag is switched on and off again through Lua and read back after each step, so both
  // setters and the query are tested against each other.
  none("set_shop_flag", {ref(stick)});
  EXPECT_TRUE(truth("is_shop_item", {ref(stick)}));
  none("clear_shop_flag", {ref(stick)});
  EXPECT_FALSE(truth("is_shop_item", {ref(stick)}));
}

TEST_F(ItemLibraryGrowthTest, ItemNamesByCategoryTypeAndVariant) {
  // The expected name is read from the loaded data, not written out, so the test holds when the
  // sample text changes.
  const ItemTextRecord* money = GetItemText(9, 1, 0);
  ASSERT_NE(money, nullptr);
  struct Case {
    std::vector<LuaArg> args;
    std::string expected;
  };
  // A missing, nil or non-numeric variant means variant 0. Anything that names no record answers
  // nil without raising: variant 99, type 9999, and the categories 15 and -1.
  const Case cases[] = {
      {{num(9), num(1)}, money->name},
      {{num(9), num(1), str("2")}, money->name},  // a variant that is no number reads 0
      {{num(9), num(1), nilArg()}, money->name},
      {{num(9), num(1), num(99)}, "<nil>"},
      {{num(9), num(9999)}, "<nil>"},
      {{num(15), num(0)}, "<nil>"},
      {{num(-1), num(0)}, "<nil>"},
  };
  for (const Case& c : cases) {
    std::string got;
    switch (c.args.size()) {
      case 2: got = text("get_item_name", {c.args[0], c.args[1]}); break;
      default: got = text("get_item_name", {c.args[0], c.args[1], c.args[2]}); break;
    }
    EXPECT_EQ(got, c.expected) << c.args.size();
  }
}

// Each round starts with ShopItem set as a bystander and compares the whole flag word, so a
// function that assigned the word instead of changing one bit would be caught.
TEST_F(ItemLibraryGrowthTest, StateFlagsChangeOnlyTheirBit) {
  struct Case {
    const char *test, *set, *clear;
    uint16_t bit;
  };
  IItemImpl* food = create(eItemCategory::Food, 0);
  for (const Case& c : {Case{"is_curse", "curse", "uncurse", ItemStateFlags::Cursed},
                        Case{"is_bless", "bless", "unbless", ItemStateFlags::Blessed},
                        Case{"is_frozen", "frozen", "unfrozen", ItemStateFlags::Frozen}}) {
    SCOPED_TRACE(c.set);
    food->flags_ = ItemStateFlags::ShopItem;
    EXPECT_FALSE(truth(c.test, {ref(food)}));
    none(c.set, {ref(food)});
    EXPECT_TRUE(truth(c.test, {ref(food)}));
    // The bystander and the new bit together; after the clear below, the bystander alone has to be
    // left.
    EXPECT_EQ(food->flags_, ItemStateFlags::ShopItem | c.bit);
    none(c.clear, {ref(food)});
    EXPECT_FALSE(truth(c.test, {ref(food)}));
    EXPECT_EQ(food->flags_, ItemStateFlags::ShopItem);
  }
  // The flag is set by hand, with no wearer: is_equipping answers from the flag alone.
  food->flags_ = ItemStateFlags::Equipped;
  EXPECT_TRUE(truth("is_equipping", {ref(food)}));

  EXPECT_FALSE(truth("is_mimic", {ref(food)}));
  // The second value decides: with -1 the item is no mimic, with 0 it is one. A test for "not
  // zero" in place of "not negative" would get both wrong.
  food->SetMimicInfo(2, -1);
  EXPECT_FALSE(truth("is_mimic", {ref(food)}));
  food->SetMimicInfo(2, 0);
  EXPECT_TRUE(truth("is_mimic", {ref(food)}));

  EXPECT_TRUE(truth("is_curseable", {ref(food)}));
  // The food just above answers true, so this false comes from the category and not from the
  // function refusing everything.
  EXPECT_FALSE(truth("is_curseable", {ref(create(eItemCategory::Material, 0))})) << "materials take no curse";
  EXPECT_TRUE(truth("is_bakeable", {ref(food)}));
}

TEST_F(ItemLibraryGrowthTest, UnidentifiedHidesTheTypeUntilIdentified) {
  // Drugs are identified by type.
  IItemImpl* drug = create(eItemCategory::Drug, 0);
  // A second item of the same type, which no call below changes directly; it shows that the
  // knowledge belongs to the type and not to the single item.
  IItemImpl* other = create(eItemCategory::Drug, 0);
  EXPECT_FALSE(truth("is_unidentified", {ref(drug)}));
  none("unidentified", {ref(drug)});
  EXPECT_TRUE(truth("is_unidentified", {ref(drug)}));
  EXPECT_TRUE(truth("is_unidentified", {ref(other)})) << "the whole type is unknown for the run";
  // Identifying one drug lifts the veil from the other as well, the mirror of the step above.
  none("identify", {ref(drug)});
  EXPECT_FALSE(truth("is_unidentified", {ref(drug)}));
  EXPECT_FALSE(truth("is_unidentified", {ref(other)}));
}

// Three situations are tried: a food in no bag, a food in a bag, and a bakeable item of another
// category in a bag. Only the second one bakes.
TEST_F(ItemLibraryGrowthTest, BakeItemOnlyBakesAFoodInABag) {
  IItemImpl* loose = create(eItemCategory::Food, 0);
  EXPECT_FALSE(truth("bake_item", {ref(loose)}));
  EXPECT_EQ(loose->type_, 0);

  IItemImpl* carried = create(eItemCategory::Food, 0);
  // Read before baking, because afterwards the slot is looked up again and may hold another object
  // than carried.
  const int bakedType = carried->GetBakedType();
  ASSERT_GE(bakedType, 0);
  ASSERT_EQ(owner_.inventory_->Append(carried), carried);
  EXPECT_TRUE(truth("bake_item", {ref(carried)}));
  ASSERT_EQ(owner_.inventory_->Size(), 1);
  // The result is read from the bag's slot, not through carried, so the check holds whether the
  // food is changed in place or replaced.
  EXPECT_EQ(owner_.inventory_->GetAt(0)->type_, bakedType);

  // Another bakeable kind in a bag stays as it is.
  IItemImpl* shoot = createNamed(eItemCategory::Other, "Takenoko");
  // Makes sure the false answer below is not simply due to an item that cannot be baked.
  ASSERT_TRUE(shoot->IsBakeable());
  ASSERT_EQ(owner_.inventory_->Append(shoot), shoot);
  EXPECT_FALSE(truth("bake_item", {ref(shoot)}));
  EXPECT_EQ(owner_.inventory_->GetAt(1), shoot);
}

// ---- equipment growth ----

TEST_F(ItemLibraryGrowthTest, RankLevelAndAugment) {
  CEquipImpl* stick = createEquipment(eItemCategory::Weapon, "WoodenStick");
  EXPECT_EQ(number("get_rank", {ref(stick)}), 0);
  EXPECT_EQ(number("get_max_rank", {ref(stick)}), 1);
  EXPECT_EQ(number("get_level", {ref(stick)}), 1);
  EXPECT_EQ(number("get_rarity", {ref(stick)}), 0);

  // The argument is a number of levels to add, not a target: 1 + 4 gives level 5.
  none("update_level", {ref(stick), num(4)});
  EXPECT_EQ(number("get_level", {ref(stick)}), 5);
  EXPECT_EQ(number("get_exp", {ref(stick)}), static_cast<double>(stick->exp_));
  // Raising by levels leaves the experience exactly at the amount that level needs, so the stored
  // value and the threshold for level 5 agree.
  EXPECT_EQ(number("get_necessary_exp", {ref(stick), num(5)}), static_cast<double>(stick->exp_));
  EXPECT_EQ(number("get_attack", {ref(stick)}), stick->attack_);
  EXPECT_EQ(number("get_attack_factor", {ref(stick)}), static_cast<double>(stick->GetAttackFactor()));
  EXPECT_EQ(number("get_defense_factor", {ref(stick)}), static_cast<double>(stick->GetDefenseFactor()));

  // The data gives the stick a highest rank of 1, so this is its last rank. Rarity rises from 0 to
  // 1 with it, and the level ends above the 5 reached before.
  EXPECT_TRUE(truth("set_rank", {ref(stick), num(1)}));
  EXPECT_EQ(number("get_rank", {ref(stick)}), 1);
  EXPECT_EQ(number("get_rarity", {ref(stick)}), 1);
  EXPECT_EQ(number("get_level", {ref(stick)}), stick->level_);
  EXPECT_GT(stick->level_, 5);

  none("update_level_max", {ref(stick)});
  const double maxLevel = number("get_max_level", {ref(stick)});
  // For whole levels this means the cap is not below the current level; the next line then rules
  // out a cap of 5 or less.
  EXPECT_GT(maxLevel, stick->level_ - 1);
  EXPECT_GT(maxLevel, 5);
  EXPECT_EQ(number("get_level", {ref(stick)}), maxLevel);
  EXPECT_TRUE(truth("is_max_level", {ref(stick)}));

  const double maxAug = number("get_max_aug", {ref(stick)});
  ASSERT_GT(maxAug, 0);
  EXPECT_EQ(number("get_min_aug", {ref(stick)}), -maxAug);
  // A wanted augment outside the range is held to the nearest end, not refused: 1e6 gives the
  // maximum and -1e6 its negative.
  none("set_aug", {ref(stick), num(1e6)});
  EXPECT_EQ(number("get_aug", {ref(stick)}), maxAug);
  none("set_aug", {ref(stick), num(-1e6)});
  EXPECT_EQ(number("get_aug", {ref(stick)}), -maxAug);

  // Written straight into the field, since the table has a function to read the kill count but
  // none to set it.
  stick->kills_ = 12;
  EXPECT_EQ(number("get_kill_count", {ref(stick)}), 12);
  // More than the experience goes: the level falls back to 1, and the rank reached above is lost
  // too.
  none("clear_exp", {ref(stick)});
  EXPECT_EQ(number("get_level", {ref(stick)}), 1);
  EXPECT_EQ(number("get_exp", {ref(stick)}), 0);
  EXPECT_EQ(number("get_rank", {ref(stick)}), 0);

  // Non-equipment has no rank list.
  EXPECT_EQ(number("get_max_rank", {ref(create(eItemCategory::Food, 0))}), 0);
}

TEST_F(ItemLibraryGrowthTest, RaisingAFlatCurveToTheCapGivesUp) {
  CEquipImpl* fan = createEquipment(eItemCategory::Weapon, "Fan");
  // Confirms that the data line added in SetUp took effect. Lua's rank entry [1] is index 0 here.
  ASSERT_EQ((*fan->GetRankTable())[0].exp_mag, 0);
  // If the cap were 1, the fan would already stand at it, and the call below would have nothing to
  // climb.
  ASSERT_GT(fan->GetMaxLevel(), 1u);
  // The call has to return although the cap cannot be reached; a loop that ran until the top level
  // would hang here.
  none("update_level_max", {ref(fan)});
  EXPECT_FALSE(truth("is_max_level", {ref(fan)}));
  EXPECT_EQ(fan->level_, 1);

  // The copies reincarnation_self raises end the same way, and go.
  const size_t before = items_->GetItems().Size();
  // Both rounds still count although no copy gains a level, and the equal item count shows that
  // the copies were deleted.
  EXPECT_TRUE(truth("reincarnation_self", {ref(fan), num(2)}));
  EXPECT_EQ(fan->reincarnations_, 2);
  EXPECT_EQ(items_->GetItems().Size(), before);
}

// The refusals come first and must consume nothing; the one accepted pair comes last, since it
// ends the source.
TEST_F(ItemLibraryGrowthTest, ReincarnationUsesTheSourceUp) {
  CEquipImpl* stick = createEquipment(eItemCategory::Weapon, "WoodenStick");
  CEquipImpl* source = createEquipment(eItemCategory::Weapon, "WoodenStick");
  CEquipImpl* lid = createEquipment(eItemCategory::Shield, "LidOfPot");
  IItemImpl* food = create(eItemCategory::Food, 0);
  source->AddLevel(20);

  EXPECT_FALSE(truth("reincarnation", {ref(stick), ref(food)}));
  EXPECT_FALSE(truth("reincarnation", {ref(stick), ref(lid)})) << "another category";
  EXPECT_FALSE(truth("reincarnation", {ref(stick), ref(stick)}));
  EXPECT_FALSE(truth("reincarnation", {ref(stick), nilArg()}));
  EXPECT_TRUE(items_->Owns(food) && items_->Owns(lid));
  EXPECT_EQ(stick->reincarnations_, 0);

  // The mark is taken while the source is alive, because the pointer must not be used after the
  // call has ended the item.
  const ItemMark used(source);
  EXPECT_TRUE(truth("reincarnation", {ref(stick), ref(source)}));
  EXPECT_EQ(number("get_reincarnation", {ref(stick)}), 1);
  EXPECT_FALSE(used.ListedBy(*items_));

  EXPECT_EQ(number("get_max_reincarnation", {}), GetMaxReincarnation());
  EXPECT_FALSE(truth("is_max_reincarnation", {ref(stick)}));
  // The count is set to the cap by hand, which spares the test one source item for every step up
  // to it.
  stick->reincarnations_ = GetMaxReincarnation();
  EXPECT_TRUE(truth("is_max_reincarnation", {ref(stick)}));
}

// The source is used up, so it must be an item of the run: one a storage
// keeps, or one no manager lists, would outlive its use.
TEST_F(ItemLibraryGrowthTest, ReincarnationTakesNoSourceItCannotUseUp) {
  // Storages are not part of the fixture, so this test makes them and takes them down again at its
  // end.
  CreateStorageItemManagers();
  CEquipImpl* stick = createEquipment(eItemCategory::Weapon, "WoodenStick");
  CEquipImpl* stored = createEquipment(eItemCategory::Weapon, "WoodenStick");
  ASSERT_NE(StorageItemManager::GetCurrent()->Store(stored), nullptr);
  const int stickType = typeOf(eItemCategory::Weapon, "WoodenStick");
  // Made by the factory directly, so no manager lists it and this pointer owns it.
  std::unique_ptr<IItemImpl> unlisted = CreateItemImpl(static_cast<int>(eItemCategory::Weapon), stickType);
  ASSERT_TRUE(unlisted && unlisted->Init(static_cast<int>(eItemCategory::Weapon), stickType));
  // The cast gives both entries one type, which the braced list needs.
  for (IItemImpl* source : {static_cast<IItemImpl*>(stored), unlisted.get()}) {
    // Made anew for each source, so each call must log its own single line.
    LogCapture log;
    EXPECT_FALSE(truth("reincarnation", {ref(stick), ref(source)}));
    EXPECT_EQ(log.count("Item.reincarnation: the item to use up is not one of the run's"), 1) << log.text();
  }
  EXPECT_EQ(stick->reincarnations_, 0);
  EXPECT_EQ(stored->location_, eItemLocation::Storage);
  DestroyStorageItemManagers();
}

// A round whose copy cannot be made changes nothing; a call of no round is false.
TEST_F(ItemLibraryGrowthTest, ReincarnationSelfIsFalseWhenNoCopyCanBeMade) {
  CEquipImpl* stick = createEquipment(eItemCategory::Weapon, "WoodenStick");
  // Raised above the starting level, so that an unwanted reset to level 1 would show in the last
  // check.
  stick->AddLevel(10);
  const int32_t level = stick->level_;
  // A maker that returns null stands in for a failed creation. The stick has to be made before
  // this, and the maker is put back at the end with nullptr.
  items_->SetItemMaker([](int, int) { return std::unique_ptr<IItemImpl>(); });
  LogCapture log;
  // Three rounds are asked for but just one warning is expected: the call gives up at the first
  // copy it cannot make.
  EXPECT_FALSE(truth("reincarnation_self", {ref(stick), num(3)}));
  EXPECT_EQ(log.count("Item.reincarnation_self: no copy of the item could be made"), 1) << log.text();
  EXPECT_EQ(stick->reincarnations_, 0);
  EXPECT_EQ(stick->level_, level);
  items_->SetItemMaker(nullptr);
}

TEST_F(ItemLibraryGrowthTest, ReincarnationSelfRunsCountTimes) {
  struct Case {
    std::vector<LuaArg> args;
    bool result;
    int reincarnations;
  };
  // A count of 0 or below runs no round and is false. A missing or non-numeric count means one
  // round, unlike the variant of get_item_name, which falls back to 0.
  const Case cases[] = {
      {{num(0)}, false, 0}, {{num(-2)}, false, 0}, {{num(2)}, true, 2}, {{}, true, 1}, {{str("x")}, true, 1},
      // A count in the millions runs 999 rounds, not hours.
      {{num(2147483647)}, true, 999},
  };
  for (const Case& c : cases) {
    CEquipImpl* stick = createEquipment(eItemCategory::Weapon, "WoodenStick");
    stick->AddLevel(10);
    const int32_t level = stick->level_;
    // Counted after the stick is made, so the stick is included and any copy left behind would
    // show as a surplus.
    const size_t before = items_->GetItems().Size();
    const bool result = c.args.empty() ? truth("reincarnation_self", {ref(stick)})
                                       : truth("reincarnation_self", {ref(stick), c.args[0]});
    SCOPED_TRACE(c.reincarnations);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(stick->reincarnations_, c.reincarnations);
    // A round that succeeds puts the level back to 1; a call without a round leaves it as it was.
    EXPECT_EQ(stick->level_, c.result ? 1 : level);
    EXPECT_EQ(items_->GetItems().Size(), before) << "every copy deleted";
  }
}

TEST_F(ItemLibraryGrowthTest, TwoHandedAndBorrowedLooks) {
  CEquipImpl* cudgel = createEquipment(eItemCategory::Weapon, "IronStick");
  EXPECT_FALSE(truth("is_twohanded", {ref(cudgel)}));
  // Being two-handed belongs to the rank: the same cudgel is one-handed at rank 0 and two-handed
  // at rank 1.
  ASSERT_TRUE(cudgel->SetRank(1));
  EXPECT_TRUE(truth("is_twohanded", {ref(cudgel)}));
  EXPECT_FALSE(truth("is_twohanded", {ref(createEquipment(eItemCategory::Shield, "LidOfPot"))}));

  const int knife = typeOf(eItemCategory::Weapon, "Knife");
  none("set_fixed_texture", {ref(cudgel), num(knife), num(0)});
  // Masked, so that other equipment flags the cudgel may carry do not matter.
  EXPECT_EQ(cudgel->equipFlags_ & EquipFlags::FixedTexture, EquipFlags::FixedTexture);
  EXPECT_EQ(cudgel->fixedTextureType_, knife);
  none("set_fixed_hiteffect", {ref(cudgel), num(knife), num(0)});
  EXPECT_EQ(cudgel->equipFlags_ & EquipFlags::FixedHitEffect, EquipFlags::FixedHitEffect);
  none("reset_fixed_texture", {ref(cudgel)});
  none("reset_fixed_hiteffect", {ref(cudgel)});
  // Both bits are tested in one mask, so neither reset may leave its own bit behind.
  EXPECT_EQ(cudgel->equipFlags_ & (EquipFlags::FixedTexture | EquipFlags::FixedHitEffect), 0);

  // Amulets keep their own looks.
  CEquipImpl* amulet = AsEquipment(create(eItemCategory::Amulet, 0));
  none("set_fixed_texture", {ref(amulet), num(0), num(0)});
  EXPECT_EQ(amulet->equipFlags_, 0);
}

// ---- use counts and traps ----

TEST_F(ItemLibraryGrowthTest, TagUsesFollowTheWantedCount) {
  struct Case {
    double wanted;
    int uses;
  };
  // Each round starts at 3 uses, so the wanted counts cover going up, staying and going down. The
  // ends are held: -5 gives 0 and 300 gives 10.
  for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{0, 0}, Case{-5, 0}, Case{7, 7}, Case{300, 10}}) {
    auto* tag = dynamic_cast<CTagImpl*>(create(eItemCategory::Tag, 0));
    ASSERT_NE(tag, nullptr);
    // Emptying the tag before adding 3 makes the start independent of the uses it was created
    // with.
    tag->ConsumeUses(tag->GetUses());
    tag->AddUses(3);
    ASSERT_EQ(number("get_use_count", {ref(tag)}), 3);
    none("set_use_count", {ref(tag), num(c.wanted)});
    EXPECT_EQ(tag->GetUses(), c.uses) << c.wanted;
    EXPECT_EQ(number("get_use_count", {ref(tag)}), c.uses);
  }
}

TEST_F(ItemLibraryGrowthTest, UseCountsOfTheOtherKinds) {
  auto* money = dynamic_cast<Money*>(createNamed(eItemCategory::Other, "Money"));
  auto* endowed = dynamic_cast<EndowedMoney*>(createNamed(eItemCategory::Other, "EndowedMoney"));
  ASSERT_TRUE(money && endowed);
  none("set_use_count", {ref(money), num(500)});
  EXPECT_EQ(number("get_use_count", {ref(money)}), 500);
  // The amount is unsigned, so -1 has to be held at 0 before the conversion, or it could turn into
  // a huge sum.
  none("set_use_count", {ref(money), num(-1)});
  EXPECT_EQ(money->GetAmount(), 0u) << "no amount below nothing";
  const uint32_t endowedAmount = endowed->GetAmount();
  // Endowed money can be read but not set: the call returns quietly and the amount stays.
  none("set_use_count", {ref(endowed), num(500)});
  EXPECT_EQ(endowed->GetAmount(), endowedAmount);
  EXPECT_EQ(number("get_use_count", {ref(endowed)}), endowedAmount);

  auto* piece = dynamic_cast<ExpPiece*>(createNamed(eItemCategory::Other, "Dream_Piece"));
  ASSERT_NE(piece, nullptr);
  piece->value_ = 4321;
  EXPECT_EQ(number("get_use_count", {ref(piece)}), 4321);
  // The dream piece is read-only in the same way: its value answers as the use count, and setting
  // it changes nothing.
  none("set_use_count", {ref(piece), num(5)});
  EXPECT_EQ(piece->value_, 4321u);

  // A bag's capacity stays within what it can be: a wanted count beyond a
  // byte asks for the most, not for what is left after wrapping.
  auto* bag = dynamic_cast<CSukimaImpl*>(create(eItemCategory::Sukima, 0));
  ASSERT_NE(bag, nullptr);
  // Starts empty, so none of the capacities asked for, down to 0, is smaller than what the bag
  // holds.
  ASSERT_EQ(bag->GetCount(), 0);
  struct BagCase {
    double wanted;
    int capacity;
  };
  // 260 cut to a byte would be 4 and 256 would be 0, yet both must give the maximum, as 20 does.
  // The 3 in between shows that the capacity can also shrink again.
  for (const BagCase& c : {BagCase{5, 5}, BagCase{20, CSukimaImpl::kMaxCapacity}, BagCase{3, 3},
                           BagCase{260, CSukimaImpl::kMaxCapacity}, BagCase{256, CSukimaImpl::kMaxCapacity},
                           BagCase{-1, 0}}) {
    none("set_use_count", {ref(bag), num(c.wanted)});
    EXPECT_EQ(bag->GetCapacity(), c.capacity) << c.wanted;
    EXPECT_EQ(number("get_use_count", {ref(bag)}), c.capacity) << c.wanted;
  }

  auto* power = dynamic_cast<CPowerImpl*>(create(eItemCategory::Power, 0));
  ASSERT_NE(power, nullptr);
  none("set_use_count", {ref(power), num(77)});
  EXPECT_EQ(number("get_use_count", {ref(power)}), 77);

  // Equipment has no use count and answers 0, the same as a call without an item.
  EXPECT_EQ(number("get_use_count", {ref(createEquipment(eItemCategory::Weapon, "WoodenStick"))}), 0);
}

TEST_F(ItemLibraryGrowthTest, TrapDetectionFollowsTheFlag) {
  auto* trap = dynamic_cast<CTrapImpl*>(create(eItemCategory::Trap, 0));
  ASSERT_NE(trap, nullptr);
  // Sets a known start, so that the first call has something to change.
  trap->SetDetected(false);
  none("set_trap_detect", {ref(trap), yes()});
  EXPECT_TRUE(trap->IsDetected());
  none("set_trap_detect", {ref(trap), no()});
  EXPECT_FALSE(trap->IsDetected());
  // In Lua, only nil and false count as false, so a script that passes 0 to hide the trap reveals
  // it.
  none("set_trap_detect", {ref(trap), num(0)});
  EXPECT_TRUE(trap->IsDetected()) << "0 is true in Lua";
}

}  // namespace
}  // namespace orrin::test
