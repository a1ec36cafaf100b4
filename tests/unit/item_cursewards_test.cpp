// What wards a curse off or takes it, shared by every curse on belongings:
// which items a curse may take (cursed, uncurseable and ResistCurse-guarded
// equipment spared, the guard counting on equipment only), the ResistCurse
// orb worn that wards the whole curse off (worn, not carried), and the worn
// amulet that takes the curse under an Apotropaic orb, and the cursed
// talisman a turning amulet becomes, in the old one's place, worn or not.
#include <gtest/gtest.h>

#include <functional>

#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "support/trap_floor.h"

namespace orrin::test {
namespace {

// Tests get the player, worn gear, orbs and other actors from the base fixture. The helper here
// adds items that are carried but not worn, the other half of the worn-or-carried distinction
// these wards depend on.
class CurseWardsTest : public TrapFloorTest {
 protected:
  // Creates the item through the shared manager and appends it to the player's inventory without
  // equipping it. When creation fails, the expectation logs the category and type, the append is
  // skipped and null comes back, so a caller has to check before dereferencing.
  IItemImpl* make(eItemCategory category, int type) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr) << static_cast<int>(category) << ":" << type;
    if (item != nullptr) player_->inventory_->Append(item);
    return item;
  }
};

TEST_F(CurseWardsTest, ACurseTakesWhatIsNeitherCursedNorGuarded) {
  struct Case {
    const char* name;
    // A callable, so the item is built only when its row runs. The rows share one player and
    // earlier gear stays on: the shield with ResistCurse is still worn when the Wave amulet is
    // judged, and that amulet may still be taken. The answer for an item therefore comes from the
    // item itself, not from what its owner wears.
    std::function<IItemImpl*()> item;
    bool taken;
  };
  const Case cases[] = {
      {"food", [this]() { return make(eItemCategory::Food, 0); }, true},
      {"food already cursed",
       [this]() {
         IItemImpl* food = make(eItemCategory::Food, 0);
         // Set straight on the item, so the row depends on the flag alone and not on any cursing
         // code.
         if (food != nullptr) food->flags_ |= ItemStateFlags::Cursed;
         return food;
       },
       false},
      {"a weapon", [this]() { return &wear(*player_, eEquipSlot::Weapon); }, true},
      {"a shield with a ResistCurse orb",
       [this]() {
         IItemImpl& shield = wear(*player_, eEquipSlot::Shield);
         orb(shield, eOrbType::ResistCurse);
         return &shield;
       },
       false},
      {"an amulet with another orb",
       [this]() {
         IItemImpl& amulet = wear(*player_, eEquipSlot::Amulet);
         orb(amulet, eOrbType::Wave);
         return &amulet;
       },
       true},
      {"the amulet that cannot be cursed",
       [this]() {
         // Looked up by name, so the row does not depend on the type's number. The talisman is
         // uncursed and carries no orb, which leaves its type as the reason for the refusal.
         return make(eItemCategory::Amulet,
                     ItemTypeNamed(static_cast<int32_t>(eItemCategory::Amulet), "ApotropaicTalisman"));
       },
       false},
  };
  for (const Case& c : cases) {
    IItemImpl* item = c.item();
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(CurseMayTake(*item), c.taken) << c.name;
  }
}

// The steps build on each other. The orbed weapon stays in the bag when the shield goes on, so the
// change from false to true can come only from the worn piece.
TEST_F(CurseWardsTest, AResistCurseOrbWardsOffOnlyWhenWorn) {
  EXPECT_FALSE(WardedFromCurses(*player_)) << "nothing worn";
  IItemImpl* carried = make(eItemCategory::Weapon, 0);
  ASSERT_NE(carried, nullptr);
  orb(*carried, eOrbType::ResistCurse);
  EXPECT_FALSE(WardedFromCurses(*player_)) << "carried in the bag";
  orb(wear(*player_, eEquipSlot::Shield), eOrbType::ResistCurse);
  EXPECT_TRUE(WardedFromCurses(*player_)) << "on the worn shield";
}

TEST_F(CurseWardsTest, TheWornAmuletTakesTheCurseUnderAnApotropaicOrb) {
  // The orb sits on the weapon, yet the amulet is what gets returned later: the orb may be on
  // another worn piece than the amulet it makes take the curse.
  orb(wear(*player_, eEquipSlot::Weapon), eOrbType::Apotropaic);
  EXPECT_EQ(AmuletTakingCurse(*player_), nullptr) << "the orb, but no amulet worn";
  IItemImpl& amulet = wear(*player_, eEquipSlot::Amulet);
  EXPECT_EQ(AmuletTakingCurse(*player_), &amulet);
  // The player still wears both the orb and an amulet here, so a null for this enemy also shows
  // that the two must be on the same actor.
  CActor& bare = Put(eActorCategory::Enemy, 5, 5);
  wear(bare, eEquipSlot::Amulet);
  EXPECT_EQ(AmuletTakingCurse(bare), nullptr) << "an amulet, but no Apotropaic orb";
}

TEST_F(CurseWardsTest, ATurnedAmuletIsACursedDangerousTalismanOrNothingWithoutAnItemManager) {
  IItemImpl* turned = MakeTurnedAmulet(CDungeonItemManager::GetInstance());
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->category_, static_cast<int>(eItemCategory::Amulet));
  EXPECT_EQ(turned->type_, kCurseTurnedAmuletType);
  EXPECT_TRUE(turned->HasFlags(ItemStateFlags::Cursed));
  EXPECT_EQ(MakeTurnedAmulet(nullptr), nullptr);
}

TEST_F(CurseWardsTest, ATurnedAmuletTakesTheOldOnesPlaceWornAsTheCurseSays) {
  struct Case {
    const char* name;
    eActorCategory category;
    // Decides whether the new amulet is put on after the swap. AllButPlayer leaves it off the
    // player but on an enemy, and Nobody leaves it off the enemy too.
    TurnedAmuletWearer wearers;
    bool worn;
  };
  const Case cases[] = {
      {"the player: in the bag, not worn", eActorCategory::Player, TurnedAmuletWearer::AllButPlayer, false},
      {"an enemy wears it", eActorCategory::Enemy, TurnedAmuletWearer::AllButPlayer, true},
      {"an enemy, worn by nobody", eActorCategory::Enemy, TurnedAmuletWearer::Nobody, false},
  };
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  constexpr int kAmulet = static_cast<int>(eItemCategory::Amulet);
  // Advanced before use, and only for rows that place an enemy, so the two enemies stand at
  // columns 4 and 5 and do not share a cell.
  int col = 3;
  for (const Case& c : cases) {
    CActor& wearer = c.category == eActorCategory::Player ? *player_ : Put(c.category, ++col, 5);
    IItemImpl* amulet = items->CreateItem(kAmulet, 0);
    ASSERT_NE(amulet, nullptr) << c.name;
    wearer.inventory_->Append(amulet);
    wearer.Equip(static_cast<int>(eEquipSlot::Amulet), amulet, true);
    ASSERT_EQ(wearer.GetEquipment(eEquipSlot::Amulet), amulet) << c.name;
    // Has to be read before the turn, because the old amulet is deleted by it and its pointer can
    // no longer be used for a search.
    const int place = wearer.inventory_->IndexOf(amulet);
    IItemImpl* turned = TurnWornAmulet(wearer, *amulet, items, c.wearers);
    ASSERT_NE(turned, nullptr) << c.name;
    EXPECT_EQ(wearer.inventory_->GetAt(place), turned) << c.name;
    // When the new amulet is not worn the slot must be empty, not left pointing at the deleted
    // one.
    EXPECT_EQ(wearer.GetEquipment(eEquipSlot::Amulet), c.worn ? turned : nullptr) << c.name;
    EXPECT_EQ(turned->HasFlags(ItemStateFlags::Equipped), c.worn) << c.name;
    // Each row creates a single amulet of type 0, so a count of zero proves that this one has left
    // the manager as well as the bag.
    EXPECT_EQ(items->GetItems().CountItems(kAmulet, 0), 0) << c.name << ": the old amulet is deleted";
    wearer.UnequipAll();
  }
  EXPECT_EQ(TurnWornAmulet(*player_, *make(eItemCategory::Amulet, 0), nullptr), nullptr) << "no item manager";
}

}  // namespace
}  // namespace orrin::test
