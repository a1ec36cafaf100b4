// The crafting shop's blending screens over the sample item data and a small
// recipe table: the entries and their slots, the tabs and name labels, the
// recipe list by tab and route, the material frame filled by hand and
// automatically, the candidate list, the yes/no and product windows, and the
// blend's changes to the game state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/resource/bmpfont.h"
#include "game/script/scriptbudget.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/blend/blendingrecords.h"
#include "game/ui/craftshop/blend/obbertfusionblending.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/frame_step.h"
#include "support/log_capture.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using Cat = eItemCategory;
namespace F = ItemStateFlags;
using orrin::test::kFrame;

// Type numbers in the recipe chunks below must agree with these constants. The price tag appears
// in recipes 0 and 4 and the pebble in 3 and 4, so stocking one of each makes recipe 4 blendable
// but not recipe 3, which takes two pebbles.
constexpr int kPriceTag = 50;  // material
constexpr int kPebble = 7;     // material
constexpr int kSatchel = 12;   // a gap bag that lets its contents out

// Rows by index: the Tag tab gets 0, 5 and 6, the Drug tab 1 and 2, the Food
// tab 3 and 4, the Sukima tab 7, the Weapon tab 8.
constexpr const char* kBlendTestRecipes = R"(
  BlendingTable = {
    { id = 0, rank = 0, product = { eItemCategory.Tag, 2, 3 }, src = { { eItemCategory.Tag, 0 }, { eItemCategory.Material, 50 } } },
    { id = 1, rank = 0, product = { eItemCategory.Drug, 26 }, src = { { eItemCategory.Drug, 0 }, { eItemCategory.Drug, 0 } } },
    { id = 2, rank = 0, product = { eItemCategory.Drug, 1 }, src = { { eItemCategory.Drug, 0, terms_msg = "Fresh", terms_func = function() end } } },
    { id = 3, rank = 0, product = { eItemCategory.Food, 0 }, src = { { eItemCategory.Material, 7 }, { eItemCategory.Material, 7 } } },
    { id = 4, rank = 0, product = { eItemCategory.Food, 1 }, src = { { eItemCategory.Material, 7 }, { eItemCategory.Material, 50 } } },
    { id = 5, rank = 1, product = { eItemCategory.Tag, 3 }, src = { { eItemCategory.Tag, 0 } } },
    { id = 6, rank = 2, product = { eItemCategory.Tag, 4 }, src = { { eItemCategory.Tag, 0 } } },
    { id = 7, rank = 0, product = { eItemCategory.Sukima, 12, 5 }, src = { { eItemCategory.Sukima, 12 }, { eItemCategory.Drug, 0 } } },
    { id = 8, rank = 0, product = { eItemCategory.Weapon, 0 }, src = { { eItemCategory.Weapon, 1 }, { eItemCategory.Material, 11 } } },
  }
  answer = true
  function check_terms() return answer end)";
// LoadChunks takes a rules chunk and a recipes chunk together. The tests that replace the recipe
// table pass this empty decomposition table again beside their own recipes.
constexpr const char* kBlendTestRules = "DecompositionTable = {}";

// Fixture that runs the real menus on scripted keys and replaces the services around them with
// recorders. Items made by the tests belong to owned_, and the deleteItem hook is the only other
// place that frees them. Debt, trophies, deletions and handed-over products land in members, so a
// test checks a blend by what it reported. Route, stock and fuel are read through pointers to
// members, so a test can change them before or after the screen opens.
class CraftBlendTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    // Material 11 is rare here.
    add(10, "Desc[12].rarity = 6");
    load();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    for (int i = 0; i < UIServices::kFontCount; ++i) UIServices::getInstance().fonts[static_cast<size_t>(i)] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().gameData = &game_;
    ItemServices::getInstance().gameData = &game_;
    const std::string rules = kBlendTestRules;
    const std::string recipes = kBlendTestRecipes;
    ASSERT_TRUE(CraftingTables::Instance().LoadChunks({rules.data(), rules.size(), "rules"},
                                                      {recipes.data(), recipes.size(), "recipes"}));
    ItemServices& items = ItemServices::getInstance();
    // Stands in for the game's item deletion and records the order. A bag's contents go first,
    // last to first, and then the bag itself. Each pointer leaves owned_ before it is freed, since
    // TearDown deletes whatever is still in that set and would otherwise free it twice.
    items.deleteItem = [this](IItemImpl* item) {
      if (CSukimaImpl* bag = AsSukima(item)) {
        while (bag->GetCount() > 0) {
          IItemImpl* content = bag->RemoveAt(bag->GetCount() - 1);
          owned_.erase(content);
          deleted_.push_back(content);
          delete content;
        }
      }
      item->Detach();
      owned_.erase(item);
      deleted_.push_back(item);
      delete item;
    };
    items.unlockTrophy = [this](int32_t trophy) { trophies_.push_back(trophy); };
    items.addShopDebt = [this](uint32_t amount) { debt_ += amount; };
    items.checkShoplifting = [this] { ++shopliftingChecks_; };
    // The category and type are copied out as a pair, so the tests can compare them without
    // relying on the product still being alive after the hand-over.
    BlendingHandOver::getInstance().give = [this](const IItemImpl& product) {
      given_.push_back({product.category_, product.type_});
    };
    route_.stronghold = false;
    // Two separate fees: an item blend costs 5 and an equipment blend 20. Tests set the fuel to
    // exactly these amounts, or one below, to reach the edges of the fee check.
    route_.blendingCost = 5;
    route_.smithingConst = 20;
    // One byte for each recipe rank, with the rank as index. With {1, 2, 0}, rank 0 is listed,
    // rank 1 stays off the list even when unlocked, and rank 2 is listed once its recipe flag is
    // set.
    route_.itemRecipeModes = {1, 2, 0};
    route_.equipRecipeModes = {1};
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc* { return &route_; };
    // No floor exists until loadFloor has succeeded; until then the callback answers null and the
    // route's bytes decide alone.
    ObbertFusionContext::getInstance().floor = [this]() -> const DungeonDescSet* { return floorLoaded_ ? &floor_ : nullptr; };
    // party_ keeps its pointers after a blend has deleted the items, so they are filtered through
    // owned_ each time the screen asks. The lookup compares addresses only and does not touch a
    // freed item.
    ObbertFusionContext::getInstance().partyItems = [this] {
      std::vector<IItemImpl*> alive;
      for (IItemImpl* item : party_) {
        if (owned_.count(item) != 0) alive.push_back(item);
      }
      return alive;
    };
    CreateStorageItemManagers();
  }
  void TearDown() override {
    // The tree goes first, while the items, tables and services its screens point to still exist.
    // Only after that are the storage, the recipes and the context taken away.
    tree_.Destroy();
    DestroyStorageItemManagers();
    CraftingTables::Instance().Clear();
    ObbertFusionContext::Reset();
    BlendingHandOver::Reset();
    ItemServices& items = ItemServices::getInstance();
    items.unlockTrophy = nullptr;
    items.addShopDebt = nullptr;
    items.checkShoplifting = nullptr;
    GameServices::getInstance().gameData = nullptr;
    // Bag contents are in owned_ in their own right. All bags are emptied before the first delete
    // because the set is ordered by address, so an item could otherwise be freed while a bag still
    // points to it.
    for (IItemImpl* item : owned_) {
      if (CSukimaImpl* bag = AsSukima(item)) {
        while (bag->GetCount() > 0) bag->RemoveAt(bag->GetCount() - 1);
      }
    }
    for (IItemImpl* item : owned_) delete item;
    owned_.clear();
    if (floorLoaded_) floorScripts_.Shutdown();
    UIServices::getInstance() = {};
    EquipTest::TearDown();
  }
  // Creates an initialised item and hands it to owned_, so the caller gets a plain pointer it must
  // not delete. A failed creation is reported with EXPECT, since gtest's ASSERT macros need a
  // function returning void.
  IItemImpl* make(Cat category, int type) {
    std::unique_ptr<IItemImpl> made = CreateItemImpl(static_cast<int>(category), type);
    EXPECT_TRUE(made && made->Init(static_cast<int>(category), type));
    IItemImpl* item = made.release();
    owned_.insert(item);
    return item;
  }
  IItemImpl* blankTag() { return make(Cat::Tag, 0); }
  IItemImpl* drug() { return make(Cat::Drug, 0); }
  // Builds a one-floor description around the given Lua fields. floorLoaded_ is set last, so the
  // context hands the floor out only once its chunk has loaded. A failed ASSERT returns only from
  // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void loadFloor(const std::string& fields) {
    ASSERT_TRUE(floorScripts_.Initialize());
    floorScripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(floor_.Init(28, 3, &floorScripts_));
    const std::string chunk = "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, " + fields + " }";
    ASSERT_TRUE(floor_.LoadFloorChunk(0, chunk.data(), chunk.size(), "d028/floor.lua"));
    floorLoaded_ = true;
  }

  // The shop opened straight on a blending screen.
  void open(int32_t mode = 0) {
    root_ = new ObbertFusionRoot();
    menus_[0] = new ObbertFusionBlendingMenu(0);
    menus_[1] = new ObbertFusionBlendingMenu(1);
    root_->SetService(ServiceBlendItems, menus_[0]);
    root_->SetService(ServiceBlendEquipment, menus_[1]);
    tree_.SetRoot(root_);
    root_->Show();
    tree_.Update(kFrame);
    root_->GetTopMenu()->Hide();
    menu_ = menus_[mode];
    menu_->Show();
    tree_.Update(kFrame);
    sounds_.played.clear();
  }
  // Two frames with the keys held (a cursor key repeats on the second), then
  // one without.
  void tap(std::set<int> held) {
    keys_.frame(held);
    tree_.Update(kFrame);
    keys_.frame(held);
    tree_.Update(kFrame);
    // The frame without keys ends the press, so that the next tap of the same key counts as a new
    // one.
    keys_.frame({});
    tree_.Update(kFrame);
  }
  ObbertFusionBlendingRecipeFrame& recipes() { return *menu_->GetRecipeFrame(); }
  ObbertFusionBlendingMaterialFrame& materials() { return *menu_->GetMaterialFrame(); }
  ObbertFusionBlendingItemsFrame& candidates() { return *menu_->GetItemsFrame(); }
  // Returns positions in the recipe table, which are not the recipes' ids. The two agree in the
  // shared table, but a test table holding id 30 first lists it as 0.
  std::vector<uint32_t> listed(int32_t tab) {
    std::vector<uint32_t> rows;
    for (const BlendingRecipeEntry& e : recipes().GetTabList(tab).entries) rows.push_back(e.recipeIndex);
    return rows;
  }
  // The recipe list's cursor moved onto recipe `row` of the current tab.
  void pointAt(uint32_t row) {
    for (int i = 0; i < 20; ++i) {
      const auto& list = recipes().GetTabList(recipes().GetCurrentTab());
      if (list.cursor < list.count && list.entries[static_cast<size_t>(list.cursor)].recipeIndex == row) return;
      tap({MenuCursorDown});
    }
    FAIL() << "recipe " << row << " is not listed";
  }
  // Steps right until the tab is reached, at most ten times, which is as many as there are tabs. A
  // disabled tab is skipped by the keys, so asking for one fails the assertion instead of looping.
  void toTab(int32_t tab) {
    for (int i = 0; i < 10 && recipes().GetCurrentTab() != tab; ++i) tap({MenuTabRight});
    ASSERT_EQ(recipes().GetCurrentTab(), tab);
  }
  // Gives the slots in the order of the chosen list, which is newest first. Filling slot 1 and
  // then slot 0 yields {0, 1}, and filling 0 and then 1 would yield {1, 0}.
  std::vector<int32_t> chosenSlots() {
    std::vector<int32_t> slots;
    for (const ChosenMaterial& c : materials().GetChosen()) slots.push_back(c.slot);
    return slots;
  }
  // Yes in the confirmation, then the product window dismissed.
  void confirmAndDismiss() {
    tap({MenuCursorLeft});
    tap({MenuOk});
    tap({MenuOk});
  }

  // Blends the hook (weapon 1, with a rare material and the smithing fee) at a
  // stronghold, where the screen stays open.
  void blendHookAtStronghold() {
    // The fuel equals the smithing fee of 20. The equipment screen opens on the weapon tab with
    // recipe 8 under the cursor, so OK enters it directly. The material slot fills itself on
    // entry, and the fill key then chooses the weapon.
    route_.stronghold = true;
    party_ = {make(Cat::Weapon, 1)};
    game_.carriedMaterials.Add(11, 1);
    game_.SetFuel(20);
    open(1);
    tap({MenuOk});
    tap({MenuFunction4});
    tap({MenuOk});
    confirmAndDismiss();
  }

  orrin::test::UITestFont font_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::RecordingSoundPlayer sounds_;
  orrin::test::ScriptedMenuKeys keys_;
  PlayRecord play_;
  // play_ is declared above because members are constructed in declaration order and this
  // constructor receives it. The function passed in returns a constant, so repeated runs behave
  // alike.
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  ScriptManager floorScripts_;
  DungeonDescSet floor_;
  bool floorLoaded_ = false;
  std::vector<IItemImpl*> party_;
  // The items that are alive and belong to the fixture. This set, not party_, tells whether a
  // pointer may still be used.
  std::set<IItemImpl*> owned_;
  // Holds addresses of freed items. They may be compared with pointers a test kept, but not
  // followed.
  std::vector<IItemImpl*> deleted_;
  std::vector<int32_t> trophies_;
  std::vector<std::pair<int, int>> given_;
  uint32_t debt_ = 0;
  int shopliftingChecks_ = 0;
  UITree tree_;
  // Plain pointers into nodes that tree_ destroys. They are valid from open() until the tree is
  // destroyed, and a second open() replaces them.
  ObbertFusionRoot* root_ = nullptr;
  std::array<ObbertFusionBlendingMenu*, 2> menus_{};
  ObbertFusionBlendingMenu* menu_ = nullptr;
};

// ---- Records ----

TEST_F(CraftBlendTest, SlotsCountWhatIsOwnedAgainstWhatTheRecipeRequires) {
  IItemImpl* fresh = drug();
  BlendingCandidateLists lists;
  lists[BlendingCategoryToTab(4)].push_back(MakeBlendingCandidate(fresh));
  const auto& table = CraftingTables::Instance().Recipes();

  // Two equal drugs, one owned.
  const BlendingRecipeEntry twice(1, &table[1], lists, false);
  ASSERT_EQ(twice.slots.size(), 2u);
  for (const BlendingMaterialSlot& slot : twice.slots) {
    EXPECT_EQ(slot.required, 2);
    EXPECT_EQ(slot.owned, 1);
  }
  EXPECT_FALSE(twice.canBlend);

  // A condition that refuses the item leaves the slot without it.
  const BlendingRecipeEntry accepted(2, &table[2], lists, false);
  EXPECT_EQ(accepted.slots[0].candidates, std::vector<IItemImpl*>{fresh});
  EXPECT_TRUE(accepted.canBlend);
  lua_State* L = CraftingTables::Instance().RecipeScripts()->GetState();
  // The condition runs while an entry is being built, and check_terms returns this global.
  // Changing it therefore shows only in the entry made afterwards; the accepted one keeps its
  // candidate.
  ASSERT_EQ(luaL_dostring(L, "answer = false"), 0);
  const BlendingRecipeEntry refused(2, &table[2], lists, false);
  EXPECT_TRUE(refused.slots[0].candidates.empty());
  EXPECT_FALSE(refused.canBlend);
}

// A Lua condition can loop forever, and the list is built inside a frame. The script budget has to
// break the loop, and a condition that was cut off counts as a refusal, so the item is not
// offered.
TEST_F(CraftBlendTest, AConditionThatNeverEndsIsStoppedAndRefusesTheItem) {
  const std::string recipes = R"(BlendingTable = {
    { id = 3, product = { eItemCategory.Drug, 1 }, src = { { eItemCategory.Drug, 0, terms_func = function() end } } } }
    function check_terms() while true do end end)";
  const std::string rules = kBlendTestRules;
  ASSERT_TRUE(CraftingTables::Instance().LoadChunks({rules.data(), rules.size(), "rules"},
                                                    {recipes.data(), recipes.size(), "recipes"}));
  // The limit is shared by all scripts, so it is lowered only around the one entry and put back
  // before the checks. The log names the recipe by its id 3, though it sits at index 0.
  ScriptBudget::SetPerFrame(10000);
  BlendingCandidateLists lists;
  lists[BlendingCategoryToTab(4)].push_back(MakeBlendingCandidate(drug()));
  orrin::test::LogCapture log;
  const BlendingRecipeEntry entry(0, &CraftingTables::Instance().Recipes()[0], lists, false);
  ScriptBudget::SetPerFrame(ScriptBudget::kDefaultPerFrame);
  EXPECT_TRUE(entry.slots[0].candidates.empty());
  EXPECT_FALSE(entry.canBlend);
  EXPECT_EQ(log.count("check_terms of recipe 3"), 1) << log.text();
}

TEST_F(CraftBlendTest, AMaterialSlotReadsTheSelectedStock) {
  game_.materialStocks[game_.StorageIndex()].Add(kPriceTag, 4);
  BlendingCandidateLists lists;
  // Material candidates are not appended like the others. The list has one place for each material
  // type, and the type is the index, so it must have its full size before anything is stored.
  lists[kBlendingMaterialTab].resize(MaterialStock::kTypeCount);
  // The lists own their Material items.
  std::unique_ptr<IItemImpl> priceTag = CreateItemImpl(static_cast<int>(Cat::Material), kPriceTag);
  ASSERT_TRUE(priceTag && priceTag->Init(static_cast<int>(Cat::Material), kPriceTag));
  // The item is released to the list instead of being made with make(), because owned_ would free
  // it a second time.
  lists[kBlendingMaterialTab][kPriceTag] = MakeBlendingCandidate(priceTag.release());
  const auto& table = CraftingTables::Instance().Recipes();
  // The amount owned comes from the stock chosen by the last argument, while the candidate comes
  // from the lists. The same lists therefore give 0 for the carried stock and 4 for the bank.
  // Further down, a stocked type with no item in the lists has no candidate.
  const BlendingRecipeEntry carried(0, &table[0], lists, false);
  EXPECT_EQ(carried.slots[1].owned, 0) << "nothing carried";
  const BlendingRecipeEntry stored(0, &table[0], lists, true);
  EXPECT_EQ(stored.slots[1].owned, 4) << "the story's bank";
  EXPECT_EQ(stored.slots[1].candidates.size(), 1u);
  BlendingCandidateLists none;
  none[kBlendingMaterialTab].resize(MaterialStock::kTypeCount);
  const BlendingRecipeEntry absent(0, &table[0], none, true);
  EXPECT_TRUE(absent.slots[1].candidates.empty()) << "no item of the type in the lists";
}

// A lower rank is used up sooner. Between the player and a container the item's state weighs more
// than its place: cursed in a container is 4, before the player's plain 6. Partners come after
// both whatever the state, as their cursed 11 follows the player's blessed 8. Cursed wins over
// blessed, and an item on the floor gets the largest value, putting it last.
TEST_F(CraftBlendTest, UseOrderPrefersCursedAndFrozenThenPlainThenBlessedThenPartners) {
  CActor player;
  CActor partner;
  partner.category_ = eActorCategory::Friend;
  IItemImpl* container = make(Cat::Sukima, 0);
  struct Case {
    const char* name;
    uint16_t flags;
    int where;  // 0 player, 1 container, 2 partner, 3 floor
    int32_t rank;
  };
  const Case cases[] = {
      {"player's, cursed and frozen", F::Cursed | F::Frozen, 0, 0},
      {"player's, cursed", F::Cursed, 0, 1},
      {"player's, cursed and blessed: as cursed", F::Cursed | F::Blessed, 0, 1},
      {"player's, frozen", F::Frozen, 0, 2},
      {"player's, plain", 0, 0, 6},
      {"player's, blessed", F::Blessed, 0, 8},
      {"in a container, cursed and blessed", F::Cursed | F::Blessed, 1, 4},
      {"in a container, plain", 0, 1, 7},
      {"partner's, cursed and blessed", F::Cursed | F::Blessed, 2, 11},
      {"partner's, blessed", F::Blessed, 2, 14},
      {"on the floor", F::Cursed, 3, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IItemImpl item;
    item.flags_ = c.flags;
    if (c.where == 0) item.SetInventoryHolder(&player);
    if (c.where == 1) item.SetContainerHolder(container);
    if (c.where == 2) item.SetInventoryHolder(&partner);
    if (c.where == 3) item.SetHolder(eItemLocation::Floor, nullptr);
    EXPECT_EQ(MaterialUseOrder(&item), c.rank);
    // The item lives on the stack for one case only, so its link to the holder is dropped before
    // it goes out of scope.
    item.ClearHolder();
  }
}

TEST_F(CraftBlendTest, TabsAndCategoriesMapBothWays) {
  // The position is the tab and the value the category. Tabs 3 and 6 hold categories 6 and 3, so
  // the two numbers must not be mixed up. Category 8 has no tab, which moves 9 and 10 down to tabs
  // 8 and 9.
  const int32_t categories[kBlendingTabCount] = {0, 1, 2, 6, 4, 5, 3, 7, 9, 10};
  for (int32_t tab = 0; tab < kBlendingTabCount; ++tab) {
    EXPECT_EQ(BlendingTabToCategory(tab), categories[tab]);
    EXPECT_EQ(BlendingCategoryToTab(categories[tab]), tab);
  }
  EXPECT_EQ(BlendingTabToCategory(10), kBlendingNoCategory);
  EXPECT_EQ(BlendingCategoryToTab(8), kBlendingNoTab) << "orbs";
  EXPECT_EQ(BlendingCategoryToTab(11), kBlendingNoTab);
}

// ---- Tabs and name labels ----

TEST_F(CraftBlendTest, ADisabledTabSetBackToNormalIsFullyRestored) {
  // The item screen disables the equipment tabs, so tab 0 starts out grey. Going through the
  // current state and back to normal has to undo both looks: full colour again, scale 1 and no
  // tween left running.
  open();
  ObbertFusionBlendingTab& tab = *recipes().GetTab(0);
  ASSERT_EQ(tab.GetState(), ObbertFusionBlendingTab::StateDisabled);
  EXPECT_NEAR(tab.GetIcon()->GetColorR(), 127.0f / 255.0f, 1e-4f);
  tab.SetState(ObbertFusionBlendingTab::StateCurrent);
  tab.SetState(ObbertFusionBlendingTab::StateNormal);
  EXPECT_FLOAT_EQ(tab.GetIcon()->GetColorR(), 1.0f);
  EXPECT_FLOAT_EQ(tab.GetLabel()->GetColorG(), 1.0f);
  EXPECT_FLOAT_EQ(tab.GetIcon()->GetLocalScaleX(), 1.0f);
  EXPECT_FALSE(tab.GetIcon()->ScaleTween().playing);
}

TEST_F(CraftBlendTest, NameLabelsShowMaskedWeaponsAndUnknownProducts) {
  open();
  ObbertFusionBlendingNameLabel& label = *recipes().GetRow(0)->GetName();
  // The route's value is a bit mask by category. Bit 0 covers weapons, so the same label call
  // gives a different colour once the bit is cleared.
  route_.unidentifiedItems = 1;
  label.SetItemKind(0, 1, false, false);
  EXPECT_NEAR(label.GetLabel()->GetColorG(), 119.0f / 255.0f, 1e-4f) << "weapons drawn as unidentified";
  label.SetItemKind(0, 1, true, false);
  EXPECT_NEAR(label.GetLabel()->GetColorB(), 148.0f / 255.0f, 1e-4f);
  route_.unidentifiedItems = 0;
  label.SetItemKind(0, 1, false, false);
  EXPECT_NEAR(label.GetLabel()->GetColorG(), 127.0f / 255.0f, 1e-4f);

  // An unknown product hides its name only; the icon remains the one for its real category and
  // type. The lines are joined because the label may have broken the placeholder text over
  // several.
  label.SetItemKind(6, 2, true, true);
  std::string shown;
  for (const std::string& line : label.GetLabel()->GetLines()) shown += line;
  EXPECT_EQ(shown, ObbertFusionText("ObbertFusionBlendingNameLabel_kUnknownName_0"));
  const UvRect& plain = GetItemTypeIcon(6, 2, false, true);
  EXPECT_EQ(label.GetIcon()->frames_.front().left, plain.left);
  EXPECT_EQ(label.GetIcon()->frames_.front().top, plain.top);
}

// ---- Recipe list ----

TEST_F(CraftBlendTest, EachModeOpensOnItsFirstTabAndTheTabKeysSkipDisabledTabs) {
  open(0);
  EXPECT_EQ(recipes().GetCurrentTab(), 3);
  // The item screen uses tabs 3 to 9, seven in all. Eight steps therefore go past the last one and
  // wrap, which must land on 3 again and not on the disabled 0 to 2.
  for (int i = 0; i < 8; ++i) {
    tap({MenuTabRight});
    EXPECT_GE(recipes().GetCurrentTab(), 3) << "step " << i;
  }
  tap({MenuTabLeft});
  tap({MenuTabLeft});
  EXPECT_GE(recipes().GetCurrentTab(), 3);
  menu_->Hide();
  menu_ = menus_[1];
  menu_->Show();
  tree_.Update(kFrame);
  EXPECT_EQ(recipes().GetCurrentTab(), 0);
  // The equipment screen has tabs 0 to 2. Left from 0 wraps to 2, and two steps right then pass 0
  // and end on 1.
  tap({MenuTabLeft});
  EXPECT_EQ(recipes().GetCurrentTab(), 2);
  tap({MenuTabRight});
  tap({MenuTabRight});
  EXPECT_EQ(recipes().GetCurrentTab(), 1);
}

TEST_F(CraftBlendTest, TheRouteAndFloorBytesDecideWhichRecipesAreListed) {
  open();
  EXPECT_EQ(listed(3), std::vector<uint32_t>{0}) << "rank 1 never, rank 2 locked";
  // Recipes 5 and 6 have ranks 1 and 2. Setting both flags adds only 6, whose route byte is 0;
  // byte 2 keeps recipe 5 out. The screen is hidden and shown because the list is built on
  // showing.
  CraftingTables::Instance().SetRecipeFlag(5);
  CraftingTables::Instance().SetRecipeFlag(6);
  menu_->Hide();
  menu_->Show();
  tree_.Update(kFrame);
  EXPECT_EQ(listed(3), (std::vector<uint32_t>{0, 6})) << "unlocked, but byte 2 never lists";
}

TEST_F(CraftBlendTest, AFloorByteOneListsALockedRecipe) {
  // Rank 2 gets a floor byte of 1, which lists recipe 6 without its flag. The zeros leave the
  // decision to the route: recipe 0 stays listed through the route's 1, and recipe 5 stays out
  // through its 2.
  ASSERT_NO_FATAL_FAILURE(loadFloor("item_recipe_mode = {0, 0, 1}"));
  open();
  EXPECT_EQ(listed(3), (std::vector<uint32_t>{0, 6}));
}

TEST_F(CraftBlendTest, AHiddenCategoryIsUnknownAgainInANewRunUntilMade) {
  // Recipe 0 makes a tag, category 6, so bit 6 hides its product. For a hidden category only the
  // flag of the current run counts; otherwise having made it once is enough. An index beyond the
  // table is simply unknown.
  route_.unidentifiedItems = 1u << 6;
  CraftingTables::Instance().MarkMade(0);
  EXPECT_TRUE(IsBlendingProductKnown(0, &route_));
  CraftingTables::Instance().ResetVisitFlags();
  EXPECT_FALSE(IsBlendingProductKnown(0, &route_)) << "made in an earlier run only";
  route_.unidentifiedItems = 0;
  EXPECT_TRUE(IsBlendingProductKnown(0, &route_)) << "made ever";
  EXPECT_FALSE(IsBlendingProductKnown(99, &route_));
}

TEST_F(CraftBlendTest, TheSortSwitchPutsBlendableRecipesFirstInTableOrder) {
  party_ = {drug()};
  game_.carriedMaterials.Add(kPebble, 2);
  open();
  toTab(6);  // food: 3 (two pebbles) and 4 (a pebble and a price tag)
  EXPECT_EQ(listed(6), (std::vector<uint32_t>{3, 4}));
  // After this change recipe 3 lacks a pebble and recipe 4 has all it needs, so sorting by
  // blendable gives {4, 3}. The list is shown anew to pick up the stock, which also proves that
  // the switch survives hiding. Switching it off restores the table order.
  game_.carriedMaterials.Remove(kPebble, 2);
  game_.carriedMaterials.Add(kPebble, 1);
  game_.carriedMaterials.Add(kPriceTag, 1);
  tap({MenuFunction5});
  EXPECT_TRUE(recipes().IsCanBlendFirst());
  menu_->Hide();
  menu_->Show();
  tree_.Update(kFrame);
  EXPECT_EQ(listed(6), (std::vector<uint32_t>{4, 3}));
  tap({MenuFunction5});
  EXPECT_EQ(listed(6), (std::vector<uint32_t>{3, 4}));
}

TEST_F(CraftBlendTest, TheStorageSourceListsEachStoredUnitAndTheStorysBank) {
  route_.stronghold = true;
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  ASSERT_NE(storage, nullptr);
  // Five stored drugs of one type give five candidates, one for each unit, and are not merged into
  // a single row. The drug carried by the party disappears from the list once the source is
  // switched.
  for (int i = 0; i < 5; ++i) storage->AddNew(static_cast<int>(Cat::Drug), 0);
  game_.carriedMaterials.Add(kPebble, 3);
  game_.materialStocks[game_.StorageIndex()].Add(kPriceTag, 2);
  party_ = {drug()};
  open();
  EXPECT_EQ(recipes().GetCandidates()[4].size(), 1u) << "carried";
  tap({MenuFunction1});
  EXPECT_TRUE(recipes().IsFromStorage());
  EXPECT_TRUE(recipes().GetStorageMark()->IsVisible());
  EXPECT_EQ(recipes().GetCandidates()[4].size(), 5u);
  const auto& stock = recipes().GetCandidates()[kBlendingMaterialTab];
  EXPECT_NE(stock[kPriceTag], nullptr);
  EXPECT_EQ(stock[kPebble], nullptr) << "the bank, not the carried stock";
}

TEST_F(CraftBlendTest, AwayFromAStrongholdTheSourceSwitchDoesNothing) {
  open();
  // The route is not a stronghold here, so the key is ignored altogether: the source stays and
  // there is not even a refusal sound.
  tap({MenuFunction1});
  EXPECT_FALSE(recipes().IsFromStorage());
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(CraftBlendTest, CancellingReleasesTheListsAndLeavesRealItems) {
  IItemImpl* tag = blankTag();
  party_ = {tag};
  game_.carriedMaterials.Add(kPriceTag, 1);
  open();
  ASSERT_EQ(recipes().GetCandidates()[3].size(), 1u);
  // A weak pointer watches the list's own material item without keeping it alive. It expires only
  // if the screen lets go of its last reference. The tag, a real item of the party, must outlast
  // the same release.
  std::weak_ptr<IItemImpl> material = recipes().GetCandidates()[kBlendingMaterialTab][kPriceTag];
  ASSERT_FALSE(material.expired());
  tap({MenuCancel});
  EXPECT_TRUE(recipes().GetCandidates()[3].empty());
  EXPECT_TRUE(material.expired());
  EXPECT_EQ(owned_.count(tag), 1u);
  EXPECT_TRUE(deleted_.empty());
  EXPECT_TRUE(root_->GetTopMenu()->IsVisible()) << "back to the top menu";
}

// ---- Candidate list and material frame ----

TEST_F(CraftBlendTest, CandidateListsOfNineAndTenPageByNine) {
  struct Case {
    int count;
    int rightTop, rightCursor;
    float ratio;
  };
  // Nine rows fit on a page. With nine items the thumb fills the bar, 9 / 9, and right moves from
  // 0 to the last row, 8. With ten it is 9 / 10, and the cursor goes to 9 while the top stops at
  // 10 - 9 = 1.
  for (const Case c : {Case{9, 0, 8, 1.0f}, Case{10, 1, 9, 0.9f}}) {
    SCOPED_TRACE(c.count);
    // Each round opens a new shop, so the previous tree and its nodes must go first. The drugs of
    // the earlier round stay in owned_ until TearDown.
    tree_.Destroy();
    party_.clear();
    for (int i = 0; i < c.count; ++i) party_.push_back(drug());
    open();
    toTab(4);
    pointAt(2);
    tap({MenuOk});
    tap({MenuCursorDown});
    tap({MenuOk});
    ASSERT_TRUE(candidates().IsActive());
    EXPECT_FLOAT_EQ(candidates().GetScrollBar()->GetThumbRatio(), c.ratio);
    tap({MenuCursorRight});
    EXPECT_EQ(candidates().Cursor().top, c.rightTop);
    EXPECT_EQ(candidates().Cursor().cursor, c.rightCursor);
    tap({MenuCursorLeft});
    EXPECT_EQ(candidates().Cursor().cursor, 0);
    EXPECT_EQ(candidates().Cursor().top, 0);
  }
}

// Recipe 1 takes two of the same drug, so either item fits either slot. Row 0 of the material
// frame is the product and slot n is on row n + 1; a cursor of 2 therefore means slot 1. The
// candidate list holds a on row 0 and b on row 1 throughout.
TEST_F(CraftBlendTest, ChoosingMovesTakesBackAndJumpsToTheEmptySlot) {
  IItemImpl* a = drug();
  IItemImpl* b = drug();
  party_ = {a, b};
  open();
  toTab(4);
  pointAt(1);
  tap({MenuOk});
  ASSERT_TRUE(materials().IsActive());
  // Slot 0 gets a; the cursor jumps to slot 1's row.
  tap({MenuCursorDown});
  tap({MenuOk});
  tap({MenuOk});
  EXPECT_EQ(chosenSlots(), std::vector<int32_t>{0});
  EXPECT_EQ(materials().GetCursor(), 2);
  // On entering slot 1 the cursor skips a, which is chosen.
  tap({MenuOk});
  EXPECT_EQ(candidates().Cursor().cursor, 1);
  // Choosing a for slot 1 moves it there; the cursor goes to the emptied slot 0.
  tap({MenuCursorUp});
  tap({MenuOk});
  EXPECT_EQ(chosenSlots(), std::vector<int32_t>{1});
  EXPECT_EQ(materials().GetCursor(), 1);
  // Slot 0's list opens on b, the first not chosen; b fills the last slot
  // and the cursor is on the product row.
  tap({MenuOk});
  EXPECT_EQ(candidates().Cursor().cursor, 1);
  tap({MenuOk});
  EXPECT_EQ(chosenSlots(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(materials().GetCursor(), 0);
  // b again for slot 0 takes it back; the cursor stays.
  tap({MenuCursorDown});
  tap({MenuOk});
  // With both drugs chosen there is no free row to open on, so the list starts at a and one step
  // down reaches b.
  tap({MenuCursorDown});
  tap({MenuOk});
  EXPECT_EQ(chosenSlots(), std::vector<int32_t>{1});
  EXPECT_EQ(materials().GetCursor(), 1);
  // Undo, then leave.
  tap({MenuCancel});
  EXPECT_TRUE(materials().GetChosen().empty());
  EXPECT_EQ(materials().GetCursor(), 2);
  tap({MenuCancel});
  EXPECT_TRUE(recipes().IsActive());
}

TEST_F(CraftBlendTest, MaterialsFillThemselvesAndOneUnitServesOneSlot) {
  game_.carriedMaterials.Add(kPebble, 1);
  game_.carriedMaterials.Add(kPriceTag, 1);
  game_.SetFuel(100);
  open();
  toTab(6);
  // A pebble and a price tag: both filled at once, straight to the question.
  pointAt(4);
  tap({MenuOk});
  EXPECT_EQ(materials().GetChosen().size(), 2u);
  sounds_.played.clear();
  tap({MenuFunction4});
  EXPECT_EQ(materials().GetChosen().size(), 2u) << "nothing to fill";
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundDecide});
  // Choices that filled themselves are not undone one by one as hand-made ones are, so a single
  // cancel returns to the list although two slots are filled.
  tap({MenuCancel});
  EXPECT_TRUE(recipes().IsActive()) << "a material choice leaves at once";

  // Two pebbles needed, one carried.
  pointAt(3);
  tap({MenuOk});
  // Recipe 3 wants the pebble twice. The only unit goes to slot 0, and slot 1 must stay empty
  // instead of counting the same unit again.
  EXPECT_EQ(chosenSlots(), std::vector<int32_t>{0});
  tap({MenuCursorDown});
  tap({MenuCursorDown});
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused});
  EXPECT_TRUE(menu_->GetErrorDialog()->IsVisible());
  EXPECT_TRUE(materials().IsActive());
  // The rows run from 0 to 2, so one more step down from slot 1 wraps to the product row, where OK
  // asks for the blend itself.
  tap({MenuCursorDown});
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused}) << "the blend is refused";
  EXPECT_FALSE(menu_->GetConfirmDialog()->IsVisible());
}

TEST_F(CraftBlendTest, AChosenMaterialIsNeverShownAsChosen) {
  open();
  IItemImpl* material = make(Cat::Material, kPebble);
  ChosenMaterials chosen;
  chosen.emplace_front(0, material);
  IItemImpl* tea = drug();
  // The third value is the row in the candidate list. It is compared along with the pointer,
  // because the units of a stack share one item and only the chosen row may be marked.
  chosen.emplace_front(1, tea, 2);
  std::vector<IItemImpl*> list{material};
  candidates().SetItems(&list, &chosen);
  EXPECT_FALSE(candidates().IsChosen(material, 0));
  EXPECT_TRUE(candidates().IsChosen(tea, 2));
  EXPECT_FALSE(candidates().IsChosen(tea, 1)) << "another unit of a stack";
}

TEST_F(CraftBlendTest, AutoFillTakesTheLowestUseOrderNotChosenElsewhere) {
  CActor player;
  IItemImpl* plain = drug();
  IItemImpl* cursed = drug();
  IItemImpl* blessed = drug();
  for (IItemImpl* item : {plain, cursed, blessed}) item->SetInventoryHolder(&player);
  cursed->flags_ |= F::Cursed;
  blessed->flags_ |= F::Blessed;
  // The party order is deliberately not the use order. The cursed drug ranks 1 and goes to slot 0
  // although it is on row 2; the plain one ranks 6 and takes slot 1; the blessed one, at 8, is
  // left over. New choices go to the front of the list, so slot 0 is at the back.
  party_ = {blessed, plain, cursed};
  open();
  toTab(4);
  pointAt(1);
  tap({MenuOk});
  tap({MenuFunction4});
  ASSERT_EQ(materials().GetChosen().size(), 2u);
  EXPECT_EQ(materials().GetChosen().back().item, cursed) << "slot 0";
  EXPECT_EQ(materials().GetChosen().back().position, 2);
  EXPECT_EQ(materials().GetChosen().front().item, plain) << "slot 1";
  // The player is a local and is gone before TearDown deletes the items, so their links to it are
  // cut here.
  for (IItemImpl* item : {plain, cursed, blessed}) item->ClearHolder();
}

// ---- Confirm and product windows ----

TEST_F(CraftBlendTest, TheQuestionOpensOnNoAndCancelAnswersNo) {
  party_ = {blankTag()};
  game_.carriedMaterials.Add(kPriceTag, 1);
  game_.SetFuel(100);
  open();
  tap({MenuOk});
  tap({MenuCursorDown});
  tap({MenuOk});
  // The tag chosen by hand; the cursor goes to the product row.
  tap({MenuOk});
  EXPECT_EQ(materials().GetCursor(), 0);
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetConfirmDialog()->IsActive());
  EXPECT_EQ(menu_->GetConfirmDialog()->GetAnswer(), 0);
  // A held key toggles once.
  keys_.frame({MenuCursorLeft});
  tree_.Update(kFrame);
  // The key stays down for forty more frames without a release. If it repeated, the answer would
  // keep flipping between yes and no; it has to stay at 1, yes.
  for (int i = 0; i < 40; ++i) {
    keys_.frame({MenuCursorLeft});
    tree_.Update(kFrame);
  }
  keys_.frame({});
  tree_.Update(kFrame);
  EXPECT_EQ(menu_->GetConfirmDialog()->GetAnswer(), 1);
  // The cursor is on yes at this point, so this shows that cancel answers no whatever is selected.
  tap({MenuCancel});
  EXPECT_FALSE(menu_->GetConfirmDialog()->IsVisible());
  EXPECT_TRUE(materials().IsActive()) << "answered no";
  EXPECT_EQ(materials().GetChosen().size(), 2u) << "the choices stay";
  // OK at once answers no too.
  tap({MenuOk});
  tap({MenuOk});
  EXPECT_TRUE(materials().IsActive());
  EXPECT_EQ(materials().GetProduct(), nullptr);
  EXPECT_EQ(game_.FuelCarried(), 100u);
}

// ---- The blend ----

TEST_F(CraftBlendTest, TheChecksComeInOrderAndExactlyTheFeeLeavesNothing) {
  IItemImpl* tag = blankTag();
  party_ = {tag};
  game_.carriedMaterials.Add(kPriceTag, 1);
  // The fuel is one short of the fee of 5 and the tag slot is still empty, so two checks fail at
  // once. The missing material is reported first; the fee comes up only after the slot is filled.
  // Exactly 5 passes and leaves 0.
  game_.SetFuel(4);
  open();
  tap({MenuOk});
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused}) << "a slot empty";
  EXPECT_EQ(materials().CanBlend(), ObbertFusionBlendingMaterialFrame::CheckMissing);
  tap({MenuFunction4});
  EXPECT_EQ(materials().CanBlend(), ObbertFusionBlendingMaterialFrame::CheckFee) << "one point short";
  game_.SetFuel(5);
  EXPECT_EQ(materials().CanBlend(), ObbertFusionBlendingMaterialFrame::CheckPassed);
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetConfirmDialog()->IsActive());
  tap({MenuCursorLeft});
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetCompleteDialog()->IsActive());
  ASSERT_NE(materials().GetProduct(), nullptr);
  // Answering yes only creates the product. The fee, the materials, the trophy, the made flags and
  // the hand-over all wait until its window is closed with OK.
  EXPECT_EQ(game_.FuelCarried(), 5u) << "nothing changes before the product window closes";
  tap({MenuCancel});
  EXPECT_TRUE(menu_->GetCompleteDialog()->IsActive()) << "only OK closes it";
  tap({MenuOk});
  EXPECT_EQ(game_.FuelCarried(), 0u);
  EXPECT_EQ(game_.carriedMaterials.GetCount(kPriceTag), 0u);
  EXPECT_EQ(deleted_, std::vector<IItemImpl*>{tag});
  EXPECT_EQ(given_, (std::vector<std::pair<int, int>>{{6, 2}}));
  EXPECT_EQ(trophies_, std::vector<int32_t>{28});
  EXPECT_NE(CraftingTables::Instance().Recipes()[0].everMade, 0);
  EXPECT_NE(CraftingTables::Instance().Recipes()[0].madeThisVisit, 0);
  EXPECT_TRUE(root_->IsDone()) << "away from a stronghold the shop ends";
  EXPECT_TRUE(root_->HasRequest());
}

TEST_F(CraftBlendTest, AConditionAnsweringOtherwiseAtTheBlendIsRefusedAndChangesNothing) {
  IItemImpl* fresh = drug();
  party_ = {fresh};
  game_.SetFuel(100);
  open();
  toTab(4);
  pointAt(2);
  tap({MenuOk});
  tap({MenuFunction4});
  ASSERT_EQ(materials().GetChosen().size(), 1u);
  tap({MenuOk});
  lua_State* L = CraftingTables::Instance().RecipeScripts()->GetState();
  // The condition held when the list was built and the item chosen, and turns false while the
  // question is open. It is asked again on yes, so the blend stops before a product exists. The
  // fuel, the item, the choice and the made flag all stay as they were.
  ASSERT_EQ(luaL_dostring(L, "answer = false"), 0);
  tap({MenuCursorLeft});
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused});
  EXPECT_EQ(materials().GetProduct(), nullptr);
  EXPECT_FALSE(menu_->GetCompleteDialog()->IsVisible());
  EXPECT_TRUE(materials().IsActive());
  EXPECT_EQ(materials().GetChosen().size(), 1u);
  EXPECT_EQ(game_.FuelCarried(), 100u);
  EXPECT_TRUE(deleted_.empty());
  EXPECT_EQ(CraftingTables::Instance().Recipes()[2].everMade, 0);
}

TEST_F(CraftBlendTest, RecipesTheScreenCannotShowAreNotListedAndLoggedOnce) {
  // Recipe 31 has seven materials, one more than the screen has slots, and recipe 32 needs an orb,
  // whose category has no tab. Both are left out. Showing the menu twice builds the list twice,
  // yet each message may appear only once.
  const std::string recipes = R"(BlendingTable = {
    { id = 30, product = { eItemCategory.Tag, 2 }, src = { { eItemCategory.Tag, 0 } } },
    { id = 31, product = { eItemCategory.Tag, 3 }, src = { { eItemCategory.Tag, 0 }, { eItemCategory.Tag, 0 },
      { eItemCategory.Tag, 0 }, { eItemCategory.Tag, 0 }, { eItemCategory.Tag, 0 }, { eItemCategory.Tag, 0 },
      { eItemCategory.Tag, 0 } } },
    { id = 32, product = { eItemCategory.Tag, 4 }, src = { { eItemCategory.Orb, 0 } } } })";
  const std::string rules = kBlendTestRules;
  ASSERT_TRUE(CraftingTables::Instance().LoadChunks({rules.data(), rules.size(), "rules"},
                                                    {recipes.data(), recipes.size(), "recipes"}));
  orrin::test::LogCapture log;
  open();
  EXPECT_EQ(listed(3), std::vector<uint32_t>{0});
  menu_->Hide();
  menu_->Show();
  tree_.Update(kFrame);
  EXPECT_EQ(listed(3), std::vector<uint32_t>{0});
  EXPECT_EQ(log.count("recipe 31 has more than six materials"), 1) << log.text();
  EXPECT_EQ(log.count("recipe 32 needs a material of a category without a tab"), 1) << log.text();
}

TEST_F(CraftBlendTest, AMaterialProductWithAFullStockIsRefused) {
  // A material product: the carried stock of that type is full.
  const std::string recipes = R"(BlendingTable = {
    { id = 0, rank = 0, product = { eItemCategory.Material, 7 }, src = { { eItemCategory.Drug, 0 } } } })";
  const std::string rules = kBlendTestRules;
  ASSERT_TRUE(CraftingTables::Instance().LoadChunks({rules.data(), rules.size(), "rules"},
                                                    {recipes.data(), recipes.size(), "recipes"}));
  party_ = {drug()};
  game_.carriedMaterials.Add(kPebble, MaterialStock::kDefaultMaxCount);
  // No fuel at all means the fee check would fail too. Getting the full stock as the answer fixes
  // its place in the order: missing materials, then stock, then fee.
  game_.SetFuel(0);
  open();
  toTab(9);
  tap({MenuOk});
  tap({MenuFunction4});
  EXPECT_EQ(materials().CanBlend(), ObbertFusionBlendingMaterialFrame::CheckStockFull) << "before the fee";
}

TEST_F(CraftBlendTest, EquipmentWithARareMaterialEarnsBothTrophiesAndStaysAtAStronghold) {
  blendHookAtStronghold();
  // Equipment reports 29 where an item blend reports 28; 44 is added for the rare material 11.
  EXPECT_EQ(trophies_, (std::vector<int32_t>{29, 44}));
  EXPECT_EQ(game_.FuelCarried(), 0u) << "the smithing fee";
  EXPECT_FALSE(root_->IsDone());
  EXPECT_TRUE(recipes().IsActive()) << "the list again";
  // The recipe is still listed after its weapon was consumed, but the rebuilt entry no longer
  // counts as blendable. The party callback has filtered out the deleted weapon.
  EXPECT_EQ(listed(0), std::vector<uint32_t>{8});
  EXPECT_FALSE(recipes().GetTabList(0).entries[0].canBlend) << "the hook is gone";
}

TEST_F(CraftBlendTest, AfterABlendAtAStrongholdTheHighlightFliesBackToTheRecipeRow) {
  blendHookAtStronghold();
  ASSERT_TRUE(recipes().IsActive());
  for (int i = 0; i < 30; ++i) tree_.Update(kFrame);  // the 0.3 s flight and more
  TiledSprite* bar = menu_->GetFocusList()->GetBar();
  // The row is looked up after the flight, since the list was rebuilt after the blend and the bar
  // has to rest on the current node. The product row's position is read only for the failure
  // message.
  UIObject* row = recipes().GetCurrentRowNode();
  ASSERT_NE(row, nullptr);
  const auto [barX, barY] = bar->GetWorldPosition();
  const auto [rowX, rowY] = row->GetWorldPosition();
  const auto [productX, productY] = materials().GetProductRow()->GetWorldPosition();
  EXPECT_FLOAT_EQ(barX, rowX);
  EXPECT_FLOAT_EQ(barY, rowY) << "the bar stayed on the product row at y " << productY;
}

TEST_F(CraftBlendTest, ContainersAreDeletedAfterWhatTheyHoldAndUnpaidGoodsAddToTheDebt) {
  route_.stronghold = true;
  CSukimaImpl* bag = AsSukima(make(Cat::Sukima, kSatchel));
  ASSERT_NE(bag, nullptr);
  IItemImpl* tea = drug();
  bag->SetCapacity(4);
  // The party holds only the bag, but recipe 7 needs the bag and the drug inside it. Contents are
  // offered as candidates as well, so the fill key covers both slots.
  ASSERT_TRUE(bag->Insert(tea));
  party_ = {bag};
  game_.SetFuel(100);
  open();
  toTab(7);
  tap({MenuOk});
  tap({MenuFunction4});
  ASSERT_EQ(materials().GetChosen().size(), 2u);
  // The tea is unpaid goods by the time it is consumed.
  tea->flags_ |= F::ShopItem;
  // The price must be read now, as the blend frees the drug. Consuming unpaid goods adds this
  // buying price to the debt and runs the shoplifting check once.
  const int price = tea->GetBuyPrice();
  tap({MenuOk});
  confirmAndDismiss();
  EXPECT_EQ(deleted_, (std::vector<IItemImpl*>{tea, bag}));
  EXPECT_EQ(debt_, static_cast<uint32_t>(price));
  EXPECT_EQ(shopliftingChecks_, 1);
  EXPECT_EQ(given_, (std::vector<std::pair<int, int>>{{7, 12}}));
}

}  // namespace
