// The party carried between floors, taken from live actors and given back:
// shared or owned items, worn slots by bag index, a partner of another type
// skipped, a partner that left dead taken off the new floor.
#include <gtest/gtest.h>

#include <memory>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/partyrecord.h"
#include "game/dungeon/partysnapshot.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/state/dungeonrunrecord.h"
#include "support/actor_fixture.h"
#include "support/dungeon_floor.h"

namespace {

// Items come from the dungeon item manager, and actors and snapshots hold plain pointers to them.
// The fixture makes a new manager for each test and keeps the order in which those holders are
// emptied.
class PartyCarryTest : public orrin::test::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    DestroyDungeonItemManager();
    items = CDungeonItemManager::GetInstance();
    // The manager builds its items through this function. A category and type that Init refuses
    // give null instead of a half-made item.
    items->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      auto item = std::make_unique<IItemImpl>();
      if (!item->Init(category, type)) return nullptr;
      return item;
    });
    BuildFloor(map, {"......"});
  }
  void TearDown() override {
    // The snapshots and bags are emptied while the item manager still exists, because the items
    // they point to belong to it.
    party.Clear();
    for (CActor* actor : {&player, &partner, &other}) actor->ClearEquipmentAndInventory();
    DestroyDungeonItemManager();
    ActorTest::TearDown();
  }
  // The actor carries a weapon (worn) and a food item.
  void Equip(CActor& actor) {
    // The food goes in first, so the sword has bag index 1. The tests rely on that order, as an
    // index of 0 would be easier to get right by accident.
    IItemImpl* food = actor.inventory_->Append(items->CreateItem(static_cast<int>(eItemCategory::Food), 1));
    IItemImpl* sword = actor.inventory_->Append(items->CreateItem(static_cast<int>(eItemCategory::Weapon), 1));
    ASSERT_NE(food, nullptr);
    ASSERT_NE(sword, nullptr);
    actor.Equip(static_cast<int>(eEquipSlot::Weapon), sword, false);
    ASSERT_EQ(actor.GetEquipment(eEquipSlot::Weapon), sword);
  }

  CDungeonItemManager* items = nullptr;
  CDungeonMap map;
  CActor player;
  CActor partner;
  CActor other;
  PartySnapshot party;
};

TEST_F(PartyCarryTest, ASharedSnapshotRefersToTheBagAnOwnedOneTakesIt) {
  for (const bool share : {true, false}) {
    SCOPED_TRACE(share);
    spawn(player, eActorCategory::Player, 1, 0, 4);
    ASSERT_NO_FATAL_FAILURE(Equip(player));
    player.hp_ = 9;
    // The list of pointers is copied before the capture, since an owned snapshot empties the bag
    // it would otherwise be compared with.
    const std::vector<IItemImpl*> bag = player.inventory_->Items();
    ActorSnapshot snapshot;
    CaptureActorSnapshot(snapshot, player, true, share);
    EXPECT_EQ(snapshot.level, 4);
    EXPECT_EQ(snapshot.hp, 9);
    EXPECT_EQ(snapshot.equippedSlots[0], 1) << "the sword's place in the bag";
    EXPECT_EQ(snapshot.items, bag);
    EXPECT_EQ(snapshot.sharesItems, share ? 1 : 0);
    if (share) {
      EXPECT_EQ(player.inventory_->Size(), 2);
      EXPECT_EQ(player.GetEquipment(eEquipSlot::Weapon), bag[1]);
    } else {
      EXPECT_EQ(player.inventory_->Size(), 0);
      EXPECT_EQ(player.GetEquipment(eEquipSlot::Weapon), nullptr);
      for (const IItemImpl* item : snapshot.items) EXPECT_EQ(item->location_, eItemLocation::Held);
    }

    // Given to another actor of the floor: the bag and the worn sword come back.
    CActor next;
    spawn(next, eActorCategory::Player, 1, 0, 1);
    // Only the owned snapshot is given away. The items of a shared one are still in the player's
    // bag, and applying it would put the same items into two bags.
    if (!share) {
      ApplyActorSnapshot(snapshot, next, true);
      EXPECT_EQ(next.level_, 4);
      EXPECT_EQ(next.inventory_->Items(), bag);
      EXPECT_EQ(next.GetEquipment(eEquipSlot::Weapon), bag[1]);
      next.ClearEquipmentAndInventory();
    }
    // The snapshot lets go before the player's bag is cleared, because a shared one still points
    // at the items in that bag.
    snapshot.Reset();
    player.ClearEquipmentAndInventory();
  }
}

TEST_F(PartyCarryTest, PartnersAreMatchedByTypeAndADeadOneLeavesTheFloor) {
  spawn(player, eActorCategory::Player, 1, 0, 5);
  spawn(partner, eActorCategory::Friend, 45, 0, 3);
  spawn(other, eActorCategory::Friend, 46, 0, 3);
  map.SetViewer(&player);
  map.GetFriends() = {&partner, &other};
  ASSERT_TRUE(map.SetGameObjCell(1, 0, &partner));
  ASSERT_TRUE(map.SetGameObjCell(2, 0, &other));
  // The level is raised after spawning, so 8 can have come only from the actor as it was at the
  // capture and not from its spawn level of 3.
  partner.level_ = 8;
  CaptureParty(party, map, true, true);
  ASSERT_EQ(party.partners.size(), 2u);
  EXPECT_EQ(party.partners[0].actorType, 45);
  EXPECT_EQ(party.partners[0].level, 8);

  // On the next floor: the type-45 partner left dead, the type-46 one has no snapshot.
  party.partners[0].hp = 0;
  // Type 47 matches nobody on the floor, so the snapshot must not fall to the type-46 partner just
  // because it is second in both lists.
  party.partners[1].actorType = 47;
  // Both levels are changed so that a restore can be seen: the matched partner goes from 1 back to
  // 8, the unmatched one stays at 2.
  partner.level_ = 1;
  other.level_ = 2;
  ApplyParty(party, map, true);
  EXPECT_EQ(partner.level_, 8);
  EXPECT_EQ(partner.GetPoints(), (Orrin::Primitive::QzPoint{-1, -1})) << "taken off the floor";
  EXPECT_EQ(other.level_, 2) << "no snapshot of its type";
  EXPECT_EQ(other.GetPoints(), (Orrin::Primitive::QzPoint{2, 0}));
  // Applying uses up the partner snapshots, including the one that found no actor.
  EXPECT_TRUE(party.partners.empty());
}

}  // namespace
