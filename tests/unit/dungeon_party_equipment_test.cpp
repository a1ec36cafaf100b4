// The kept-equipment entries over live actors and carried snapshots: copies
// of the worn items, never the items themselves; the behaviour order given
// back; a restore that clears the actor first and leaves the entry empty; and
// a kept item that cannot be copied, which leaves its slot empty with one log
// line naming the character and the slot while the other slots come back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/actor/actor.h"
#include "game/dungeon/partyrecord.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "game/save/saveimage.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/item_action_floor.h"
#include "support/item_mark.h"
#include "support/log_capture.h"
#include "support/storage_fill.h"

namespace orrin::test {
namespace {

class PartyEquipmentTest : public ItemActionFloorTest {};

TEST_F(PartyEquipmentTest, ASnapshotsWornItemsAreKeptAsCopies) {
  ActorSnapshot snapshot;
  snapshot.actorType = 12;
  snapshot.behaviourOrder = 4;
  IItemImpl* drug = Make(eItemCategory::Drug, 0);
  IItemImpl* weapon = Make(eItemCategory::Weapon, 2);
  IItemImpl* amulet = Make(eItemCategory::Amulet, 1);
  weapon->flags_ |= ItemStateFlags::Cursed | ItemStateFlags::Equipped;
  for (IItemImpl* item : {drug, weapon, amulet}) snapshot.HoldItem(item);
  // Each slot holds an index into the snapshot's items: slot 0 points to item 1, the weapon, slot
  // 2 to item 2, the amulet, and -1 means nothing is worn. The drug at index 0 is not worn and so
  // is not kept.
  snapshot.equippedSlots = {1, -1, 2};
  EXPECT_EQ(snapshot.GetEquippedItem(0), weapon);
  EXPECT_EQ(snapshot.GetEquippedItem(1), nullptr);
  // There are three slots, so slot 3 is out of range and answers null.
  EXPECT_EQ(snapshot.GetEquippedItem(3), nullptr);

  StoreSnapshotEquipment(game, snapshot);
  const CharacterEquipment* entry = game.FindCharacterEquipment(12);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->behaviourOrder, 4);
  ASSERT_NE(entry->items[0], nullptr);
  EXPECT_NE(entry->items[0].get(), weapon) << "a copy";
  EXPECT_EQ(entry->items[0]->type_, 2);
  EXPECT_TRUE(entry->items[0]->HasFlags(ItemStateFlags::Cursed));
  EXPECT_EQ(entry->items[1], nullptr);
  ASSERT_NE(entry->items[2], nullptr);
  EXPECT_EQ(entry->items[2]->category_, static_cast<int8_t>(eItemCategory::Amulet));
  EXPECT_EQ(weapon->location_, eItemLocation::Held) << "the snapshot keeps its own items";

  snapshot.equippedSlots = {-1, -1, -1};
  StoreSnapshotEquipment(game, snapshot);
  // The pointer from the first store is used again: the second store for actor type 12 refills the
  // same entry, and slots without a worn item are set back to null.
  EXPECT_TRUE(entry->items[0] == nullptr && entry->items[2] == nullptr) << "a new store replaces the old copies";
}

TEST_F(PartyEquipmentTest, TheBehaviourOrderComesBackOnlyFromAnEntry) {
  CActor& partner = Place(eActorCategory::Friend, 2, 2);
  // Entries are looked up by actor type, so the partner needs the same number as the entry made
  // further down.
  partner.actorType_ = 12;
  partner.partnerTactics_ = 2;
  RestoreBehaviourOrder(game, partner);
  EXPECT_EQ(partner.partnerTactics_, 2) << "no entry: unchanged";
  game.GetOrAddCharacterEquipment(12).behaviourOrder = 3;
  RestoreBehaviourOrder(game, partner);
  EXPECT_EQ(partner.partnerTactics_, 3);
  // 6 lies outside the tactics 0 to 3. A stored value is checked before use and replaced by 0
  // instead of being copied into the actor.
  game.GetOrAddCharacterEquipment(12).behaviourOrder = 6;
  RestoreBehaviourOrder(game, partner);
  EXPECT_EQ(partner.partnerTactics_, 0) << "a kept value that names no tactics: follow the player";
}

TEST_F(PartyEquipmentTest, ARestoreClearsTheActorAndLeavesTheEntryEmpty) {
  CActor& partner = Place(eActorCategory::Friend, 2, 2);
  partner.actorType_ = 12;
  IItemImpl* shield = CarryWorn(partner, eItemCategory::Shield, 3, eEquipSlot::Shield);
  shield->flags_ |= ItemStateFlags::Cursed;
  partner.partnerTactics_ = 1;
  // The store puts a copy of the cursed shield and the order 1 into the entry for type 12, and the
  // shield stays on the partner.
  StoreActorEquipment(game, partner);
  // The worn shield changes after the store, so the one given back shows
  // whether it is the kept copy (its address may be the freed shield's).
  shield->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
  Carry(partner, eItemCategory::Drug, 0);
  // Counted with the worn shield and the drug both listed. The restore takes away two and adds
  // one, hence one fewer afterwards.
  const size_t listed = Items().GetItems().Size();

  RestoreCharacterEquipment(game, partner, Items());
  EXPECT_EQ(partner.partnerTactics_, 1);
  ASSERT_EQ(partner.inventory_->Size(), 1) << "the bag was emptied first";
  EXPECT_EQ(Items().GetItems().Size(), listed - 1) << "the shield and the drug deleted, one copy made";
  IItemImpl* back = partner.GetEquipment(eEquipSlot::Shield);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->type_, 3);
  EXPECT_TRUE(back->HasFlags(ItemStateFlags::Cursed)) << "the kept copy, not the shield worn since";
  const CharacterEquipment* entry = game.FindCharacterEquipment(12);
  ASSERT_NE(entry, nullptr) << "the entry itself stays";
  // The kept equipment is handed out once: after the restore the entry can still be found but
  // holds nothing to give a second time.
  EXPECT_TRUE(entry->IsEmpty());
}

TEST_F(PartyEquipmentTest, AStoredEntryComesThroughTheSlotSaveAndBackAsAnEqualCopy) {
  CActor& partner = Place(eActorCategory::Friend, 2, 2);
  partner.actorType_ = 12;
  partner.partnerTactics_ = 3;
  IItemImpl* weapon = CarryWorn(partner, eItemCategory::Weapon, 1, eEquipSlot::Weapon);
  weapon->flags_ |= ItemStateFlags::Cursed;
  PutWeaponOrb(*weapon, eOrbType::Catch, 100);
  auto* gear = dynamic_cast<CEquipImpl*>(weapon);
  ASSERT_NE(gear, nullptr);
  gear->AddLevel(3);
  // Two items count as equal when their written bytes are, which compares everything the save
  // keeps of an item without naming the fields one by one.
  const auto record = [](const IItemImpl& item) {
    BinaryWriter writer;
    WriteItemImpl(writer, item);
    return writer.Take();
  };
  // The kept copy is not worn; the one given back is.
  const std::vector<uint8_t> wornBack = record(*weapon);
  // The flag is taken off only to record the unworn form, and is set again before the store, which
  // has to see the weapon as worn.
  weapon->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Equipped);
  const std::vector<uint8_t> kept = record(*weapon);
  weapon->flags_ |= ItemStateFlags::Equipped;
  StoreActorEquipment(game, partner);

  // Saved, loaded and saved again; the second save loads and saves to the
  // same bytes (a load makes the main character's variant explicit, so the
  // first save of a record never loaded may differ).
  const auto save = [](const GameData& data) {
    BinaryWriter writer;
    data.Write(writer);
    return writer.Take();
  };
  PlayRecord loadedRecord;
  GameData loaded{loadedRecord, [] { return 1u; }};
  const std::vector<uint8_t> first = save(game);
  // The bytes are read back with the current save version, the layout they were just written in.
  BinaryReader reader(first, SaveImage::kVersion);
  loaded.Read(reader);
  const std::vector<uint8_t> second = save(loaded);
  GameData reloaded{loadedRecord, [] { return 1u; }};
  BinaryReader again(second, SaveImage::kVersion);
  reloaded.Read(again);
  EXPECT_EQ(save(reloaded), second) << "a second save writes the same bytes";
  const CharacterEquipment* entry = loaded.FindCharacterEquipment(12);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->behaviourOrder, 3);
  ASSERT_NE(entry->items[0], nullptr);
  EXPECT_EQ(record(*entry->items[0]), kept) << "the loaded entry equals the worn weapon";

  CActor& joined = Place(eActorCategory::Friend, 4, 4);
  joined.actorType_ = 12;
  carriers_.push_back(&joined);
  // The equipment comes from the loaded data, not from the game it was stored in, so whatever the
  // actor receives has been through the bytes.
  RestoreCharacterEquipment(loaded, joined, Items());
  const IItemImpl* back = joined.GetEquipment(eEquipSlot::Weapon);
  ASSERT_NE(back, nullptr);
  // The first partner still wears the original, so a different address shows that the new actor
  // got an item of its own.
  EXPECT_NE(back, weapon);
  EXPECT_EQ(record(*back), wornBack) << "the copy is equal: curse, orb and level";
  EXPECT_EQ(joined.partnerTactics_, 3);
}

TEST_F(PartyEquipmentTest, AKeptItemThatCannotBeCopiedLeavesItsSlotEmptyWithOneLine) {
  CActor& partner = Place(eActorCategory::Friend, 2, 2);
  partner.actorType_ = 12;
  CharacterEquipment& entry = game.GetOrAddCharacterEquipment(12);
  // The entry is filled by hand, because storing from an actor would need a shield of this type to
  // exist in the first place.
  auto broken = std::make_unique<IItemImpl>();
  broken->category_ = static_cast<int8_t>(eItemCategory::Shield);
  broken->type_ = 30000;  // no such shield
  entry.items[1] = std::move(broken);
  // A sound weapon in another slot shows that the failure in slot 1 does not end the restore.
  entry.items[0] = CreateInitializedItem(static_cast<int>(eItemCategory::Weapon), 1);
  ASSERT_NE(entry.items[0], nullptr);
  // The capture starts just before the restore, so the line counted is one the restore wrote.
  LogCapture log;
  RestoreCharacterEquipment(game, partner, Items());
  EXPECT_EQ(log.count("slot 1 of actor type 12 cannot be copied"), 1) << log.text();
  EXPECT_EQ(partner.GetEquipment(eEquipSlot::Shield), nullptr);
  ASSERT_NE(partner.GetEquipment(eEquipSlot::Weapon), nullptr) << "the other slots are restored";
  EXPECT_EQ(partner.GetEquipment(eEquipSlot::Weapon)->type_, 1);
  carriers_.push_back(&partner);
}

TEST_F(PartyEquipmentTest, TheEndOfARunKeepsTheCarriedItemsPartnerGearAndMaterialsUnlessBankingIsForbidden) {
  // The storages are made and destroyed with this local, so they go even when a failed ASSERT
  // leaves the test early.
  struct Storages {
    Storages() { CreateStorageItemManagers(); }
    ~Storages() { DestroyStorageItemManagers(); }
  } storages;
  struct Case {
    const char* name;
    int32_t runFlags;
    bool kept;
  };
  const Case cases[] = {
      {"a run that ends normally", 0, true},
      {"a run that forbids banking", DungeonRunRecord::kNoBanking, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the storages, so what the first one banks has to be removed before the
    // second can show that nothing arrives.
    for (int s = 0; s < StorageItemManager::kStorageCount; ++s) StorageItemManager::GetAt(s)->Clear();
    game.Reset();
    // The story number picks the storage and the material stock that receive the run's goods, so
    // everything below is looked for at index 2.
    game.SetStory(2);
    game.currentDungeon = 5;
    game.run.runFlags = c.runFlags;
    IItemImpl* drug = Make(eItemCategory::Drug, 0);
    IItemImpl* shield = Make(eItemCategory::Shield, 1);
    game.run.party.player.actorType = 45;
    // The player's items are held but none is worn. The partner's weapon is worn, in slot 0, and
    // takes the other way, into the equipment kept for type 12.
    game.run.party.player.HoldItem(drug);
    game.run.party.player.HoldItem(shield);
    ActorSnapshot& partner = game.run.party.partners.emplace_back();
    partner.actorType = 12;
    IItemImpl* weapon = Make(eItemCategory::Weapon, 2);
    partner.HoldItem(weapon);
    partner.equippedSlots = {0, -1, -1};
    game.carriedMaterials.Add(5, 10);
    // The marks are taken before the run ends, because afterwards the items are gone and the
    // pointers must not be followed.
    const ItemMark carried[] = {ItemMark(drug), ItemMark(shield), ItemMark(weapon)};

    game.FinishRun();
    const StorageItemManager* storage = StorageItemManager::GetAt(2);
    const CharacterEquipment* kept = game.FindCharacterEquipment(12);
    if (c.kept) {
      // Two entries, not three: the player's drug and shield go to the storage, while the
      // partner's weapon is kept only as equipment.
      ASSERT_EQ(storage->GetEntryCount(), 2u);
      EXPECT_EQ(storage->GetEntries()[0].item->category_, static_cast<int8_t>(eItemCategory::Drug));
      EXPECT_EQ(storage->GetEntries()[1].item->category_, static_cast<int8_t>(eItemCategory::Shield));
      EXPECT_NE(storage->GetEntries()[0].item, drug) << "copies are stored";
      ASSERT_NE(kept, nullptr);
      ASSERT_NE(kept->items[0], nullptr);
      EXPECT_EQ(kept->items[0]->type_, 2);
      EXPECT_EQ(game.materialStocks[2].GetCount(5), 10);
    } else {
      EXPECT_EQ(storage->GetEntryCount(), 0u);
      // A run that forbids banking makes no entry at all for the partner, not even an empty one.
      EXPECT_EQ(kept, nullptr);
      EXPECT_TRUE(game.materialStocks[2].Empty());
    }
    // These are the other five storages, so a copy put under the wrong story would show up here.
    for (int s : {0, 1, 3, 4, 5}) EXPECT_EQ(StorageItemManager::GetAt(s)->GetEntryCount(), 0u) << "storage " << s;
    // The run's own items and materials go either way.
    EXPECT_TRUE(game.carriedMaterials.Empty());
    EXPECT_TRUE(game.run.party.player.items.empty());
    EXPECT_TRUE(game.run.party.partners.empty());
    // The item manager no longer lists the originals in either case. What was kept are copies, so
    // the run's own items can always be let go.
    for (const ItemMark& item : carried) EXPECT_FALSE(item.ListedBy(Items()));
  }
}

TEST_F(PartyEquipmentTest, AtTheEndOfARunAFullStorageKeepsNoCopyAndSaysSoWhileTheMaterialsAreStillStored) {
  struct Storages {
    Storages() { CreateStorageItemManagers(); }
    ~Storages() { DestroyStorageItemManagers(); }
  } storages;
  game.Reset();
  // No story is set after the reset, so the goods of this run are meant for storage 0.
  game.currentDungeon = 5;
  StorageItemManager& storage = *StorageItemManager::GetAt(0);
  IItemImpl* model = Make(eItemCategory::Drug, 0);
  // The entries all differ, so they cannot share one and the storage really reaches its limit.
  FillStorageWithDistinct(storage, *model, StorageItemManager::kMaxEntries);
  ASSERT_TRUE(storage.IsFull());
  IItemImpl* shield = Make(eItemCategory::Shield, 1);
  game.run.party.player.HoldItem(shield);
  game.carriedMaterials.Add(7, 2);
  const ItemMark carried(shield);
  LogCapture log;
  game.FinishRun();
  // The one line gives both numbers, the items not kept and the items carried, and here both are
  // 1.
  EXPECT_EQ(log.count("Storage 0 kept no copy of 1 of the 1 items carried"), 1) << log.text();
  EXPECT_EQ(storage.GetEntryCount(), StorageItemManager::kMaxEntries);
  EXPECT_EQ(storage.CountItems(static_cast<int>(eItemCategory::Shield), 1), 0u);
  // Materials have a stock of their own, so the full item storage does not stop the 2 pieces of
  // material 7 from being added.
  EXPECT_EQ(game.materialStocks[0].GetCount(7), 2);
  // The shield leaves with the run although no copy of it was kept: a full storage does not hold
  // back the clean-up.
  EXPECT_FALSE(carried.ListedBy(Items()));
}

}  // namespace
}  // namespace orrin::test
