// The crafting shop's dismantling screen over the sample item data and a
// small rule table whose chances are all 100: what it offers from the party
// and the storage, the marks, the yield shown, the warning before a gap bag
// with items, the confirmation, what is credited and removed, and the
// result box's pages.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/materialstock.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/appraise/obbertfusionappraisal.h"
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/frame_step.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using Cat = eItemCategory;
namespace F = ItemStateFlags;
using orrin::test::kFrame;

// Every weapon 10 dwimbles, metal (11) and a pebble (7); every drug 10 and a
// herb (2); every gap bag 10 and metal; every amulet 10 and material 3; food
// has no rule.
constexpr const char *kDismantleTestRules = R"(
  DecompositionTable = {
    { category = eItemCategory.Weapon, type = -1, dwimble_rate = 100, dwimble_max = 50, rarities = { { 11, 100 }, { 7, 100 } } },
    { category = eItemCategory.Drug, type = -1, dwimble_rate = 100, dwimble_max = 50, rarities = { { 2, 100 } } },
    { category = eItemCategory.Sukima, type = -1, dwimble_rate = 100, dwimble_max = 50, rarities = { { 11, 100 } } },
    { category = eItemCategory.Amulet, type = -1, dwimble_rate = 100, dwimble_max = 50, rarities = { { 3, 100 } } },
  })";
// No recipes are needed for dismantling, but the tables are loaded from both chunks together, so
// an empty table is supplied.
constexpr const char *kDismantleTestRecipes = "BlendingTable = {}";

// Items live in owned_ from make() until the screen deletes them through the deleteItem callback,
// which moves them to deleted_. Tests therefore check what was destroyed by comparing pointers.
// Most of them fill party_, call open(), drive the keys with tap() or hold(), and read the frame,
// the stocks and deleted_.
class CraftDismantleTest : public orrin::test::EquipTest {
protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    for (int i = 0; i < UIServices::kFontCount; ++i)
      UIServices::getInstance().fonts[static_cast<size_t>(i)] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    // Both service tables point at the same game data, so what the screen credits is what the
    // tests read from game_.
    GameServices::getInstance().gameData = &game_;
    ItemServices::getInstance().gameData = &game_;
    const std::string rules = kDismantleTestRules;
    const std::string recipes = kDismantleTestRecipes;
    ASSERT_TRUE(CraftingTables::Instance().LoadChunks(
        {rules.data(), rules.size(), "rules"},
        {recipes.data(), recipes.size(), "recipes"}));
    ItemServices &items = ItemServices::getInstance();
    // Items created by the game go through make(), so they are tracked and freed like the test's
    // own.
    items.createItem = [this](int32_t category, int32_t type) {
      return make(static_cast<Cat>(category), type);
    };
    // Stands for the game's own deletion and keeps owned_ exact. A bag's remaining contents are
    // deleted before the bag, so in deleted_ they come ahead of it.
    items.deleteItem = [this](IItemImpl *item) {
      if (CSukimaImpl *bag = AsSukima(item)) {
        while (bag->GetCount() > 0) {
          IItemImpl *content = bag->RemoveAt(bag->GetCount() - 1);
          owned_.erase(content);
          deleted_.push_back(content);
          delete content;
        }
      }
      // The item is taken out of whatever holds it before being freed, so no bag is left with a
      // pointer to it.
      item->Detach();
      owned_.erase(item);
      // From here on the pointer is good for comparison only, because the object is freed on the
      // next line.
      deleted_.push_back(item);
      delete item;
    };
    // The default is a stronghold, where the storage can be reached and the shop stays open; tests
    // of the other case set it to 0 before opening.
    route_.stronghold = 1;
    route_.blendingCost = 10;
    route_.smithingConst = 10;
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc * {
      return &route_;
    };
    ObbertFusionContext::getInstance().floor = []() -> const DungeonDescSet * {
      return nullptr;
    };
    // The party holds what is still alive of its items, as a bag would.
    ObbertFusionContext::getInstance().partyItems = [this] {
      // Items are looked up by address in owned_, so pointers to destroyed items may stay in
      // party_ without being followed. This is why a test need not tidy party_ after a
      // dismantling.
      std::vector<IItemImpl *> alive;
      for (IItemImpl *item : party_) {
        if (owned_.count(item) != 0)
          alive.push_back(item);
      }
      return alive;
    };
    CreateStorageItemManagers();
  }
  void TearDown() override {
    // The windows are destroyed first, since they refer to items, storage and tables that are
    // taken down below.
    tree_.Destroy();
    DestroyStorageItemManagers();
    CraftingTables::Instance().Clear();
    // The context's callbacks capture this fixture, so they are removed before it goes away.
    ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
    // The wearer lets go of its equipment before the items are deleted, as its slots would
    // otherwise point at freed memory.
    wearer_.equipment_ = {};
    // A bag's contents are in owned_ too. All bags are emptied in a first pass, so that deleting a
    // bag in the second cannot also free an item that has its own turn.
    for (IItemImpl *item : owned_) {
      if (CSukimaImpl *bag = AsSukima(item)) {
        while (bag->GetCount() > 0)
          bag->RemoveAt(bag->GetCount() - 1);
      }
    }
    for (IItemImpl *item : owned_)
      delete item;
    owned_.clear();
    UIServices::getInstance() = {};
    EquipTest::TearDown();
  }
  IItemImpl *make(Cat category, int type) {
    // Ownership passes from the unique_ptr to owned_, and the raw pointer returned is for use
    // only; callers must not delete it.
    std::unique_ptr<IItemImpl> made =
        CreateItemImpl(static_cast<int>(category), type);
    EXPECT_TRUE(made && made->Init(static_cast<int>(category), type));
    IItemImpl *item = made.release();
    owned_.insert(item);
    return item;
  }
  IItemImpl *item(Cat category, const char *name) {
    return make(category, typeOf(category, name));
  }
  IItemImpl *knife() { return item(Cat::Weapon, "Knife"); }
  IItemImpl *tea() { return item(Cat::Drug, "GreenTea"); }
  CSukimaImpl *bag(const char *name = "NormalSukima") {
    return AsSukima(item(Cat::Sukima, name));
  }
  static void putIn(CSukimaImpl *bag, IItemImpl *content) {
    // The capacity is raised first, so that the bag's own size does not decide whether the item
    // fits.
    bag->SetCapacity(9);
    ASSERT_TRUE(bag->Insert(content));
  }

  // The shop opened straight on the dismantling screen.
  void open() {
    // The root and its menus are created bare and wired up before the tree receives them, so the
    // first update sees the whole shop.
    root_ = new ObbertFusionRoot();
    menu_ = new ObbertFusionDismantleMenu();
    root_->SetService(ServiceDismantle, menu_);
    tree_.SetRoot(root_);
    root_->Show();
    tree_.Update(kFrame);
    // Switches from the top menu to the screen directly, which avoids having to unlock and select
    // the service.
    root_->GetTopMenu()->Hide();
    menu_->Show();
    tree_.Update(kFrame);
    // Drops sounds from the opening, so a test sees those of its own keys.
    sounds_.played.clear();
  }
  // Two frames with the keys held (a cursor key repeats on the second), then
  // one without.
  void tap(std::set<int> held) {
    keys_.frame(held);
    tree_.Update(kFrame);
    keys_.frame(held);
    tree_.Update(kFrame);
    // The empty frame is the release; without it the next tap of the same key would count as a key
    // still held.
    keys_.frame({});
    tree_.Update(kFrame);
  }
  // One frame with the keys held.
  void hold(std::set<int> held) {
    keys_.frame(held);
    tree_.Update(kFrame);
  }
  ObbertFusionDismantleFrame &frame() { return *menu_->GetFrame(); }
  ObbertFusionDismantleTab &tab() {
    return *frame().GetTab(frame().GetCurrentTab());
  }
  std::vector<IItemImpl *> rows(int32_t t) {
    std::vector<IItemImpl *> out;
    for (const DismantleEntry &e : frame().GetTab(t)->GetEntries())
      out.push_back(e.item);
    return out;
  }
  std::vector<bool> marks() {
    std::vector<bool> out;
    for (const DismantleEntry &e : tab().GetEntries())
      out.push_back(e.marked);
    return out;
  }
  // The confirmation's first choice.
  void confirm() {
    // The confirmation opens on no, so the cursor moves left to yes before deciding.
    tap({MenuCursorLeft});
    tap({MenuOk});
  }

  orrin::test::UITestFont font_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::RecordingSoundPlayer sounds_;
  orrin::test::ScriptedMenuKeys keys_;
  PlayRecord play_;
  // Built from play_, so it has to be declared after it: members are initialised in order of
  // declaration.
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  std::vector<IItemImpl *> party_;
  std::set<IItemImpl *> owned_;
  std::vector<IItemImpl *> deleted_;
  CActor wearer_;
  UITree tree_;
  ObbertFusionRoot *root_ = nullptr;
  ObbertFusionDismantleMenu *menu_ = nullptr;
};

TEST_F(CraftDismantleTest,
       NothingToDismantleLeavesEveryTabEmptyAndTabNineDisabled) {
  open();
  for (int32_t t = 0; t < 9; ++t) {
    EXPECT_EQ(frame().GetTab(t)->GetState(), t == 0 ? 1 : 0) << "tab " << t;
    EXPECT_EQ(frame().GetTab(t)->GetCount(), 0);
  }
  EXPECT_EQ(frame().GetTab(9)->GetState(),
            ObbertFusionDismantleTab::StateDisabled);
  // With nothing to scroll the thumb fills the whole bar; no division by the empty count shows
  // through.
  EXPECT_FLOAT_EQ(frame().GetTab(0)->GetScrollBar()->GetThumbRatio(), 1.0f);
  tap({MenuCursorDown});
  tap({MenuOk});
  tap({MenuFunction2});
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_FALSE(menu_->GetConfirm()->IsVisible());
  EXPECT_EQ(frame().GetShownYield(), 0);
  // The tab keys never stop on tab 9.
  tap({MenuTabLeft});
  // Left from tab 0 wraps to 9, which is disabled, and goes on to 8.
  EXPECT_EQ(frame().GetCurrentTab(), 8);
}

TEST_F(CraftDismantleTest, ThePartyOffersWhatMayGoAndTheOpenBagsContents) {
  IItemImpl *plain = knife();
  IItemImpl *worn = knife();
  wear(wearer_, static_cast<CEquipImpl &>(*worn));
  IItemImpl *goods = tea();
  goods->flags_ |= F::ShopItem;
  IItemImpl *reborn = knife();
  // Any count above 0 keeps a piece of equipment off the list; the one in the bag below has 2.
  static_cast<CEquipImpl *>(reborn)->reincarnations_ = 1;
  CSukimaImpl *holdsReborn = bag();
  IItemImpl *rebornInside = knife();
  static_cast<CEquipImpl *>(rebornInside)->reincarnations_ = 2;
  putIn(holdsReborn, rebornInside);
  // This tea shares a bag with the reborn knife. The bag as a whole is withheld, but the tea can
  // still be offered by itself.
  IItemImpl *teaInside = tea();
  putIn(holdsReborn, teaInside);
  CSukimaImpl *cursed = bag();
  putIn(cursed, tea());
  cursed->flags_ |= F::Cursed;
  // A kind of bag that does not show its contents even without a curse, so it is offered as a
  // single row like the cursed one.
  CSukimaImpl *sealed = bag("StrengthenSukima");
  putIn(sealed, tea());
  party_ = {plain, worn, goods, reborn, holdsReborn, cursed, sealed};
  open();
  EXPECT_EQ(rows(0),
            (std::vector<IItemImpl *>{plain, teaInside, cursed, sealed}))
      << "not worn, for sale, reborn, nor a bag holding reborn equipment; a "
         "closed bag keeps its contents";
  EXPECT_EQ(rows(1), std::vector<IItemImpl *>{plain});
  // One tea out of four: the goods are excluded and those in the two closed bags are not listed
  // separately.
  EXPECT_EQ(rows(5), std::vector<IItemImpl *>{teaInside});
}

TEST_F(CraftDismantleTest, MarksStopAtEight) {
  for (int i = 0; i < 10; ++i)
    party_.push_back(tea());
  open();
  // Marks rows 0 to 7 and leaves the cursor on row 8, which is unmarked.
  for (int i = 0; i < 8; ++i) {
    tap({MenuFunction2});
    tap({MenuCursorDown});
  }
  EXPECT_EQ(tab().GetMarkedCount(), 8);
  sounds_.played.clear();
  tap({MenuFunction2});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused})
      << "a ninth";
  EXPECT_EQ(tab().GetMarkedCount(), 8);
  // Once something is marked the cursor's own entry no longer counts: 8 marks at 10 each give 80.
  EXPECT_EQ(frame().GetShownYield(), 80) << "the marked entries' yields";
  // Back on row 7, which is marked. The limit stops new marks but not their removal, so the key
  // works here.
  tap({MenuCursorUp});
  tap({MenuFunction2});
  EXPECT_EQ(tab().GetMarkedCount(), 7) << "unmarking one of eight";
}

TEST_F(CraftDismantleTest, AHeldMarkKeyTogglesEachEntryTheCursorReachesOnce) {
  for (int i = 0; i < 10; ++i)
    party_.push_back(tea());
  open();
  // The first frame marks row 0. The second, with the key still down, must not toggle it back.
  hold({MenuFunction2});
  hold({MenuFunction2});
  for (int i = 0; i < 3; ++i) {
    // The cursor moves while the mark key stays down, and the row it reaches is marked once
    // although the keys are held for two frames.
    hold({MenuFunction2, MenuCursorDown});
    hold({MenuFunction2, MenuCursorDown});
    // Lets go of the cursor key alone, so the next round's press is a new one while the mark key
    // stays held.
    hold({MenuFunction2});
  }
  // Releases the mark key, without which the later tap would not be a new press.
  tap({});
  EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true, false, false,
                                        false, false, false, false}));
  // Pressed again on the same entry, it toggles again.
  tap({MenuFunction2});
  EXPECT_FALSE(tab().GetEntries()[3].marked);
}

TEST_F(CraftDismantleTest, DecideWithoutMarksDismantlesTheCursorEntry) {
  IItemImpl *blade = knife();
  IItemImpl *drink = tea();
  party_ = {blade, drink};
  // Close to the limit: 99995 + 10 would be 100005, so the credit is cut to 99999.
  game_.SetFuel(99995);
  open();
  // Without marks the yield shown is that of the entry under the cursor, here the knife.
  EXPECT_EQ(frame().GetShownYield(), 10);
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetConfirm()->IsVisible());
  EXPECT_EQ(menu_->GetConfirm()->GetTotal(), 10);
  EXPECT_EQ(menu_->GetConfirm()->GetConfirmFrame()->GetChoice(), 1)
      << "it opens on no";
  EXPECT_TRUE(menu_->GetConfirm()->GetRow(0)->IsVisible());
  EXPECT_FALSE(menu_->GetConfirm()->GetRow(1)->IsVisible());
  confirm();
  EXPECT_EQ(deleted_, std::vector<IItemImpl *>{blade});
  EXPECT_EQ(game_.FuelCarried(), 99999u) << "capped";
  // The rule's chances are 100, so both of the knife's materials are certain to drop and no random
  // draw affects the result.
  EXPECT_EQ(game_.carriedMaterials.GetCount(11), 1u);
  EXPECT_EQ(game_.carriedMaterials.GetCount(7), 1u);
  ASSERT_TRUE(menu_->GetMessageBox()->IsVisible());
  // The box lists materials by type with their counts, in the same numbers that were credited.
  EXPECT_EQ(menu_->GetMessageBox()->GetCounts(),
            (std::map<int32_t, int32_t>{{7, 1}, {11, 1}}));
  party_ = {drink};
  tap({MenuOk});
  EXPECT_TRUE(frame().IsActive());
  EXPECT_EQ(rows(0), std::vector<IItemImpl *>{drink})
      << "the list is gathered again";
  EXPECT_FALSE(root_->IsDone()) << "a stronghold keeps the screen";
}

TEST_F(CraftDismantleTest,
       ABagWithItemsWarnsFirstAndIsCountedWithItsContentsOnce) {
  CSukimaImpl *pouch = bag();
  IItemImpl *first = tea();
  IItemImpl *second = tea();
  putIn(pouch, first);
  putIn(pouch, second);
  party_ = {pouch};
  open();
  ASSERT_EQ(rows(0), (std::vector<IItemImpl *>{pouch, first, second}));
  // 10 for the bag itself and 10 for each of the two teas.
  EXPECT_EQ(tab().GetEntries()[0].yield, 30) << "the bag counts its contents";
  // Marks the bag on row 0 and then the first tea on row 1, an item that is also inside the marked
  // bag.
  tap({MenuFunction2});
  tap({MenuCursorDown});
  tap({MenuFunction2});
  tap({MenuOk});
  // The warning comes before the confirmation because a marked bag still holds items that would be
  // lost with it.
  ASSERT_TRUE(menu_->GetWarning()->IsVisible());
  EXPECT_FALSE(menu_->GetConfirm()->IsVisible());
  // Back keeps the marks.
  tap({MenuOk});
  // The warning opens on its refusal, so deciding at once leads back to the list.
  EXPECT_TRUE(frame().IsActive());
  EXPECT_EQ(tab().GetMarkedCount(), 2);
  tap({MenuOk});
  // The second time the answer is moved to going on, and the confirmation follows.
  tap({MenuCursorLeft});
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetConfirm()->IsVisible());
  // The marked tea counts 10 by itself and the bag counts 10 plus the other tea's 10, which gives
  // 30 and not 40.
  EXPECT_EQ(menu_->GetConfirm()->GetTotal(), 30)
      << "the marked content is not counted again in the bag";
  // The bag's row shows 20: itself and the tea that was not marked separately.
  EXPECT_EQ(menu_->GetConfirm()->GetRow(0)->GetCount()->GetLines(),
            std::vector<std::string>{"20"});
  confirm();
  EXPECT_EQ(game_.FuelCarried(), 30u);
  ASSERT_FALSE(deleted_.empty());
  // The marked content has to leave the bag before the bag goes, or it would be destroyed with it
  // and then again by its own mark.
  EXPECT_EQ(deleted_.front(), first) << "the content before the bag";
  // One herb from each tea, although one was marked and the other went with the bag.
  EXPECT_EQ(game_.carriedMaterials.GetCount(2), 2u);
  EXPECT_EQ(game_.carriedMaterials.GetCount(11), 1u);
  EXPECT_TRUE(owned_.empty());
}

TEST_F(CraftDismantleTest, AnUnidentifiedAmuletHidesItsYieldAndStillPays) {
  IItemImpl *charm = item(Cat::Amulet, "CalmingTalisman");
  charm->flags_ |= F::Unidentified;
  party_ = {charm};
  open();
  EXPECT_TRUE(frame().IsShownYieldUnknown());
  EXPECT_EQ(tab().GetRow(0)->GetYield()->GetLines(),
            std::vector<std::string>{"???"});
  // The first material row hides its chance and the second row is not shown, so neither the odds
  // nor the number of materials gives the amulet away.
  EXPECT_EQ(frame().GetMaterialsPane()->GetRow(0)->GetChance()->GetLines(),
            std::vector<std::string>{"???"});
  EXPECT_FALSE(frame().GetMaterialsPane()->GetRow(1)->IsVisible());
  tap({MenuOk});
  EXPECT_TRUE(menu_->GetConfirm()->IsTotalUnknown());
  confirm();
  // Hiding affects the display alone; the full 10 is paid.
  EXPECT_EQ(game_.FuelCarried(), 10u);
}

TEST_F(CraftDismantleTest, AnItemWithoutARuleYieldsNothingAndIsDestroyed) {
  IItemImpl *food = item(Cat::Food, "Ohagi");
  party_ = {food};
  open();
  // Food has no entry in the rule table, which makes the yield 0 and leaves the materials list
  // empty. It may still be dismantled.
  EXPECT_EQ(frame().GetShownYield(), 0);
  EXPECT_FALSE(frame().GetMaterialsPane()->GetRow(0)->IsVisible());
  tap({MenuOk});
  confirm();
  EXPECT_EQ(deleted_, std::vector<IItemImpl *>{food});
  EXPECT_EQ(game_.FuelCarried(), 0u);
}

TEST_F(CraftDismantleTest, AStoredStackListsEachUnitAndLosesTheDismantledOnes) {
  StorageItemManager *storage = StorageItemManager::GetCurrent();
  ASSERT_NE(storage, nullptr);
  StorageEntry *stack = storage->AddNew(static_cast<int>(Cat::Drug),
                                        typeOf(Cat::Drug, "GreenTea"));
  ASSERT_NE(stack, nullptr);
  // One entry is added and its count raised, which makes a stack of three units without storing
  // copies.
  stack->count = 3;
  // The party holds something else, so three rows after the switch can only come from the storage.
  party_ = {knife()};
  open();
  tap({MenuFunction1});
  ASSERT_TRUE(frame().IsFromStorage());
  EXPECT_EQ(tab().GetCount(), 3);
  // Marks the first two units of the stack separately, although they belong to the same entry.
  tap({MenuFunction2});
  tap({MenuCursorDown});
  tap({MenuFunction2});
  tap({MenuOk});
  confirm();
  ASSERT_EQ(storage->GetEntryCount(), 1u);
  // 3 units less the 2 dismantled; the entry stays because its count has not reached 0.
  EXPECT_EQ(storage->GetEntries().front().count, 1u);
  // Materials follow the source: from the storage they go to the stock kept with it, while those
  // from the party go to the carried stock.
  EXPECT_EQ(game_.materialStocks[game_.StorageIndex()].GetCount(2), 2u)
      << "to the story's stock";
  EXPECT_EQ(game_.carriedMaterials.GetCount(2), 0u);
  tap({MenuOk});
  // Closing the result box gathers the storage again, so the two units are gone from the list as
  // well.
  EXPECT_EQ(tab().GetCount(), 1);
}

TEST_F(CraftDismantleTest,
       AwayFromAStrongholdTheSourceStaysAndTheResultBoxEndsTheShop) {
  route_.stronghold = 0;
  party_ = {tea()};
  open();
  tap({MenuFunction1});
  EXPECT_FALSE(frame().IsFromStorage());
  EXPECT_TRUE(sounds_.played.empty()) << "key 34 ignored";
  tap({MenuOk});
  confirm();
  // The items are already gone, but the shop waits until the player has seen the result box.
  EXPECT_FALSE(root_->IsDone());
  tap({MenuOk});
  EXPECT_TRUE(root_->IsDone());
  EXPECT_TRUE(root_->HasRequest()) << "result 1";
}

TEST_F(CraftDismantleTest, TheResultBoxCountsByTypeTwelveAPage) {
  // Opened with an empty party, because the box is filled directly and no dismantling takes place.
  open();
  ObbertFusionDismantleMessageBox &box = *menu_->GetMessageBox();
  struct Case {
    const char *name;
    std::vector<uint16_t> materials;
    int32_t pages;
    int32_t cellsOnLast;
  };
  std::vector<uint16_t> twelve;
  for (uint16_t t = 0; t < 12; ++t)
    twelve.push_back(t);
  std::vector<uint16_t> thirteen = twelve;
  thirteen.push_back(40);
  // Cells count types and not pieces: {9, 9, 4, 9} fills two. Thirteen types need a second page
  // with 13 - 12 = 1 cell, and an empty result still has one page.
  const Case cases[] = {{"none", {}, 1, 0},
                        {"3 + 1", {9, 9, 4, 9}, 1, 2},
                        {"twelve", twelve, 1, 12},
                        {"thirteen", thirteen, 2, 1}};
  for (const Case &c : cases) {
    box.SetResult(5, c.materials);
    // The last page is counted from 0, hence the 1 added to compare it with the number of pages.
    EXPECT_EQ(box.GetLastPage() + 1, c.pages) << c.name;
    box.ShowPage(c.pages - 1);
    int32_t shown = 0;
    for (int32_t i = 0; i < ObbertFusionDismantleMessageBox::kCells; ++i)
      shown += box.GetCell(i)->IsVisible() ? 1 : 0;
    EXPECT_EQ(shown, c.cellsOnLast) << c.name;
  }
  box.SetResult(5, {9, 9, 4, 9});
  // Type 4 comes first with one piece and type 9 second with three, whatever the order in which
  // they were drawn.
  EXPECT_EQ(box.GetCell(0)->GetCount()->GetLines(),
            std::vector<std::string>{"x 1"})
      << "ascending type";
  EXPECT_EQ(box.GetCell(1)->GetCount()->GetLines(),
            std::vector<std::string>{"x 3"});
  EXPECT_EQ(box.GetPageLabel()->GetLines(), std::vector<std::string>{"1/1"});
  // With a single page, number 0 is the last one that can be shown.
  EXPECT_FALSE(box.ShowPage(1)) << "no page past the last";
}


// A soak from a fixed start: random taps of the shop's keys over random
// parties (bags with contents, unknown amulets, disguised mimics), storage
// stacks, dwimbles and stronghold or not, through both services from the
// top menu. Dwimbles stay in range and change only by the price or yield
// the screen showed; items go only in a dismantling or a mimic's exposure;
// the same start ends with the same stocks.
class CraftServicesSoakTest : public CraftDismantleTest {
protected:
  // What two soaks from the same seed must agree on: fuel after each run, the final stocks, and
  // how often each service was completed.
  struct Ending {
    std::vector<uint32_t> fuel;
    std::vector<std::pair<uint32_t, uint32_t>> carried;
    std::vector<std::pair<uint32_t, uint32_t>> stored;
    int dismantlings = 0;
    int appraisals = 0;
    bool operator==(const Ending &) const = default;
  };
  static constexpr int kSoakRuns = 40;
  static constexpr int kSoakTaps = 300;

  // Copies a stock into plain pairs, so that it can be compared after the game data has been reset
  // for the next soak.
  static std::vector<std::pair<uint32_t, uint32_t>>
  counts(const MaterialStock &stock) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const MaterialStock::Entry &e : stock.Entries())
      out.emplace_back(e.type, e.count);
    return out;
  }
  // Everything of the last run gone: the shop, the items, the stacks.
  void clearRun() {
    // The shop goes before the items its lists point to. As in TearDown, bags are emptied before
    // anything is deleted.
    tree_.Destroy();
    root_ = nullptr;
    menu_ = nullptr;
    for (IItemImpl *item : owned_) {
      if (CSukimaImpl *holder = AsSukima(item)) {
        while (holder->GetCount() > 0)
          holder->RemoveAt(holder->GetCount() - 1);
      }
    }
    for (IItemImpl *item : owned_)
      delete item;
    owned_.clear();
    deleted_.clear();
    party_.clear();
    // The storage outlives a run, unlike the shop and the party, so its stacks are removed here.
    StorageItemManager::GetCurrent()->Clear();
  }
  IItemImpl *soakItem(std::mt19937 &rng) {
    switch (rng() % 6) {
    case 0:
      return knife();
    case 1:
      return tea();
    case 2: {
      IItemImpl *amulet = item(Cat::Amulet, "CalmingTalisman");
      // Gives the appraisal something to do; unidentified amulets also hide their yield when
      // dismantled.
      amulet->flags_ |= F::Unidentified;
      return amulet;
    }
    case 3: {
      IItemImpl *disguise = item(Cat::Food, "Ohagi");
      disguise->SetMimicInfo(2, 40);
      return disguise;
    }
    case 4:
      return item(Cat::Food, "Ohagi");
    default: {
      CSukimaImpl *holder = bag();
      // Between none and two items, so empty bags occur too, which are dismantled without a
      // warning.
      for (uint32_t n = rng() % 3; n > 0; --n)
        putIn(holder, rng() % 2 ? knife() : tea());
      return holder;
    }
    }
  }
  void soak(uint32_t seed, Ending &ending) {
    // This generator makes the test's own choices, while the game draws from its own. Both are
    // seeded, otherwise the second soak would not repeat the first.
    std::mt19937 rng(seed);
    GameRandom::Instance().setSeed(seed);
    // Stocks and the appraisal count carry over from one soak to the next, so they are reset once
    // here. Between the runs of one soak the stocks are left to add up.
    game_.carriedMaterials.Clear();
    game_.materialStocks[game_.StorageIndex()].Clear();
    game_.vars.SetVar(kGameVarAppraisalCount, 0);
    // Both services must be unlocked, because the soak starts at the top menu and reaches them by
    // keys alone.
    for (eGF flag : {eGF::Unlock_Identify, eGF::Unlock_Decomposition})
      game_.vars.SetFlag(flag, true);
    // Identifying one item makes every live item of the same category and type known, as the
    // callback goes by kind and not by item.
    ItemServices::getInstance().identifyType = [this](int32_t category, int32_t type) {
      for (IItemImpl *owned : owned_) {
        if (static_cast<int32_t>(owned->GetCategory()) == category &&
            owned->type_ == type)
          owned->flags_ &= static_cast<uint16_t>(~F::Unidentified);
      }
      return true;
    };
    // Weighted towards going on (decide, the first answer, marks) so that
    // the screens' boxes are reached often.
    static constexpr int kSoakKeys[] = {
        MenuCursorUp,   MenuCursorDown, MenuCursorDown, MenuCursorLeft,
        MenuCursorLeft, MenuCursorRight, MenuOk,        MenuOk,
        MenuOk,         MenuOk,         MenuCancel,     MenuFunction1,
        MenuFunction2,  MenuFunction2,  MenuTabLeft,    MenuTabRight};
    for (int run = 0; run < kSoakRuns; ++run) {
      clearRun();
      route_.stronghold = static_cast<uint8_t>(rng() % 2);
      // About one run in four starts with less than 40, so that prices cannot always be paid; the
      // others range up to 99999, where a credit meets the limit.
      game_.SetFuel(rng() % 4 == 0 ? rng() % 40 : rng() % 100000);
      for (uint32_t n = rng() % 10; n > 0; --n)
        party_.push_back(soakItem(rng));
      StorageItemManager *storage = StorageItemManager::GetCurrent();
      for (uint32_t n = rng() % 4; n > 0; --n) {
        StorageEntry *stack =
            rng() % 2 ? storage->AddNew(static_cast<int>(Cat::Drug),
                                        typeOf(Cat::Drug, "GreenTea"))
                      : storage->AddNew(static_cast<int>(Cat::Weapon),
                                        typeOf(Cat::Weapon, "Knife"));
        // A new entry may be refused, in which case there is no stack to size.
        if (stack != nullptr)
          stack->count = 1 + rng() % 4;
      }
      root_ = new ObbertFusionRoot();
      auto *appraisal = new ObbertFusionAppraisalMenu();
      menu_ = new ObbertFusionDismantleMenu();
      root_->SetService(ServiceAppraisal, appraisal);
      root_->SetService(ServiceDismantle, menu_);
      tree_.SetRoot(root_);
      root_->Show();
      tree_.Update(kFrame);
      // A run ends early once the shop is done, as happens away from a stronghold after a job.
      for (int t = 0; t < kSoakTaps && !root_->IsDone(); ++t) {
        // Price, yield and the number of deletions are noted before the key, since the tap may
        // change the screen they are read from.
        const uint32_t before = game_.FuelCarried();
        const int32_t price = appraisal->GetFrame()->GetCost();
        const int32_t yield = frame().GetShownYield();
        const size_t gone = deleted_.size();
        // A yes to an open confirmation may destroy and credit; the price
        // is paid as the appraisal's message box closes.
        const bool appraising = appraisal->GetConfirm()->IsVisible();
        const bool dismantling = menu_->GetConfirm()->IsVisible();
        const bool told = appraisal->GetMessageBox()->IsVisible();
        std::vector<IItemImpl *> disguised;
        // Mimics are noted before the tap, because an exposed one is deleted and can then no
        // longer be asked whether it was disguised.
        for (IItemImpl *owned : owned_) {
          if (owned->IsDisguised())
            disguised.push_back(owned);
        }
        const int key = kSoakKeys[rng() % std::size(kSoakKeys)];
        tap({key});
        const uint32_t after = game_.FuelCarried();
        const std::string where = "seed " + std::to_string(seed) + ", run " +
                                  std::to_string(run) + ", tap " +
                                  std::to_string(t);
        ASSERT_LE(after, GameData::kFuelCarriedLimit) << where;
        // A confirmation that was open and has led to the result box means yes; if it was
        // cancelled the box stays closed.
        const bool dismantled =
            dismantling && menu_->GetMessageBox()->IsVisible();
        // True after a no as well. It is used only to explain a deleted mimic, and a no deletes
        // nothing.
        const bool appraised = appraising && !appraisal->GetConfirm()->IsVisible();
        const bool closed = told && !appraisal->GetMessageBox()->IsVisible();
        if (after != before) {
          // Worked out in signed 64 bits, so a price above the amount carried gives a negative
          // number that cannot match, instead of wrapping round.
          const bool paid = closed && price >= 0 &&
                            static_cast<int64_t>(after) ==
                                static_cast<int64_t>(before) - price;
          // The credit is the yield shown, up to the limit: from 99995 with a yield of 10 the
          // amount must become 99999.
          const bool credited =
              dismantled &&
              after == std::min<uint64_t>(uint64_t{before} +
                                              static_cast<uint64_t>(yield),
                                          GameData::kFuelCarriedLimit);
          ASSERT_TRUE(paid || credited)
              << where << ": " << before << " -> " << after << ", price "
              << price << ", yield " << yield;
        }
        ending.dismantlings += dismantled ? 1 : 0;
        ending.appraisals += closed ? 1 : 0;
        // Looks at the deletions made during this tap alone, since earlier ones were checked in
        // their own turn.
        for (size_t d = gone; d < deleted_.size(); ++d) {
          const bool exposed =
              appraised && std::find(disguised.begin(), disguised.end(),
                                     deleted_[d]) != disguised.end();
          ASSERT_TRUE(dismantled || exposed)
              << where << ": an item went without a dismantling or a mimic";
        }
      }
      // The amount is kept for every run, so two soaks that drift apart early cannot match by
      // ending alike.
      ending.fuel.push_back(game_.FuelCarried());
    }
    ending.carried = counts(game_.carriedMaterials);
    ending.stored = counts(game_.materialStocks[game_.StorageIndex()]);
  }
};

TEST_F(CraftServicesSoakTest, RandomTapsKeepDwimblesAndItemsAccountedFor) {
  Ending first;
  soak(20261220u, first);
  // A failed ASSERT inside soak() returns from soak() alone, so the test has to check for it
  // before going on.
  ASSERT_FALSE(HasFatalFailure());
  Ending second;
  soak(20261220u, second);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(first == second) << "one start, one ending";
  // These last checks make sure the random keys really completed both services; otherwise the
  // rules above could hold merely because nothing happened.
  EXPECT_GT(first.appraisals, 0);
  EXPECT_GT(first.dismantlings, 0);
  EXPECT_FALSE(first.carried.empty() && first.stored.empty())
      << "the soak dismantled nothing that draws";
}

} // namespace
