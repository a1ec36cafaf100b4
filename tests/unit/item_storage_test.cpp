// Storages: stacking equal items into entries up to 999, what AddNew refuses,
// taking out, stored bags keeping their contents, merging, the 2560-entry
// limit, sorting, the queries, and the save block with Load's repairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemrecord.h"
#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/log_capture.h"
#include "support/storage_blocks.h"
#include "support/storage_fill.h"
#include "support/sukima_fixture.h"

namespace {

using StoreBytes = std::vector<uint8_t>;
using orrin::test::ItemMark;
using orrin::test::StorageBlock;
using orrin::test::StoredItemRecord;
namespace SF = ItemStateFlags;
constexpr int kStoreOther = static_cast<int>(eItemCategory::Other);

// Fixture with two free-standing storages, numbers 0 and 1. Items made by goods() and bag() start
// outside them, where listed() finds them, and move into a storage's own item list when stored;
// the tests follow which side owns an item.
class StorageItemsTest : public orrin::test::SukimaTest {
 protected:
  void TearDown() override {
    // Emptied before the base fixture is torn down, so that the items are deleted while what it
    // set up still exists.
    storage.Clear();
    other.Clear();
    SukimaTest::TearDown();
  }

  // Stores `n` fresh goods of the type with the flags; the last entry answered.
  StorageEntry* storeGoods(int n, uint16_t flags = 0, int type = kGoods) {
    StorageEntry* entry = nullptr;
    for (int i = 0; i < n; ++i) {
      IItemImpl* item = goods(type);
      item->flags_ = flags;
      entry = storage.Store(item);
    }
    return entry;
  }
  std::vector<uint32_t> counts(const StorageItemManager& s) const {
    std::vector<uint32_t> out;
    for (const StorageEntry& entry : s.GetEntries()) out.push_back(entry.count);
    return out;
  }
  StoreBytes save(StorageItemManager& s) {
    BinaryWriter writer;
    s.Save(writer);
    return writer.Take();
  }

  StorageItemManager storage{0};
  StorageItemManager other{1};
};

TEST_F(StorageItemsTest, EqualItemsStackAndCursedOnesOrFullStacksOpenNewEntries) {
  IItemImpl* first = goods();
  StorageEntry* entry = storage.Store(first);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->item, first);
  EXPECT_EQ(first->location_, eItemLocation::Storage);
  EXPECT_EQ(first->holder_, &storage);
  EXPECT_FALSE(listed(first)) << "the storage owns it now";

  IItemImpl* second = goods();
  // Store deletes the stacked item, so the mark has to be made beforehand; the pointer must not be
  // used afterwards.
  const ItemMark stacked(second);
  EXPECT_EQ(storage.Store(second), &storage.GetEntries()[0]);
  EXPECT_FALSE(listed(stacked)) << "a stacked item is deleted";
  storeGoods(1);
  storeGoods(1, SF::Cursed);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{3, 1}));
  EXPECT_EQ(storage.CountItems(kStoreOther, kGoods), 4u);

  // A frozen item arrives unfrozen and stacks; storing a stored item answers its entry.
  storeGoods(1, SF::Frozen);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{4, 1}));
  EXPECT_EQ(storage.Store(first), &storage.GetEntries()[0]);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{4, 1}));
  EXPECT_EQ(storage.Store(nullptr), nullptr);

  // Drops the cursed entry, leaving the stack of 4; 995 more fill it to exactly 999, and the next
  // item is the first to need a new entry.
  storage.RemoveEntry(storage.GetEntry(1, -1));
  storeGoods(995);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{999}));
  storeGoods(1);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{999, 1}));
}

TEST_F(StorageItemsTest, AddNewTakesOnlyStockGoodsAndStacksOnPlainEntries) {
  struct Case {
    eItemCategory category;
    int type;
  };
  for (const Case c : {Case{eItemCategory::Weapon, 1}, Case{eItemCategory::Tag, 1}, Case{eItemCategory::Sukima, kNormal},
                       Case{eItemCategory::Other, 1}, Case{eItemCategory::Other, 2},
                       Case{eItemCategory::Other, kMimicItemType}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.category) << "/" << c.type);
    EXPECT_EQ(storage.AddNew(static_cast<int>(c.category), c.type), nullptr);
  }
  EXPECT_EQ(storage.GetEntryCount(), 0u);
  EXPECT_EQ(storage.GetItems().Size(), 0u);

  StorageEntry* entry = storage.AddNew(kStoreOther, kGoods);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->item->location_, eItemLocation::Storage);
  storage.AddNew(kStoreOther, kGoods);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{2}));
  // A cursed entry takes no new ones.
  storage.GetEntries()[0].item->flags_ = SF::Cursed;
  storage.AddNew(kStoreOther, kGoods);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{2, 1}));
}

TEST_F(StorageItemsTest, TakingOutCopiesFromAStackAndMovesTheLastItem) {
  StorageEntry* entry = storeGoods(5);
  // The entry's item stands for the whole stack. While the count is above 1, TakeOut hands out a
  // copy and lowers the count; at 1 the item itself leaves and the entry goes with it.
  IItemImpl* stored = entry->item;
  IItemImpl* copy = storage.TakeOut(stored);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, stored);
  EXPECT_TRUE(listed(copy));
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{4}));

  storage.RemoveCount(kStoreOther, kGoods, 3);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{1}));
  EXPECT_EQ(storage.TakeOut(stored), stored);
  EXPECT_TRUE(listed(stored));
  EXPECT_EQ(stored->location_, eItemLocation::None);
  EXPECT_EQ(storage.GetEntryCount(), 0u);
  EXPECT_EQ(storage.GetItems().Size(), 0u);

  EXPECT_EQ(storage.TakeOut(nullptr), nullptr);
  IItemImpl* loose = goods();
  EXPECT_EQ(storage.TakeOut(loose), loose) << "an item from elsewhere comes back unchanged";
}

TEST_F(StorageItemsTest, AStoredBagKeepsItsContentsAndGivesThemBackWhenTakenOut) {
  CSukimaImpl* satchel = bag(3);
  IItemImpl* inside = goods();
  ASSERT_TRUE(satchel->Insert(inside));
  // Frozen is set after the insert, so it is Store that has to clear it, on a bag's contents too.
  inside->flags_ |= SF::Frozen;
  ASSERT_NE(storage.Store(satchel), nullptr);
  EXPECT_EQ(inside->location_, eItemLocation::StoredContainer);
  EXPECT_EQ(inside->holder_, satchel);
  EXPECT_FALSE(inside->HasFlags(SF::Frozen));
  EXPECT_FALSE(listed(inside));
  // One entry but two items: contents sit in the storage's item list without an entry of their
  // own.
  EXPECT_EQ(storage.GetItems().Size(), 2u);
  // The last argument decides whether the contents of stored bags are searched too.
  EXPECT_TRUE(storage.HasItemOfType(kStoreOther, kGoods, true));
  EXPECT_FALSE(storage.HasItemOfType(kStoreOther, kGoods, false));
  EXPECT_EQ(storage.Store(inside), &storage.GetEntries()[0]) << "a content answers its bag's entry";

  // A copy of a bag copies its contents into the storage too; the bag stays.
  CSukimaImpl* twin = bag(3);
  ASSERT_TRUE(twin->Insert(goods()));
  // Unlike Store, StoreCopy leaves the original where it was. The storage then holds satchel, its
  // content, the copied bag and the copied content, 4 items in 2 entries.
  ASSERT_NE(storage.StoreCopy(twin), nullptr);
  EXPECT_TRUE(listed(twin));
  EXPECT_EQ(twin->GetCount(), 1);
  ASSERT_EQ(storage.GetEntryCount(), 2u);
  const CSukimaImpl* copied = AsSukima(storage.GetEntries()[1].item);
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->GetCount(), 1);
  EXPECT_EQ(copied->GetAt(0)->location_, eItemLocation::StoredContainer);
  EXPECT_EQ(storage.GetItems().Size(), 4u);

  // Contents travel with their bag: they are listed outside the storage again and change from
  // StoredContainer back to Container, with the bag still their holder.
  EXPECT_EQ(storage.TakeOut(satchel), satchel);
  EXPECT_TRUE(listed(satchel));
  EXPECT_TRUE(listed(inside));
  EXPECT_EQ(inside->location_, eItemLocation::Container);
  EXPECT_EQ(inside->holder_, satchel);
  EXPECT_EQ(satchel->GetCount(), 1);

  // A content taken out of a stored bag leaves the bag.
  IItemImpl* storedContent = copied->GetAt(0);
  // A content has no entry, so the entry count does not fall; only the bag's own count does.
  EXPECT_EQ(storage.TakeOut(storedContent), storedContent);
  EXPECT_TRUE(listed(storedContent));
  EXPECT_EQ(copied->GetCount(), 0);
  EXPECT_EQ(storage.GetEntryCount(), 1u);

  // Emptying a stored bag deletes its contents from the storage.
  ASSERT_NE(storage.StoreCopy(twin), nullptr);
  CSukimaImpl* stored = AsSukima(storage.GetEntries()[1].item);
  ASSERT_NE(stored, nullptr);
  // HolderOf finds the storage although the content's direct holder is the bag; for a bag outside
  // the storages it answers null.
  EXPECT_EQ(StorageItemManager::HolderOf(*stored->GetAt(0)), &storage);
  const size_t before = storage.GetItems().Size();
  stored->DeleteContents();
  EXPECT_EQ(storage.GetItems().Size(), before - 1);
  EXPECT_EQ(StorageItemManager::HolderOf(*twin), nullptr);
}

TEST_F(StorageItemsTest, RemovingABagDeletesItsContentsAndRemoveCountSpansEntries) {
  CSukimaImpl* satchel = bag(3);
  ASSERT_TRUE(satchel->Insert(goods()));
  storage.Store(satchel);
  storeGoods(2);
  storeGoods(1, SF::Blessed);
  // Bag, its content, one item for the stack of 2 and one for the blessed entry: a stack keeps a
  // single item, whatever its count.
  EXPECT_EQ(storage.GetItems().Size(), 4u);
  storage.RemoveItem(satchel);
  EXPECT_EQ(storage.GetItems().Size(), 2u);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{2, 1}));

  storage.RemoveItem(storage.GetEntries()[0].item);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{1, 1})) << "a stack only counts one fewer";
  // Takes from both entries, since category and type decide and the blessed flag is not looked at.
  storage.RemoveCount(kStoreOther, kGoods, 2);
  EXPECT_EQ(storage.GetEntryCount(), 0u);
  EXPECT_EQ(storage.GetItems().Size(), 0u);
  storage.RemoveCount(-1, kGoods, 5);
  storage.RemoveEntry(nullptr);
}

TEST_F(StorageItemsTest, MergingCapsEqualStacksCopiesTheRestAndEmptiesTheOther) {
  for (int i = 0; i < 600; ++i) storage.AddNew(kStoreOther, kGoods);
  for (int i = 0; i < 600; ++i) other.AddNew(kStoreOther, kGoods);
  other.AddNew(kStoreOther, kGoods + 1);
  // 600 + 600 = 1200 is cut to 999 here, whereas Store would open a further entry. The type that
  // storage lacks gets an entry of its own, and the other storage ends up empty.
  storage.MergeFrom(other);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{999, 1})) << "201 are lost";
  EXPECT_EQ(storage.GetEntries()[1].item->type_, kGoods + 1);
  EXPECT_EQ(other.GetEntryCount(), 0u);
  EXPECT_EQ(other.GetItems().Size(), 0u);
}

TEST_F(StorageItemsTest, AFullStorageDestroysStoredItemsAndRefusesNewEntries) {
  IItemImpl* model = goods();
  // Fills the storage with entries that differ from one another, so that none of them stack and
  // the entry limit is reached.
  orrin::test::FillStorageWithDistinct(storage, *model, StorageItemManager::kMaxEntries);
  ASSERT_EQ(storage.GetEntryCount(), StorageItemManager::kMaxEntries);
  ASSERT_TRUE(storage.IsFull());

  IItemImpl* unmatched = goods(kGoods + 1);
  const ItemMark refused(unmatched);
  // Store takes over the item even when it has no room, so after a null answer here the caller's
  // pointer is dead.
  EXPECT_EQ(storage.Store(unmatched), nullptr);
  EXPECT_FALSE(listed(refused)) << "the item is destroyed";
  EXPECT_EQ(storage.StoreCopy(goods(kGoods + 1)), nullptr);
  EXPECT_EQ(storage.AddNew(kStoreOther, kGoods + 1), nullptr);
  EXPECT_EQ(storage.GetEntryCount(), StorageItemManager::kMaxEntries);

  // An equal item still stacks.
  model->mimicParam_ = 1000;
  EXPECT_NE(storage.StoreCopy(model), nullptr);
  EXPECT_EQ(storage.GetEntries()[0].count, 2u);

  // Merging into a full storage loses what has no entry.
  other.AddNew(kStoreOther, kGoods + 2);
  storage.MergeFrom(other);
  EXPECT_EQ(storage.CountEntries(kStoreOther, kGoods + 2), 0);
}

TEST_F(StorageItemsTest, SortingOrdersByCategorySortOrderAndNameAndJoinsStacks) {
  storeGoods(2, 0, kGoods + 1);
  storeGoods(600);
  storeGoods(1, SF::Blessed);
  CSukimaImpl* b = bag(3);
  b->Rename("b");
  storage.Store(b);
  CSukimaImpl* a = bag(3);
  a->Rename("a");
  storage.Store(a);
  // The blessed entry becomes equal to the 600 stack, with a count of its own.
  StorageEntry& blessed = const_cast<StorageEntry&>(storage.GetEntries()[2]);
  blessed.item->flags_ = 0;
  blessed.count = 600;

  // Bags come before goods by category, a before b by name, and kGoods before kGoods + 1. The
  // equal stacks of 600 pool to 1200 and are dealt out again as 999 and 201.
  storage.SortAndStack();
  ASSERT_EQ(storage.GetEntryCount(), 5u);
  EXPECT_EQ(storage.GetEntries()[0].item, a);
  EXPECT_EQ(storage.GetEntries()[1].item, b);
  EXPECT_EQ(storage.GetEntries()[2].item->type_, kGoods);
  EXPECT_EQ(storage.GetEntries()[4].item->type_, kGoods + 1);
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{1, 1, 999, 201, 2}));

  // A comparison for sorting must be strict: one that puts an entry before itself makes std::sort
  // undefined.
  EXPECT_FALSE(CompareStorageEntry(storage.GetEntries()[2], storage.GetEntries()[2]));
}

TEST_F(StorageItemsTest, QueriesSeeEntriesByCategoryTypeAndMask) {
  storeGoods(3);
  storeGoods(2, 0, kGoods + 1);
  storage.Store(bag(3));
  // With category -1 the index runs over the whole list; with a category it counts only matching
  // entries, so index 1 in Other is the second goods entry and index 2 is past the end.
  EXPECT_EQ(storage.GetEntry(2, -1)->item->category_, kSukima);
  EXPECT_EQ(storage.GetEntry(1, kStoreOther)->item->type_, kGoods + 1);
  EXPECT_EQ(storage.GetEntry(2, kStoreOther), nullptr);
  EXPECT_EQ(storage.GetEntry(-1, -1), nullptr);
  EXPECT_EQ(storage.GetEntry(3, -1), nullptr);
  EXPECT_EQ(storage.CountEntries(-1, 0), 3);
  // Read as a signed 16-bit number, 0x8000 is negative and so means any type. Entries are counted
  // here, 2; the item count below is 3 + 2 = 5.
  EXPECT_EQ(storage.CountEntries(kStoreOther, 0x8000), 2);
  EXPECT_EQ(storage.CountItems(kStoreOther, -1), 5u) << "a negative 16-bit type is any type";
  // Here -1 matches no category, unlike in CountEntries, where it takes in all of them.
  EXPECT_EQ(storage.CountItems(-1, -1), 0u);
  std::vector<StorageEntry*> found;
  EXPECT_TRUE(storage.CollectEntries(found, 1u << kSukima));
  EXPECT_EQ(found.size(), 1u);
  EXPECT_FALSE(storage.CollectEntries(found, 1u << 3));
  IItemImpl* probe = goods();
  EXPECT_EQ(storage.FindEntry(probe), &storage.GetEntries()[0]);
  EXPECT_EQ(storage.FindEntry(nullptr), nullptr);
}

// ---- The save block ----

TEST_F(StorageItemsTest, AnEarlierBlockLoadsIntoTheSameEntriesAndSavesEqualBytes) {
  // Goods x3, a satchel holding goods, goods blessed x1200 (one entry above 999).
  IItemImpl* plain = goods();
  IItemImpl* blessed = goods();
  blessed->flags_ = SF::Blessed;
  // The satchel's own state: capacity 3, one content (id 2), no name.
  StoreBytes satchelRecord = {7, 12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 13, 0, 0, 0, 3, 1, 0, 0, 0, 2, 0, 0, 0, 0,
                         0, 0, 0};
  // The block holds the item records, whose position is their id, then pairs of id and count. Id 2
  // has no pair, because the satchel's state names it as its content.
  const StoreBytes earlier = StorageBlock({StoredItemRecord(*plain), satchelRecord, StoredItemRecord(*plain), StoredItemRecord(*blessed)},
                              {{0, 3}, {1, 1}, {3, 1200}});
  BinaryReader reader(earlier, 5);
  EXPECT_TRUE(storage.Load(reader));
  ASSERT_EQ(storage.GetEntryCount(), 3u);
  // A saved count above 999 is neither cut nor split while loading.
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{3, 1, 1200}));
  const CSukimaImpl* satchel = AsSukima(storage.GetEntries()[1].item);
  ASSERT_NE(satchel, nullptr);
  ASSERT_EQ(satchel->GetCount(), 1);
  EXPECT_EQ(satchel->GetAt(0)->location_, eItemLocation::StoredContainer);
  EXPECT_EQ(satchel->GetCapacity(), 3);
  // Equal bytes also mean that saving gives the items the same ids again, the satchel's reference
  // to id 2 included.
  EXPECT_EQ(save(storage), earlier);
}

TEST_F(StorageItemsTest, LoadSkipsBadEntriesStacksEqualOnesAndDeletesUnplacedItems) {
  IItemImpl* plain = goods();
  const StoreBytes block = StorageBlock({StoredItemRecord(*plain), StoredItemRecord(*plain), StoredItemRecord(*plain), StoredItemRecord(*plain)},
                            {{0, 500}, {9, 4}, {1, 0}, {1, 700}, {2, 2}});
  orrin::test::LogCapture log;
  BinaryReader reader(block, 5);
  EXPECT_FALSE(storage.Load(reader));
  // 500 + 700 fill the first entry to 999; the rest opens one; id 2 stacks onto it.
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{999, 203}));
  // Of the four items read, ids 0 and 1 carry the two entries; id 2 was merged into the second and
  // id 3 has no entry.
  EXPECT_EQ(storage.GetItems().Size(), 2u) << "items no entry names are deleted";
  EXPECT_EQ(log.count("Storage 0: entry 1 (item id 9, count 4) names no item"), 1);
  EXPECT_EQ(log.count("Storage 0: entry 2 (item id 1, count 0) names no item"), 1);

  // Cut short inside the entries: the entries read before stay.
  StoreBytes cut = StorageBlock({StoredItemRecord(*plain), StoredItemRecord(*plain)}, {{0, 3}, {1, 5}});
  // The last pair, {1, 5}, is no longer whole. Load answers false but keeps {0, 3}, and the result
  // replaces the 999 and 203 from before instead of adding to them.
  cut.resize(cut.size() - 6);
  BinaryReader shortReader(cut, 5);
  EXPECT_FALSE(storage.Load(shortReader));
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{3}));

  // Nothing at all: an empty storage.
  BinaryReader empty(StoreBytes{}, 5);
  // Empty input counts as a valid block, not as a damaged one, and saving afterwards writes eight
  // zero bytes: no items, no entries.
  EXPECT_TRUE(storage.Load(empty));
  EXPECT_EQ(storage.GetEntryCount(), 0u);
  EXPECT_EQ(save(storage), StoreBytes(8, 0));
}

TEST_F(StorageItemsTest, AHugeCountJoiningItsOwnEntrySaturatesInsteadOfWrappingToNone) {
  // Found by fuzzing: 5, then 2^32 - 5 of the same item; the first fills to
  // 999 and the rest joins the item's own entry.
  IItemImpl* plain = goods();
  // UINT32_MAX - 4 is 2^32 - 5. Filling 5 up to 999 uses 994 and leaves 4294966297; the item
  // already has its entry, so the rest comes back to it, and 999 + 4294966297 is exactly 2^32,
  // which would wrap to 0.
  const StoreBytes block = StorageBlock({StoredItemRecord(*plain)}, {{0, 5}, {0, UINT32_MAX - 4}});
  BinaryReader reader(block, 5);
  EXPECT_TRUE(storage.Load(reader));
  EXPECT_EQ(counts(storage), (std::vector<uint32_t>{UINT32_MAX}));
}

TEST_F(StorageItemsTest, LoadRepairsBagContentsAndRevealsNoMimic) {
  IItemImpl* plain = goods();
  IItemImpl* disguised = goods(kGoods + 1);
  disguised->SetMimicInfo(2, 1);
  // Bag 1 lists id 0 (which also has an entry) and id 2; bag 3 is in no entry.
  StoreBytes bagA = {7, 12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 17, 0, 0, 0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0,
                0, 0, 0, 0, 0};
  StoreBytes bagB = {7, 12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 13, 0, 0, 0, 3, 1, 0, 0, 0, 4, 0, 0, 0, 0,
                0, 0, 0};
  // Ids follow the record order: 0 plain, 1 bag A, 2 plain, 3 bag B, 4 disguised. The pairs decide
  // the order of the entries, so bag A comes first and id 0 second.
  const StoreBytes block = StorageBlock({StoredItemRecord(*plain), bagA, StoredItemRecord(*plain), bagB, StoredItemRecord(*disguised)}, {{1, 1}, {0, 2}, {4, 1}});
  BinaryReader reader(block, 5);
  // Repairs are not failures: the answer is still true, unlike for pairs that name no item.
  EXPECT_TRUE(storage.Load(reader));
  ASSERT_EQ(storage.GetEntryCount(), 3u);
  const CSukimaImpl* bag = AsSukima(storage.GetEntries()[0].item);
  ASSERT_NE(bag, nullptr);
  ASSERT_EQ(bag->GetCount(), 1) << "the content with an entry of its own left the bag";
  EXPECT_EQ(bag->GetAt(0)->location_, eItemLocation::StoredContainer);
  IItemImpl* own = storage.GetEntries()[1].item;
  EXPECT_EQ(own->location_, eItemLocation::Storage);
  EXPECT_EQ(own->holder_, &storage);
  EXPECT_FALSE(storage.GetEntries()[2].item->IsDisguised()) << "a stored mimic loses its disguise";
  // Bag B and its content were placed nowhere.
  EXPECT_EQ(storage.GetItems().Size(), 4u);
}

// ---- The six storages in the game data record ----

class StorageGameDataTest : public StorageItemsTest {
 protected:
  // On top of the two local storages this sets up the shared ones reached through GetAt, and makes
  // data the game that ItemServices hands out.
  void SetUp() override {
    StorageItemsTest::SetUp();
    CreateStorageItemManagers();
    ItemServices::getInstance().gameData = &data;
  }
  void TearDown() override {
    ItemServices::getInstance().gameData = nullptr;
    DestroyStorageItemManagers();
    StorageItemsTest::TearDown();
  }
  StoreBytes write() const {
    BinaryWriter writer;
    data.Write(writer);
    return writer.Take();
  }
  void read(const StoreBytes& bytes) {
    BinaryReader reader(bytes, 5);
    data.Read(reader);
  }
  // Dereferences unchecked, so it may be used only with 0 to 5 and while the storages exist.
  static StorageItemManager& at(int index) { return *StorageItemManager::GetAt(index); }

  PlayRecord play;
  GameData data{play, [] { return 7u; }};
};

TEST_F(StorageGameDataTest, TheRecordSavesEveryStorageAndLoadsTheSameEntriesBack) {
  EXPECT_EQ(StorageItemManager::GetAt(6), nullptr);
  EXPECT_EQ(StorageItemManager::GetAt(-1), nullptr);
  data.Reset();
  data.SetStory(3);
  ASSERT_EQ(StorageItemManager::GetCurrent(), &at(3));
  for (int i = 0; i < 4; ++i) StorageItemManager::GetCurrent()->Store(goods());
  CSukimaImpl* satchel = bag(3);
  ASSERT_TRUE(satchel->Insert(goods(kGoods + 1)));
  at(0).Store(satchel);
  const StoreBytes saved = write();
  // Storage 3's block closes the record, before the second seed.
  const StoreBytes block3 = save(at(3));
  EXPECT_TRUE(std::search(saved.begin(), saved.end(), block3.begin(), block3.end()) != saved.end());

  data.Reset();
  EXPECT_EQ(at(3).GetEntryCount(), 0u) << "a new game empties the storages";
  EXPECT_EQ(at(0).GetItems().Size(), 0u);
  read(saved);
  EXPECT_EQ(counts(at(3)), (std::vector<uint32_t>{4}));
  ASSERT_EQ(at(0).GetEntryCount(), 1u);
  const CSukimaImpl* back = AsSukima(at(0).GetEntries()[0].item);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetCount(), 1);
  // The storages write what they read (the record itself adds the main
  // character's variant on its first read, so it is compared from there).
  EXPECT_EQ(save(at(3)), block3);
  const StoreBytes again = write();
  data.Reset();
  read(again);
  EXPECT_EQ(write(), again);
}

TEST_F(StorageGameDataTest, ADamagedStorageKeepsItsEarlierEntriesAndTheOthersStillLoad) {
  data.Reset();
  const StoreBytes fresh = write();
  // The record ends with the blob list of storages 1..5 (five empty blocks) and a seed.
  constexpr size_t kStorageTail = 4 + 5 * 12 + 4;
  IItemImpl* plain = goods();
  std::vector<StoreBytes> blocks(5, GameData::EmptyItemStorage());
  // Index 0 here is storage 1, because storage 0 is not part of this list. The pair naming id 7 is
  // skipped, and 2 + 999 = 1001 becomes 999 and 2.
  blocks[0] = StorageBlock({StoredItemRecord(*plain), StoredItemRecord(*plain)}, {{0, 2}, {7, 1}, {1, 999}});
  blocks[1] = StorageBlock({StoredItemRecord(*plain)}, {{0, 5}});
  BinaryWriter tail;
  tail.WriteBlobArray(blocks);
  tail.WriteU32(7);
  StoreBytes record(fresh.begin(), fresh.end() - kStorageTail);
  record.insert(record.end(), tail.Data().begin(), tail.Data().end());

  orrin::test::LogCapture log;
  read(record);
  EXPECT_EQ(counts(at(1)), (std::vector<uint32_t>{999, 2}));
  EXPECT_EQ(log.count("Storage 1: entry 1 (item id 7, count 1) names no item"), 1);
  EXPECT_EQ(counts(at(2)), (std::vector<uint32_t>{5}));
}

// A record read while the storages do not exist cannot place its stored
// items: one warning says how many storages held any; empty blocks say nothing.
TEST_F(StorageGameDataTest, ARecordReadWithoutTheStoragesSaysOnceWhatItLeavesUnread) {
  data.Reset();
  const StoreBytes empty = write();
  at(0).Store(goods());
  at(2).Store(goods());
  at(5).Store(goods(kGoods + 1));
  const StoreBytes stored = write();
  DestroyStorageItemManagers();

  struct Case {
    const char* name;
    const StoreBytes& record;
    int warnings;
  };
  for (const Case& c : {Case{"empty storages", empty, 0}, Case{"three storages holding items", stored, 1}}) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    read(c.record);
    EXPECT_EQ(log.count("Game data: the item storages do not exist"), c.warnings) << log.text();
    EXPECT_EQ(log.count("the stored items of 3 storages are not read"), c.warnings) << log.text();
  }
  // TearDown destroys the storages, so they are put back as SetUp left them.
  CreateStorageItemManagers();
}

TEST_F(StorageGameDataTest, ARescuedDeletionLeavesACopyInTheCurrentStorage) {
  RouteDesc route;
  // The function refers to the local route, so it must be removed from the services before the
  // test returns.
  ItemServices::getInstance().currentRoute = [&route]() -> const RouteDesc* { return &route; };
  // The sink joins the two sides: deleting a marked item with rescue allowed passes it to
  // StoreRescuedCopy, which stores a copy, while the item itself is still deleted.
  manager->SetRescueSink(&StoreRescuedCopy);
  data.SetStory(2);
  IItemImpl* marked = goods();
  marked->flags_ = SF::Rescue;
  const ItemMark deleted(marked);
  manager->DeleteItem(marked, true);
  EXPECT_FALSE(listed(deleted));
  ASSERT_EQ(at(2).GetEntryCount(), 1u);
  EXPECT_EQ(at(2).GetEntries()[0].item->type_, kGoods);
  EXPECT_EQ(at(2).GetEntries()[0].item->location_, eItemLocation::Storage);

  // Without the mark, or without rescue, nothing is kept.
  manager->DeleteItem(goods(kGoods + 1), true);
  IItemImpl* unasked = goods(kGoods + 1);
  unasked->flags_ = SF::Rescue;
  manager->DeleteItem(unasked, false);
  EXPECT_EQ(at(2).GetEntryCount(), 1u);
  ItemServices::getInstance().currentRoute = nullptr;
}

TEST_F(StorageGameDataTest, ItemsSentHomeGoToTheCurrentStorageOrAreDroppedWithoutOne) {
  data.SetStory(3);
  IItemImpl* sent = goods();
  // Unlike a rescue, this moves the very item, so the pointer stays valid and only its owner
  // changes.
  StoreInCurrentStorage(sent);
  ASSERT_EQ(at(3).GetEntryCount(), 1u);
  EXPECT_EQ(at(3).GetEntries()[0].item, sent) << "the item itself moves";
  EXPECT_FALSE(listed(sent));

  DestroyStorageItemManagers();
  IItemImpl* lost = goods();
  const ItemMark lostMark(lost);
  orrin::test::LogCapture log;
  // Without storages the run's item manager still exists and the item is deleted from it; the log
  // is the only trace left.
  StoreInCurrentStorage(lost);
  EXPECT_FALSE(listed(lostMark));
  EXPECT_EQ(log.count("There is no item storage; the item"), 1);
  CreateStorageItemManagers();
}

// With neither a storage nor a run item manager the item stays as it was, and
// the lost hand-over is said.
TEST(StorageHandOverTest, WithoutStorageOrRunManagerTheItemIsLeftAndTheLossLogged) {
  DestroyStorageItemManagers();
  DestroyDungeonItemManager();
  // The item lives on the stack, so the function must neither delete nor keep it.
  IItemImpl loose;
  loose.category_ = static_cast<int8_t>(eItemCategory::Other);
  loose.type_ = 1;
  orrin::test::LogCapture log;
  StoreInCurrentStorage(&loose);
  EXPECT_EQ(log.count("There is neither an item storage nor a run item manager; the item 9/1"), 1);
  EXPECT_EQ(loose.location_, IItemImpl{}.location_);
}

}  // namespace
