// The crafting shop's combining screen over the sample item data: what it
// lists from the party and the storage, the tabs a base opens, the preview
// and its price, the refusals, and the changes a combination makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/combine/combinecandidates.h"
#include "game/ui/craftshop/combine/obbertfusioncombine.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/scrollbar.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "game/item/inventory.h"
#include "support/craft_unit_fixture.h"
#include "support/storage_fill.h"

namespace {

using namespace Orrin::UI;
using Cat = eItemCategory;
namespace F = ItemStateFlags;
using orrin::test::kFrame;

// Tests prepare party_, storage, fuel and route before calling open(), because the screen gathers
// its lists from them. They then drive it with tap() and read it back through menu_, its frame and
// the frame's tabs. sounds_ records what was played, so an empty list shows that a key was
// ignored.
class CraftCombineTest : public orrin::test::CraftUnitTest {
 protected:
  void open() { menu_ = openService<ObbertFusionCombineMenu>(ServiceCombine); }
  ObbertFusionCombineFrame& frame() { return *menu_->GetFrame(); }
  ObbertFusionCombineTab& tab() { return *frame().GetTab(frame().GetCurrentTab()); }
  // Rows are compared by item pointer, so two knives with equal data still count as different
  // entries and an expected list pins down both content and order.
  std::vector<IItemImpl*> rows(int32_t t) {
    std::vector<IItemImpl*> out;
    for (const CombineItem* e : frame().GetTab(t)->GetEntries()) out.push_back(e->item);
    return out;
  }
  // Gives one number per tab in tab order: 1 for the current tab, 0 for another that can be
  // entered, 2 for a disabled one. Comparing the whole list catches a wrong state on a tab the
  // test did not have in mind.
  std::vector<int32_t> states() {
    std::vector<int32_t> out;
    for (int32_t t = 0; t < ObbertFusionCombineFrame::kTabCount; ++t) out.push_back(frame().GetTab(t)->GetState());
    return out;
  }
  // Yes on the confirmation, then the message box closed: the combination.
  void confirmAndClose() {
    // A failed ASSERT leaves this helper but not the test that called it, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop there too.
    ASSERT_TRUE(menu_->GetConfirm()->IsVisible());
    // The box opens on the other answer, so without this move the decide key would say no.
    tap({MenuCursorLeft});
    tap({MenuOk});
    ASSERT_TRUE(menu_->GetMessageBox()->IsVisible());
    tap({MenuOk});
  }

  // Null until open() has run; the helpers dereference it unchecked, so a test must open the
  // screen first.
  ObbertFusionCombineMenu* menu_ = nullptr;
};

TEST_F(CraftCombineTest, NothingCombinableLeavesTabsZeroToFourEmptyAndTheRestDisabled) {
  party_ = {tea()};
  open();
  // Tabs 5 to 9 need a chosen base, and the tea cannot become one, so they start at 2 while tab 0
  // is current.
  EXPECT_EQ(states(), (std::vector<int32_t>{1, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
  for (int32_t t = 0; t < 5; ++t) EXPECT_EQ(frame().GetTab(t)->GetCount(), 0) << "tab " << t;
  tap({MenuCursorDown});
  tap({MenuOk});
  EXPECT_TRUE(sounds_.played.empty()) << "the cursor keys do nothing on an empty tab";
  // Left from tab 0 wraps round to tab 9; tabs 9 down to 5 are disabled, so the first one that can
  // be entered is 4.
  tap({MenuTabLeft});
  EXPECT_EQ(frame().GetCurrentTab(), 4) << "the tab keys skip the disabled tabs";
  tap({MenuCancel});
  EXPECT_FALSE(menu_->IsVisible()) << "cancel goes back to the top menu";
  EXPECT_TRUE(root_->GetTopMenu()->IsVisible());
}

TEST_F(CraftCombineTest, ThePartyListsBasesAndSkipsWhatMayNotBeOffered) {
  IItemImpl* plain = knife();
  IItemImpl* wornCursed = knife();
  // This knife is put on through wear() and then cursed; the one named worn gets just the Equipped
  // flag further down, which is enough for the sorting to treat it as worn.
  wear(wearer_, static_cast<CEquipImpl&>(*wornCursed));
  wornCursed->flags_ |= F::Cursed;
  IItemImpl* worn = knife();
  IItemImpl* goods = knife();
  goods->flags_ |= F::ShopItem;
  CSukimaImpl* open = bag();
  IItemImpl* inOpen = knife();
  ASSERT_TRUE(open->Insert(inOpen));
  CSukimaImpl* cursed = bag();
  // The knife goes in before the bag is flagged, so the setup does not depend on whether a cursed
  // bag accepts items. The frozen bag is filled in the same order.
  ASSERT_TRUE(cursed->Insert(knife()));
  cursed->flags_ |= F::Cursed;
  CSukimaImpl* frozen = bag();
  ASSERT_TRUE(frozen->Insert(knife()));
  frozen->flags_ |= F::Frozen;
  IItemImpl* disguised = knife();
  disguised->SetMimicInfo(0, 0);
  party_ = {plain, wornCursed, worn, goods, open, cursed, frozen, disguised, tea()};
  worn->flags_ |= F::Equipped;
  // The local bag named open hides the fixture's method of that name, hence the explicit this.
  this->open();
  // The open bag is not listed itself; its knife appears at the bag's place in the party. The tea
  // is missing because it cannot be combined.
  EXPECT_EQ(rows(0), (std::vector<IItemImpl*>{plain, worn, inOpen}))
      << "gathering order; no worn cursed item, goods, mimic, nor the contents of a cursed or frozen bag";
  // Here worn moves ahead of plain, although plain was gathered first. Plain and inOpen tie, so
  // they keep their gathering order.
  EXPECT_EQ(rows(1), (std::vector<IItemImpl*>{worn, plain, inOpen})) << "sorted: worn items first";
}

TEST_F(CraftCombineTest, ABaseOpensEveryTabStaysMarkedAndDecidingOnItAgainDeselectsIt) {
  IItemImpl* base = knife();
  IItemImpl* other = knife();
  IItemImpl* drink = tea();
  party_ = {base, other, drink};
  open();
  // The cursor starts on the first row, so this makes the first knife the base.
  tap({MenuOk});
  ASSERT_TRUE(frame().GetBase().has_value());
  EXPECT_EQ(frame().GetBase()->item, base);
  // With a base chosen no tab is disabled any more; compare the run of 2s once the base is dropped
  // at the end of the test.
  EXPECT_EQ(states(), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rows(0), (std::vector<IItemImpl*>{base, other})) << "the base and what it accepts";
  EXPECT_TRUE(tab().GetRow(0)->GetBaseMarker()->IsVisible());
  EXPECT_FALSE(tab().GetRow(1)->GetBaseMarker()->IsVisible());
  EXPECT_EQ(frame().GetCost(), 0) << "the cursor on the base";
  tap({MenuCursorDown});
  // The second knife is the material under the cursor, and a weapon costs the full price of 100.
  EXPECT_EQ(frame().GetCost(), 100);
  ASSERT_NE(frame().GetPreview(), nullptr);
  EXPECT_TRUE(frame().GetPane(ObbertFusionCombineInfo::PaneResult)->IsVisible());
  // The cursor has to be back on the base row, since deciding on the other knife would go on to
  // the combination instead of deselecting.
  tap({MenuCursorUp});
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_FALSE(frame().GetBase().has_value());
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCancel});
  EXPECT_EQ(states(), (std::vector<int32_t>{1, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
  EXPECT_EQ(tab().GetCursorEntry()->item, base) << "the cursor stays on the old base";
}

TEST_F(CraftCombineTest, TooFewDwimblesRefuseWithTheErrorAndKeepTheChoice) {
  party_ = {knife(), knife()};
  // One short of the price of 100, the largest amount that must still be refused.
  game_.SetFuel(99);
  open();
  tap({MenuOk});
  tap({MenuCursorDown});
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused});
  EXPECT_TRUE(menu_->GetErrorDialog()->IsVisible());
  EXPECT_FALSE(menu_->GetConfirm()->IsVisible());
  // The refusal drops neither the base nor the cursor, so the price of the pair is still shown and
  // the player can pick something else.
  EXPECT_TRUE(frame().GetBase().has_value());
  EXPECT_EQ(frame().GetCost(), 100);
}

TEST_F(CraftCombineTest, CombiningFromThePartyMergesTheMaterialAndCharges) {
  IItemImpl* base = knife();
  IItemImpl* material = knife();
  // The material alone is given an augmentation, so the 3 found on the base afterwards must have
  // come from the merge.
  static_cast<CEquipImpl*>(material)->aug_ = 3;
  party_ = {tea(), base, material};
  game_.SetFuel(150);
  open();
  // Works from the weapon tab, so that the return to the base's category tab can be told apart
  // from simply landing on tab 0.
  tap({MenuTabRight});
  ASSERT_EQ(frame().GetCurrentTab(), 1);
  tap({MenuOk});
  tap({MenuCursorDown});
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetConfirm()->IsVisible());
  tap({MenuCursorLeft});
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetMessageBox()->IsVisible());
  // The result, shown before the base changes, says what the combination does.
  const ObbertFusionEquipLabel& told = *menu_->GetMessageBox()->GetPane()->GetEquipLine();
  EXPECT_TRUE(told.GetAugmentationArrow()->IsVisible()) << "the augmentation rose";
  // Both arrow directions use the same kind of sprite, so the direction is read from the top edge
  // of the image's source rectangle.
  EXPECT_EQ(told.GetAugmentationArrow()->frames_.front().top, craftart::kArrowUp.top);
  EXPECT_FALSE(told.GetLevelArrow()->IsVisible()) << "the level did not move";
  tap({MenuOk});
  // The pointer is only looked up and not followed, because the material no longer exists after
  // the message box closes.
  EXPECT_FALSE(run_->Owns(material)) << "the material is gone";
  EXPECT_EQ(static_cast<CEquipImpl*>(base)->aug_, 3);
  // 150 carried less the price of 100.
  EXPECT_EQ(game_.FuelCarried(), 50u);
  EXPECT_EQ(trophies_, std::vector<int32_t>{27});
  EXPECT_FALSE(frame().GetBase().has_value());
  EXPECT_EQ(frame().GetCurrentTab(), 1) << "the base's category tab";
  // The base is no longer chosen, yet the cursor is put on the combined item so the player sees
  // what came out.
  EXPECT_EQ(tab().GetCursorEntry()->item, base);
  EXPECT_FALSE(root_->IsDone()) << "a stronghold keeps the shop open";
}

TEST_F(CraftCombineTest, AwayFromAStrongholdTheSourceStaysAndOneCombinationEndsTheShop) {
  // Set before open(), like the party. With it at 0 the storage cannot be reached and the shop
  // ends after one job.
  route_.stronghold = 0;
  party_ = {knife(), knife()};
  // Exactly the price: an equal amount is accepted and leaves 0, whereas 99 is refused in the test
  // above.
  game_.SetFuel(100);
  open();
  tap({MenuFunction1});
  EXPECT_FALSE(frame().IsFromStorage());
  EXPECT_TRUE(sounds_.played.empty()) << "key 34 ignored";
  tap({MenuOk});
  tap({MenuCursorDown});
  tap({MenuOk});
  ASSERT_NO_FATAL_FAILURE(confirmAndClose());
  EXPECT_EQ(game_.FuelCarried(), 0u);
  EXPECT_TRUE(root_->IsDone());
  EXPECT_TRUE(root_->HasRequest()) << "result 1";
}

TEST_F(CraftCombineTest, AStorageStackOfThreeListsThreeUnitsAndTwoOfThemCombine) {
  IItemImpl* model = knife();
  // Three equal copies share one storage entry with a count of 3, which the next check confirms
  // before the screen is opened.
  for (int i = 0; i < 3; ++i) ASSERT_NE(storage().StoreCopy(model), nullptr);
  ASSERT_EQ(storage().GetEntryCount(), 1u);
  game_.SetFuel(500);
  party_ = {knife()};
  open();
  tap({MenuFunction1});
  ASSERT_TRUE(frame().IsFromStorage());
  EXPECT_TRUE(frame().GetSourceLabel(true)->IsVisible());
  EXPECT_FALSE(frame().GetSourceLabel(false)->IsVisible());
  // The list shows units and not entries, so the one stack of three fills three rows. A row is
  // told apart by its unit as well as by its item.
  ASSERT_EQ(tab().GetCount(), 3);
  tap({MenuOk});
  tap({MenuCursorDown});
  EXPECT_EQ(frame().GetCost(), 100) << "two units of one stack are charged like any pair";
  ASSERT_NE(frame().GetPreview(), nullptr);
  tap({MenuOk});
  ASSERT_NO_FATAL_FAILURE(confirmAndClose());
  EXPECT_EQ(game_.FuelCarried(), 400u);
  // Counts units over all entries, since the result may share an entry or take its own: 3 - 2
  // taken out + 1 stored = 2.
  uint32_t units = 0;
  for (const StorageEntry& entry : storage().GetEntries()) units += entry.count;
  EXPECT_EQ(units, 2u) << "one unit of material gone, the result stored";
  EXPECT_TRUE(run_->Owns(party_[0])) << "the party is untouched";
}

TEST_F(CraftCombineTest, AResultAFullStorageCannotTakeGoesToTheBag) {
  CActor player;
  // The callback refers to the local actor, so it can be used only while this test's body runs.
  // The bag that takes the overflow is this actor's inventory.
  ObbertFusionContext::getInstance().player = [&player] { return &player; };
  // A stack of three knives with 1 augment each: two units combine into one
  // with 2, which stacks with nothing, and taking out two units frees no entry.
  auto* model = static_cast<CEquipImpl*>(knife());
  model->aug_ = 1;
  for (int i = 0; i < 3; ++i) ASSERT_NE(storage().StoreCopy(model), nullptr);
  // The stack is stored before the fill, so it stays at index 0, where it is looked up after the
  // combination.
  orrin::test::FillStorageWithDistinct(storage(), *tea(), StorageItemManager::kMaxEntries);
  ASSERT_TRUE(storage().IsFull());
  game_.SetFuel(100);
  open();
  tap({MenuFunction1});
  // The weapon tab leaves out the filler, which is made from tea, so the three rows are the
  // stack's units.
  tap({MenuTabRight});
  ASSERT_EQ(tab().GetCount(), 3) << "the stack's three units";
  tap({MenuOk});
  tap({MenuCursorDown});
  tap({MenuOk});
  ASSERT_NO_FATAL_FAILURE(confirmAndClose());
  // 3 units less base and material leave 1, so the entry survives and no room is freed for the
  // result.
  EXPECT_EQ(storage().GetEntries()[0].count, 1u) << "base and material out";
  EXPECT_TRUE(storage().IsFull());
  ASSERT_EQ(player.inventory_->Size(), 1) << "the result kept in the bag rather than lost";
  // The augmentations add up: 1 on the base and 1 on the material give 2.
  EXPECT_EQ(static_cast<const CEquipImpl*>(player.inventory_->GetAt(0))->aug_, 2);
  // Empties the inventory before the local actor goes out of scope, so it holds no item when it is
  // destroyed.
  player.inventory_->ReleaseAll();
}

TEST_F(CraftCombineTest, SwitchingTheSourceWithABaseChosenDropsTheBase) {
  storage().StoreCopy(knife());
  party_ = {knife()};
  open();
  tap({MenuOk});
  ASSERT_TRUE(frame().GetBase().has_value());
  // A base from the party cannot stay chosen over a list from the storage, so the switch also
  // returns to tab 0 and disables the tabs that need a base.
  tap({MenuFunction1});
  EXPECT_TRUE(frame().IsFromStorage());
  EXPECT_FALSE(frame().GetBase().has_value());
  EXPECT_EQ(frame().GetCurrentTab(), 0);
  EXPECT_EQ(states()[5], ObbertFusionCombineTab::StateDisabled);
}

TEST_F(CraftCombineTest, AnUnidentifiedMaterialMakesThePreviewUnidentifiedUntilConfirmed) {
  const int type = typeOf(Cat::Amulet, "CalmingTalisman");
  IItemImpl* base = made(Cat::Amulet, type);
  IItemImpl* material = made(Cat::Amulet, type);
  material->SetUnidentified();
  party_ = {base, material};
  game_.SetFuel(100);
  open();
  tap({MenuOk});
  tap({MenuCursorDown});
  ASSERT_NE(frame().GetPreview(), nullptr);
  EXPECT_TRUE(frame().GetPreview()->IsUnidentified());
  tap({MenuOk});
  tap({MenuCursorLeft});
  tap({MenuOk});
  // The preview is fetched again instead of reusing an earlier pointer, because answering yes may
  // have replaced it.
  ASSERT_NE(frame().GetPreview(), nullptr);
  EXPECT_FALSE(frame().GetPreview()->IsUnidentified()) << "the base is identified";
}

TEST_F(CraftCombineTest, ManyEntriesScrollAndTheCursorReturnsToTheBaseRow) {
  for (int i = 0; i < 12; ++i) party_.push_back(knife());
  open();
  // The thumb shows the visible share of the list: 8 rows out of 12 entries.
  EXPECT_FLOAT_EQ(tab().GetScrollBar()->GetThumbRatio(), 8.0f / 12.0f);
  tap({MenuCursorUp});
  EXPECT_EQ(tab().GetCursor(), 11) << "up from the first wraps to the last";
  // The last full window starts at 12 - 8 = 4, so the last entry sits on the bottom row.
  EXPECT_EQ(tab().GetTop(), 4);
  tap({MenuCursorDown});
  EXPECT_EQ(tab().GetCursor(), 0);
  EXPECT_EQ(tab().GetTop(), 0);
  for (int i = 0; i < 9; ++i) tap({MenuCursorDown});
  // The row is measured before the choice, so the test checks that it is kept without fixing how
  // far nine steps scroll the list.
  const int32_t row = tab().GetCursor() - tab().GetTop();
  tap({MenuOk});
  EXPECT_EQ(tab().GetCursor(), 9);
  EXPECT_EQ(tab().GetCursor() - tab().GetTop(), row) << "choosing the base keeps its screen row";
}

// ---- Gathering, sorting and prices without the screen ----

TEST(CombineCandidates, TagPricesFollowTheMaterialsType) {
  RouteDesc route;
  IItemImpl baseTag;
  baseTag.category_ = static_cast<int8_t>(Cat::Tag);
  baseTag.type_ = 3;
  IItemImpl sameTag = baseTag;
  IItemImpl otherTag = baseTag;
  otherTag.type_ = 4;
  IItemImpl weapon;
  weapon.category_ = static_cast<int8_t>(Cat::Weapon);
  // A unit is an index plus an item pointer. Both must match for the cursor to be on the base,
  // which is why index 1 of the same tag costs 13 and index 0 costs nothing.
  const CombineItem base{0, &baseTag};
  struct Case {
    const char* what;
    CombineItem cursor;
    int32_t price;
  };
  // The default tag price is 25, and half of it rounded up is (25 + 1) / 2 = 13.
  const Case cases[] = {
      {"a tag of the base's type: half, rounded up", {0, &sameTag}, 13},
      {"a tag of another type", {0, &otherTag}, 25},
      {"anything else", {0, &weapon}, 100},
      {"the base unit itself", {0, &baseTag}, 0},
      {"another unit of the base's stack", {1, &baseTag}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CombinePrice(&route, &base, &c.cursor), c.price);
  }
  EXPECT_EQ(CombinePrice(&route, nullptr, &cases[0].cursor), 0) << "no base";
  EXPECT_EQ(CombinePrice(&route, &base, nullptr), 0) << "no cursor";
  // The largest 16-bit value: rounding up goes through 65536, which must not wrap to 0 on the way
  // to 32768.
  route.tagCombineCost = 65535;
  EXPECT_EQ(CombinePrice(&route, &base, &cases[0].cursor), 32768);
}

TEST(CombineCandidates, SortingByRankMatchesAStableSortOfTheUnits) {
  // Items that tie (same category, sort order and name) and items that do
  // not, in many units each, shuffled: the rank sort must keep the ties in
  // gathering order exactly as a stable sort does.
  std::vector<std::unique_ptr<IItemImpl>> items;
  // The remainders give six kinds, each met twice among the twelve items. Items 1 and 7 tie
  // completely, while 0 and 6 differ in the Equipped flag, so both outcomes of the comparison
  // occur.
  for (int i = 0; i < 12; ++i) {
    auto item = std::make_unique<IItemImpl>();
    item->category_ = static_cast<int8_t>(i % 3);
    item->type_ = static_cast<int16_t>(i % 2);
    if (i % 5 == 0) item->flags_ |= F::Equipped;
    items.push_back(std::move(item));
  }
  // A fixed seed makes a failure repeatable; the standard defines this generator's output exactly.
  std::mt19937 rng(7);
  CombineSet set;
  // 300 draws from 12 items repeat at least one item 25 times or more, so long runs of ties are
  // certain.
  for (int n = 0; n < 300; ++n) {
    set.push_back({static_cast<int32_t>(n % 4), items[rng() % items.size()].get()});
  }
  std::vector<const CombineItem*> expected;
  // Addresses are taken after the set is complete, since adding further units could move the
  // earlier ones.
  for (const CombineItem& entry : set) expected.push_back(&entry);
  std::stable_sort(expected.begin(), expected.end(),
                   [](const CombineItem* a, const CombineItem* b) { return CombineEntryLess(a->item, b->item); });
  // The lists hold pointers, so two tied units in swapped places make the comparison fail even
  // though they look the same.
  EXPECT_EQ(SortCombineCandidates(set), expected);
  EXPECT_TRUE(SortCombineCandidates({}).empty());
}

TEST(CombineCandidates, CategoryTabs) {
  EXPECT_EQ(CombineCategoryToTab(static_cast<int32_t>(Cat::Weapon)), 1);
  EXPECT_EQ(CombineCategoryToTab(static_cast<int32_t>(Cat::Shield)), 2);
  EXPECT_EQ(CombineCategoryToTab(static_cast<int32_t>(Cat::Amulet)), 3);
  EXPECT_EQ(CombineCategoryToTab(static_cast<int32_t>(Cat::Tag)), 4);
  // A category without a tab of its own falls back to tab 0, as does the invalid -1 below.
  EXPECT_EQ(CombineCategoryToTab(static_cast<int32_t>(Cat::Drug)), 0);
  EXPECT_EQ(CombineCategoryToTab(-1), 0);
}

}  // namespace
