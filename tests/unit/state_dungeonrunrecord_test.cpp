// The dungeon run record: its layout, the party snapshots' blobs and their
// items by id, the item manager's section, the kept shop record, and what a
// read or reset keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/files/binaryio.h"
#include "game/state/dungeonrunrecord.h"
#include "support/item_mark.h"
#include "support/log_capture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each test starts without the run's item manager and leaves none behind.
class DungeonRunRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { DestroyDungeonItemManager(); }
  void TearDown() override { DestroyDungeonItemManager(); }
};

Bytes Write(const DungeonRunRecord& record) {
  BinaryWriter w;
  record.Write(w);
  return w.Take();
}

TEST_F(DungeonRunRecordTest, FreshLayout) {
  const Bytes bytes = Write(DungeonRunRecord{});
  ASSERT_EQ(bytes.size(), 147u);  // with the shop section of no merchandise: a zero count
  EXPECT_EQ(Bytes(bytes.end() - 16, bytes.end() - 8), (Bytes{4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(bytes[6], 0xFF);  // excluded actor type -1
  EXPECT_EQ(bytes[7], 0xFF);
  // The player snapshot's status blob: 28 bytes, actor type -1; slots -1.
  const size_t player = 48 + 16 + 4;  // the player snapshot blob inside the party blob
  EXPECT_EQ(bytes[player + 4], 28);
  EXPECT_EQ(bytes[player + 8], 0xFF);
  const Bytes slots = {7, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(Bytes(bytes.begin() + player + 36, bytes.begin() + player + 47), slots);
}

TEST_F(DungeonRunRecordTest, RoundTripKeepsKeptRecordsAndSnapshots) {
  DungeonRunRecord record;
  record.runFlags = DungeonRunRecord::kEnteredEmptyHanded;
  record.dungeon = 3;
  record.excludedActorType = 77;
  record.floor = 12;
  record.playTime = 3153599999;
  record.largestRobbery = 900;
  record.robberyValue = -1;
  record.runValue = 2;
  CDungeonItemManager& items = *CDungeonItemManager::GetInstance();
  items.CreateItem(9, 20);  // in no snapshot
  record.party.player.HoldItem(items.CreateItem(9, 21));
  record.party.player.HoldItem(items.CreateItem(9, 22));
  items.AddReserved(items.CreateItem(9, 23), 4);
  record.shopState = {4, 5};
  record.party.player.actorType = 45;
  record.party.player.level = 30;
  record.party.player.experience = -7;
  record.party.player.equippedSlots = {2, -1, 0};
  record.party.partners.resize(2);
  record.party.partners[0].actorType = 19;
  record.party.partners[1].maxPower = 15;
  record.party.warningStates = {3, -4};
  const Bytes bytes = Write(record);

  DungeonRunRecord copy;
  copy.floorState.firstValue = 11;
  copy.floorState.cutInsShown = 5;
  BinaryReader r(bytes, 5);
  copy.Read(r);
  EXPECT_EQ(Write(copy), bytes);
  EXPECT_EQ(copy.floorState.firstValue, 11);  // kept by reading
  EXPECT_EQ(copy.floorState.cutInsShown, 0u);
  EXPECT_EQ(copy.party.player.equippedSlots, (std::array<int8_t, 3>{2, -1, 0}));
  EXPECT_EQ(copy.party.partners[1].maxPower, 15);
  // The manager was loaded first, so the player's ids found their items.
  EXPECT_EQ(items.GetItems().Size(), 4u);
  EXPECT_EQ(items.GetReservedCount(), 1u);
  ASSERT_EQ(copy.party.player.items.size(), 2u);
  EXPECT_EQ(copy.party.player.items[0]->type_, 21);
  EXPECT_EQ(copy.party.player.items[1]->type_, 22);
  EXPECT_EQ(copy.party.player.items[0]->location_, eItemLocation::Held);
  EXPECT_EQ(copy.party.player.items[0]->holder_, &copy.party.player);
  EXPECT_EQ(copy.shopState, (Bytes{4, 5}));
  EXPECT_EQ(copy.runValue, 2);
}

TEST_F(DungeonRunRecordTest, ShortSnapshotBlobsReadAsZeros) {
  // A slot run of one byte: the other two indices read as 0.
  BinaryWriter status;
  status.WriteI16(12);
  BinaryWriter slots;
  const uint8_t one[] = {0xFF};
  slots.WriteByteRun(one, 1);
  BinaryWriter snapshot;
  snapshot.WriteBlob(status.Data());
  snapshot.WriteBlob(slots.Data());
  ActorSnapshot s;
  s.sharesItems = 1;
  BinaryReader r(snapshot.Data(), 5);
  s.Read(r);
  EXPECT_EQ(s.actorType, 12);
  EXPECT_EQ(s.level, 0);
  EXPECT_EQ(s.equippedSlots, (std::array<int8_t, 3>{-1, 0, 0}));
  EXPECT_TRUE(s.items.empty());
  EXPECT_EQ(s.sharesItems, 0);
}

TEST_F(DungeonRunRecordTest, CutInBitsAndFloorStateReset) {
  DungeonRunRecord record;
  record.SetCutInBit(63);
  record.SetCutInBit(64);
  EXPECT_TRUE(record.TestCutInBit(63));
  EXPECT_FALSE(record.TestCutInBit(64));
  EXPECT_FALSE(record.TestCutInBit(-1));
  record.floorState.firstValue = 4;
  record.floorState.floorRuleFlags = 0x10;
  record.ResetFloorState();
  EXPECT_EQ(record.floorState.firstValue, 4);
  EXPECT_EQ(record.floorState.floorRuleFlags, 0);
  EXPECT_FALSE(record.TestCutInBit(63));
  record.floor = 5;
  record.party.partners.resize(3);
  record.Reset();
  EXPECT_EQ(record.floorState.firstValue, 4);
  EXPECT_EQ(record.floor, 0);
  EXPECT_TRUE(record.party.partners.empty());
}

}  // namespace

namespace {

Bytes SnapshotWithIds(const std::vector<int32_t>& ids, uint32_t storedCount) {
  BinaryWriter idBlob;
  idBlob.WriteU32(storedCount);
  for (int32_t id : ids) idBlob.WriteI32(id);
  BinaryWriter snapshot;
  snapshot.WriteBlob(Bytes{});
  snapshot.WriteBlob(Bytes{});
  snapshot.WriteBlob(idBlob.Data());
  return snapshot.Take();
}

TEST_F(DungeonRunRecordTest, SnapshotIdsResolveOnceAndUnknownOrTakenIdsAreDropped) {
  orrin::test::LogCapture log;
  CDungeonItemManager& items = *CDungeonItemManager::GetInstance();
  IItemImpl* first = items.CreateItem(9, 30);
  IItemImpl* second = items.CreateItem(9, 31);
  first->id_ = 0;
  second->id_ = 1;
  ActorSnapshot s;
  BinaryReader r(SnapshotWithIds({0, 0, 7, 1}, 4), 5);
  s.Read(r);
  EXPECT_EQ(s.items, (std::vector<IItemImpl*>{first, second}));
  EXPECT_EQ(log.count("item id 0 is already placed"), 1);
  EXPECT_EQ(log.count("item id 7 names no item; the id is dropped"), 1) << log.text();

  // A count far beyond the bytes reads what is there.
  ActorSnapshot other;
  second->ClearHolder();
  BinaryReader huge(SnapshotWithIds({1}, 0xFFFFFFFFu), 5);
  other.Read(huge);
  EXPECT_EQ(other.items, std::vector<IItemImpl*>{second});

  // Resetting deletes only the items the snapshot holds.
  const orrin::test::ItemMark held(first);
  s.Reset();
  EXPECT_TRUE(s.items.empty());
  EXPECT_FALSE(held.ListedBy(items));
  EXPECT_TRUE(items.Owns(second));
  other.sharesItems = 1;
  second->SetHolder(eItemLocation::Inventory, nullptr);
  other.Reset();
  EXPECT_TRUE(items.Owns(second));
  second->ClearHolder();

  // Items the manager no longer lists are neither written nor deleted.
  ActorSnapshot kept;
  kept.HoldItem(items.CreateItem(9, 32));
  items.Clear();
  BinaryWriter w;
  kept.Write(w);
  EXPECT_EQ(Bytes(w.Data().end() - 8, w.Data().end()), (Bytes{4, 0, 0, 0, 0, 0, 0, 0}));
  kept.Reset();
  EXPECT_TRUE(kept.items.empty());
}

TEST_F(DungeonRunRecordTest, WithoutAnItemManagerTheSectionIsEmpty) {
  const Bytes bytes = Write(DungeonRunRecord{});
  EXPECT_EQ(Bytes(bytes.begin() + 48, bytes.begin() + 64), (Bytes{12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CDungeonItemManager::FindInstance(), nullptr);
}

}  // namespace
