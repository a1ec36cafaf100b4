// The item base: set-up, validation, copying and comparison, the orb slots,
// breaking orbs, places, and the black list.
#include <gtest/gtest.h>

#include "game/dictionaries/routedesc.h"
#include "game/item/itemfactory.h"
#include "support/item_fixture.h"

namespace {

using orrin::test::TargetOrb;
namespace F = ItemStateFlags;

// Adds no members of its own, so all shared set-up comes from ItemTest; the derived class just
// gives these tests their own suite name.
class ItemBaseTest : public orrin::test::ItemTest {};

TEST_F(ItemBaseTest, TypeCountsAndInitRefuseIdentitiesOutsideTheTables) {
  EXPECT_EQ(GetItemTypeCount(0), 197);
  EXPECT_EQ(GetItemTypeCount(8), 137);
  EXPECT_EQ(GetItemTypeCount(14), 6);
  EXPECT_EQ(GetItemTypeCount(-1), 0);
  EXPECT_EQ(GetItemTypeCount(15), 0);

  struct Case {
    int category, type;
    bool ok;
  };
  // The cases sit on both sides of each limit. Category 0 counts 197 types, so 196 is the last
  // type accepted and 197 the first refused; -1 and 15 lie just outside categories 0 to 14.
  for (const Case& c : {Case{0, 196, true}, Case{0, 197, false}, Case{13, 0, true}, Case{13, 1, false},
                        Case{-1, 0, false}, Case{15, 0, false}, Case{4, -1, false}}) {
    // A new item for each case, so an earlier successful Init cannot influence a later refusal.
    IItemImpl item;
    EXPECT_EQ(item.Init(c.category, c.type), c.ok) << c.category << "/" << c.type;
  }
}

TEST_F(ItemBaseTest, InitStartsFromACleanStateAndKeepsNothingOfBefore) {
  IItemImpl item;
  EXPECT_EQ(item.category_, -1);
  EXPECT_EQ(item.type_, -1);
  // Fields are dirtied first because Init has to undo them: flags, place, disguise, orbs and id
  // must all come back to their starting values. The item serves as its own holder here simply to
  // have a non-null pointer.
  item.flags_ = F::Cursed;
  item.SetHolder(eItemLocation::Storage, &item);
  item.SetMimicInfo(2, 3);
  item.AppendOrb(CreateOrbData(5));
  item.id_ = 7;
  ASSERT_TRUE(item.Init(4, 10));
  EXPECT_EQ(item.GetCategory(), eItemCategory::Drug);
  EXPECT_EQ(item.type_, 10);
  EXPECT_EQ(item.flags_, 0);
  EXPECT_EQ(item.location_, eItemLocation::None);
  EXPECT_EQ(item.holder_, nullptr);
  EXPECT_FALSE(item.IsDisguised());
  EXPECT_TRUE(item.GetOrbs().empty());
  EXPECT_EQ(item.id_, -1);
}

TEST_F(ItemBaseTest, ValidateKeepsOnlyTheBitsEachCategoryCarries) {
  struct Case {
    eItemCategory category;
    uint16_t flags;
    uint16_t kept;
  };
  // With all sixteen bits set on entry, whatever Validate leaves is exactly the mask of that
  // category.
  const uint16_t every = 0xFFFF;
  for (const Case& c : {
           // A weapon keeps the whole of All, an amulet loses the two identification bits, and a
           // drug loses Equipped as well. The last row feeds in one bit that drugs do not carry,
           // so zero must remain.
           Case{eItemCategory::Weapon, every, F::All},
           Case{eItemCategory::Shield, F::Unidentified | F::Forgotten, F::Unidentified | F::Forgotten},
           Case{eItemCategory::Amulet, every, F::All & ~(F::Unidentified | F::Forgotten)},
           Case{eItemCategory::Drug, every, F::All & ~(F::Unidentified | F::Forgotten | F::Equipped)},
           Case{eItemCategory::Drug, F::Unidentified, 0},
       }) {
    auto item = makeItem(c.category, 1);
    item->flags_ = c.flags;
    ASSERT_TRUE(item->Validate());
    EXPECT_EQ(item->flags_, c.kept) << static_cast<int>(c.category) << " flags " << c.flags;
  }
}

TEST_F(ItemBaseTest, ValidateCapsTheDisguiseDropsBadOrbsAndRefusesBadIdentities) {
  auto weapon = makeItem(eItemCategory::Weapon, 3);
  weapon->flags_ = F::Equipped;
  // Kind 9 lies above the cap and has to come back as 4. The disguise also takes away the Equipped
  // bit set just before.
  weapon->SetMimicInfo(9, 0);
  // 136 is the highest orb type that survives and 137 is dropped. The valid 12 stands behind the
  // bad one to show that removal neither skips nor loses the next orb.
  weapon->AppendOrb(std::make_unique<OrbData>(int16_t{136}));
  weapon->AppendOrb(std::make_unique<OrbData>(int16_t{137}));
  weapon->AppendOrb(std::make_unique<OrbData>(int16_t{12}));
  ASSERT_TRUE(weapon->Validate());
  EXPECT_EQ(weapon->mimicKind_, 4);
  EXPECT_EQ(weapon->flags_, 0) << "a disguise is never equipped";
  ASSERT_EQ(weapon->GetOrbs().size(), 2u);
  EXPECT_EQ(weapon->GetOrbs()[0]->GetType(), 136);
  EXPECT_EQ(weapon->GetOrbs()[1]->GetType(), 12);

  // A disguise needs both its numbers: with kind -1 the parameter 5 alone counts for nothing, so
  // Equipped may stay.
  weapon->SetMimicInfo(-1, 5);
  weapon->flags_ = F::Equipped;
  ASSERT_TRUE(weapon->Validate());
  EXPECT_EQ(weapon->flags_, F::Equipped) << "half a disguise is none";

  for (auto [category, type] : {std::pair{-1, 0}, std::pair{15, 0}, std::pair{3, -2}, std::pair{3, 64}}) {
    IItemImpl bad;
    // The identity is written straight into the fields because Init refuses such values and
    // Validate would never get to see them.
    bad.category_ = static_cast<int8_t>(category);
    bad.type_ = static_cast<int16_t>(type);
    EXPECT_FALSE(bad.Validate()) << category << "/" << type;
  }
}

TEST_F(ItemBaseTest, IsSameItemComparesEveryFlagBitTheDisguiseAndTheOrbs) {
  auto a = makeItem(eItemCategory::Drug, 21);
  // Each drug owns a separate orb with type 0 and target 3, so the items can match only by orb
  // contents, not by orb address.
  a->AppendOrb(std::make_unique<TargetOrb>(0, 3));
  auto b = makeItem(eItemCategory::Drug, 21);
  b->AppendOrb(std::make_unique<TargetOrb>(0, 3));
  ASSERT_TRUE(a->IsSameItem(*b));
  // Shifting 0x8000 left and narrowing to sixteen bits gives 0, and 0 still passes the upper
  // limit; the test for non-zero is what ends the loop after all sixteen bits.
  for (uint16_t bit = 1; bit <= 0x8000 && bit != 0; bit = static_cast<uint16_t>(bit << 1)) {
    b->flags_ = bit;
    EXPECT_FALSE(a->IsSameItem(*b)) << "bit " << bit;
  }
  b->flags_ = 0;
  // Kind 0 with parameter 0 is a real disguise, distinct from none, so zero must not be read as
  // undisguised.
  b->SetMimicInfo(0, 0);
  EXPECT_FALSE(a->IsSameItem(*b));
  b->ClearMimicInfo();

  auto otherTarget = makeItem(eItemCategory::Drug, 21);
  otherTarget->AppendOrb(std::make_unique<TargetOrb>(0, 4));
  EXPECT_FALSE(a->IsSameItem(*otherTarget));
  // The first orb matches, so the difference shows only if the number of orbs is compared too.
  auto moreOrbs = makeItem(eItemCategory::Drug, 21);
  moreOrbs->AppendOrb(std::make_unique<TargetOrb>(0, 3));
  moreOrbs->AppendOrb(std::make_unique<TargetOrb>(0, 3));
  EXPECT_FALSE(a->IsSameItem(*moreOrbs));
  EXPECT_FALSE(a->IsSameItem(*makeItem(eItemCategory::Drug, 22)));
}

TEST_F(ItemBaseTest, CopyFromTakesStateAndOrbClonesButNotPlaceOrEquipping) {
  auto source = makeItem(eItemCategory::Amulet, 4);
  source->flags_ = F::Equipped | F::Blessed;
  source->SetMimicInfo(1, 2);
  source->AppendOrb(std::make_unique<TargetOrb>(0, 2, "keen"));
  auto copy = makeItem(eItemCategory::Amulet, 4);
  // The target starts with an orb, a place and an id of its own. CopyFrom must replace the orb
  // (one remains, with target 2) but leave Storage and id 9 as they are.
  copy->AppendOrb(CreateOrbData(40));
  copy->SetHolder(eItemLocation::Storage, source.get());
  copy->id_ = 9;
  ASSERT_TRUE(copy->CopyFrom(*source));
  EXPECT_EQ(copy->flags_, F::Blessed);
  EXPECT_EQ(copy->mimicKind_, 1);
  EXPECT_EQ(copy->mimicParam_, 2);
  ASSERT_EQ(copy->GetOrbs().size(), 1u);
  EXPECT_NE(copy->GetOrbs()[0].get(), source->GetOrbs()[0].get());
  EXPECT_EQ(copy->GetOrbs()[0]->GetTarget(), 2);
  EXPECT_EQ(copy->location_, eItemLocation::Storage);
  EXPECT_EQ(copy->id_, 9);
  EXPECT_FALSE(copy->CopyFrom(*makeItem(eItemCategory::Amulet, 5)));
}

// Counts the change notifications, so a removal that took place can be told from one that was
// refused.
class OrbCountingItem : public IItemImpl {
 public:
  void OnOrbsChanged() override { ++changes; }
  int changes = 0;
};

TEST_F(ItemBaseTest, OrbLookupsSkipDisabledOrbsAndRemovalsReportChanges) {
  OrbCountingItem item;
  ASSERT_TRUE(item.Init(0, 1));
  auto disabled = std::make_unique<TargetOrb>(0, 1);
  disabled->SetFlags(OrbData::kDisabled);
  item.AppendOrb(std::move(disabled));
  item.AppendOrb(std::make_unique<TargetOrb>(0, 2));
  item.AppendOrb(std::make_unique<TargetOrb>(1, -1));
  // Appending during set-up may notify as well, so counting starts here.
  item.changes = 0;

  // Slot 0 also holds an orb of type 0, but it is disabled, so the search goes on to slot 1.
  EXPECT_EQ(item.FindOrb(0), item.GetOrbs()[1].get());
  EXPECT_EQ(item.FindOrbWithTarget(0, 1), nullptr) << "disabled";
  EXPECT_EQ(item.FindOrbWithTarget(0, 2), item.GetOrbs()[1].get());
  EXPECT_TRUE(item.HasOrbWithTarget(0, 2));
  EXPECT_TRUE(item.HasOrbInAllSlots(1));
  EXPECT_FALSE(item.HasOrbInAllSlots(5));
  EXPECT_EQ(item.IndexOfOrbType(0), 0) << "disabled orbs count for the index";
  EXPECT_EQ(item.IndexOfOrbType(7), -1);
  EXPECT_EQ(item.GetMaxOrbSlot(), 3);

  item.RemoveOrbAt(-1);
  item.RemoveOrbAt(3);
  EXPECT_EQ(item.changes, 0);
  EXPECT_TRUE(item.RemoveOrbByType(0));
  EXPECT_EQ(item.GetOrbs().size(), 2u);
  // Matches the stored orb in type and target but is another object: RemoveOrb goes by address,
  // not by value.
  TargetOrb stranger(1, -1);
  EXPECT_FALSE(item.RemoveOrb(&stranger));
  EXPECT_TRUE(item.RemoveOrb(item.GetOrbs()[1].get()));
  EXPECT_FALSE(item.RemoveOrbByType(1));
  EXPECT_EQ(item.changes, 2);

  TargetOrb a(3, 1), b(2, 2);
  // The null entry is skipped, and replacing the whole list notifies once, taking the count from 2
  // to 3. The orbs passed in live on the stack, so the item must not take ownership of them.
  item.SetOrbs({&a, nullptr, &b});
  ASSERT_EQ(item.GetOrbs().size(), 2u);
  EXPECT_EQ(item.GetOrbs()[1]->GetTarget(), 2);
  EXPECT_EQ(item.changes, 3);
}

TEST_F(ItemBaseTest, BreakOrbChargesUnpaidGoodsAndLogsTheOrbName) {
  useTexts({{"const_g_pszItemBreakMessage_1", "The {0} shattered."}});
  std::vector<uint32_t> debts;
  ItemServices::getInstance().addShopDebt = [&](uint32_t amount) { debts.push_back(amount); };
  auto item = makeItem(eItemCategory::Shield, 2);
  item->AppendOrb(std::make_unique<TargetOrb>(1, 5, "ward"));
  item->AppendOrb(std::make_unique<TargetOrb>(1, 6, "guard"));

  // Neither request finds an orb: there is none of type 2, and none of type 1 has target 7.
  // Refused breaks must log nothing, since just two lines are expected at the end.
  EXPECT_FALSE(item->BreakOrb(2, -1));
  EXPECT_FALSE(item->BreakOrb(1, 7));
  ASSERT_TRUE(item->BreakOrb(1, 6));
  EXPECT_TRUE(debts.empty()) << "a paid item owes nothing";
  item->flags_ = F::ShopItem;
  // Target -1 matches any target, so the remaining orb with target 5 breaks, and the unpaid item
  // is charged once.
  ASSERT_TRUE(item->BreakOrb(1, -1));
  EXPECT_EQ(debts.size(), 1u);
  EXPECT_TRUE(item->GetOrbs().empty());
  const auto& lines = MessageLog::getInstance().GetLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "The guard shattered.");
  EXPECT_EQ(lines[1].text, "The ward shattered.");
}

TEST_F(ItemBaseTest, ShopFlagAndRenamingFollowTheCategory) {
  for (eItemCategory category : {eItemCategory::Trap, eItemCategory::Power, eItemCategory::Stair}) {
    auto item = makeItem(category, 0);
    EXPECT_FALSE(item->CanBeShopItem());
  }
  auto weapon = makeItem(eItemCategory::Weapon, 0);
  EXPECT_FALSE(weapon->SetShopFlag()) << "the base sells for nothing";
  EXPECT_FALSE(weapon->IsShopItem());
  // The flag is set by hand because SetShopFlag has just refused this weapon.
  weapon->flags_ = F::ShopItem;
  EXPECT_TRUE(weapon->IsShopItem());
  weapon->ClearShopFlag();
  EXPECT_EQ(weapon->flags_, 0);

  auto drug = makeItem(eItemCategory::Drug, 0);
  EXPECT_FALSE(drug->CanRename()) << "identified";
  drug->flags_ = F::Forgotten;
  EXPECT_TRUE(drug->CanRename());
  weapon->flags_ = F::Unidentified;
  EXPECT_FALSE(weapon->CanRename()) << "equipment is named one by one by its own kind";
}

TEST_F(ItemBaseTest, SwapItemsExchangesFloorPlacesAndLeavesStoredItemsAlone) {
  auto a = makeItem(eItemCategory::Food, 0);
  auto b = makeItem(eItemCategory::Food, 1);
  CItem mapItem(a.get());
  // A floor place is linked both ways: the map object points to the item and the item to the map
  // object. A swap has to update both, or one would still name the old partner.
  a->SetMapHolder(&mapItem);
  SwapItems(a.get(), b.get());
  EXPECT_EQ(mapItem.GetImpl(), b.get());
  EXPECT_EQ(b->location_, eItemLocation::Floor);
  EXPECT_EQ(b->holder_, &mapItem);
  EXPECT_EQ(a->location_, eItemLocation::None);
  EXPECT_EQ(a->holder_, nullptr);

  // The variable only lends its address as a holder. With one item in storage the swap does
  // nothing, so the map object still carries b.
  int storage = 0;
  a->SetHolder(eItemLocation::Storage, &storage);
  SwapItems(a.get(), b.get());
  EXPECT_EQ(a->location_, eItemLocation::Storage);
  EXPECT_EQ(mapItem.GetImpl(), b.get());
}

TEST_F(ItemBaseTest, UseFlagsWithoutADescriptionAllowOnlyDirectUse) {
  struct Case {
    eItemCategory category;
    uint32_t flags;
    bool has;
  };
  // Without a description the category decides: drugs and weapons allow direct use, while orbs
  // allow choosing instead. Flags asked for together must all be present, so the weapon fails the
  // combined request although it passes the direct one.
  for (const Case& c : {Case{eItemCategory::Drug, kItemUseDirect, true}, Case{eItemCategory::Drug, kItemUseChoose, false},
                        Case{eItemCategory::Sukima, kItemUseChoose, false}, Case{eItemCategory::Orb, kItemUseChoose, true},
                        Case{eItemCategory::Orb, kItemUseDirect, false}, Case{eItemCategory::Weapon, kItemUseDirect, true},
                        Case{eItemCategory::Weapon, kItemUseDirect | kItemUseChoose, false}}) {
    EXPECT_EQ(HasItemUseFlags(static_cast<int>(c.category), 400, c.flags), c.has)
        << static_cast<int>(c.category) << " flags " << c.flags;
  }
  EXPECT_FALSE(OrbDescHasFlags(400, 1));
  EXPECT_FALSE(SukimaTypeHasFlags(400, 1));
  EXPECT_FALSE(WeaponRankHasFlags(400, 0, 1));
}

TEST_F(ItemBaseTest, TheDungeonBarsTheSoloAndSkinDiveCards) {
  RouteDesc route;
  // The hook returns the address of the local route, so the changes made to it below take effect
  // without installing the hook again.
  ItemServices::getInstance().currentRoute = [&route] { return &route; };
  EXPECT_FALSE(IsItemBlacklisted(5, 21));
  route.solo = true;
  EXPECT_TRUE(IsItemBlacklisted(5, 21));
  EXPECT_FALSE(IsItemBlacklisted(5, 24));
  EXPECT_FALSE(IsItemBlacklisted(4, 21)) << "only cards";
  route.skinDive = true;
  EXPECT_TRUE(IsItemBlacklisted(5, 24));
  // An empty hook means no dungeon. It also drops the reference to the local route before that
  // goes out of scope.
  ItemServices::getInstance().currentRoute = nullptr;
  EXPECT_FALSE(IsItemBlacklisted(5, 24)) << "outside a dungeon";
}

TEST_F(ItemBaseTest, ACopiedItemTakesStateAndOrbsButNoPlace) {
  auto source = makeItem(eItemCategory::Weapon, 2);
  source->flags_ = F::Cursed;
  source->AppendOrb(std::make_unique<TargetOrb>(0, 8));
  source->SetHolder(eItemLocation::Storage, source.get());
  source->id_ = 4;
  // Unlike CopyFrom, which keeps the place and id of its target, construction starts with no place
  // and id -1.
  const IItemImpl copy(*source);
  EXPECT_TRUE(copy.IsSameItem(*source));
  EXPECT_NE(copy.GetOrbs()[0].get(), source->GetOrbs()[0].get());
  EXPECT_EQ(copy.location_, eItemLocation::None);
  EXPECT_EQ(copy.id_, -1);
}

}  // namespace
