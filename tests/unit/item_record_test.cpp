// The item record: its bytes, reading damaged records, and the item list's
// ids and purge of unplaced items.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "support/item_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using orrin::test::TargetOrb;
namespace F = ItemStateFlags;

// An Other item with a state of its own: a u32 amount.
class CountedGoods : public IItemImpl {
 public:
  void Save(BinaryWriter& writer) const override { writer.WriteU32(amount); }
  void Load(BinaryReader& reader) override { amount = reader.ReadU32(); }
  uint32_t amount = 0;
};

Bytes recordOf(const IItemImpl& item) {
  BinaryWriter writer;
  WriteItemImpl(writer, item);
  return writer.Data();
}

std::unique_ptr<IItemImpl> readRecord(const Bytes& bytes) {
  BinaryReader reader(bytes, 0);
  return ReadItemImpl(reader);
}

class ItemRecordTest : public orrin::test::ItemTest {
 protected:
  static std::unique_ptr<IItemImpl> other(int type) { return CreateInitializedItem(9, type); }
};

TEST_F(ItemRecordTest, GoldenBytesOfAPlainItemAnItemWithOrbsAndOneWithState) {
  auto plain = other(40);
  // Rescue is 0x0100 and Cursed 0x0002; the flag word 0x0102 is stored low byte first as 02 01. An
  // undisguised item has FF in the four mimic bytes.
  plain->flags_ = F::Cursed | F::Rescue;
  EXPECT_EQ(recordOf(*plain), (Bytes{9, 40, 0, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));

  auto withOrbs = other(0);
  // Kind and parameter share one four-byte word, the kind in the lower half: 2 and 0x0103 give 02
  // 00 03 01.
  withOrbs->SetMimicInfo(2, 0x0103);
  withOrbs->AppendOrb(CreateOrbData(12));
  auto disabled = CreateOrbData(136);
  disabled->SetFlags(OrbData::kDisabled);
  withOrbs->AppendOrb(std::move(disabled));
  // An orb is a length-prefixed blob of its own, and the length depends on the type: type 12 has 8
  // bytes because a rate follows its type and flags, type 136 only 4.
  EXPECT_EQ(recordOf(*withOrbs), (Bytes{9, 0, 0, 0, 0, 2, 0, 0x03, 0x01,     // identity, flags, mimic word
                                        2, 0, 0, 0,                            // two orbs
                                        8, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0,   // type 12, rate 0
                                        4, 0, 0, 0, 136, 0, 1, 0,              // type 136, disabled
                                        0, 0, 0, 0}));                         // no state

  CountedGoods goods;
  ASSERT_TRUE(goods.Init(9, 95));
  goods.amount = 0x01020304;
  EXPECT_EQ(recordOf(goods), (Bytes{9, 95, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 4, 0, 0, 0, 4, 3, 2, 1}));
}

TEST_F(ItemRecordTest, RecordsReadBackTheSameItem) {
  auto item = other(17);
  item->flags_ = F::Blessed | F::Kept;
  item->AppendOrb(CreateOrbData(3));
  const auto back = readRecord(recordOf(*item));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsSameItem(*item));

  BinaryWriter writer;
  WriteItemBase(*item, writer);
  // ReadItemBase fills an item that already exists instead of making one, so it is first
  // initialised with the same category and type.
  IItemImpl base;
  ASSERT_TRUE(base.Init(9, 17));
  BinaryReader reader(writer.Data(), 0);
  ReadItemBase(base, reader);
  EXPECT_TRUE(base.IsSameItem(*item));
}

TEST_F(ItemRecordTest, DamagedRecordsGiveNoItemOrAPlainOne) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool item;
  };
  // Reading past the end yields zeros, so even no bytes at all describe an item, category 0 and
  // type 0. Refusal comes from an identity that cannot be made, not from a short record.
  for (const Case& c : {Case{"empty: a (Weapon, 0) of zeros", {}, true},
                        Case{"category past the table", {15, 0, 0}, false},
                        Case{"type past the category", {3, 64, 0}, false},
                        Case{"a newspaper is never made", {13, 0, 0}, false},
                        Case{"a trap type past 0..30", {11, 31, 0}, false},
                        Case{"a card type past 0..69", {5, 70, 0}, false},
                        Case{"a card, its rest cut off", {5, 69, 0}, true},
                        Case{"a drug, its rest cut off", {4, 1, 0}, true}}) {
    EXPECT_EQ(readRecord(c.bytes) != nullptr, c.item) << c.what;
  }

  // Cut after the type word: flags 0 and mimic word 0, a disguise of kind 0.
  const auto cut = readRecord({9, 33, 0});
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->type_, 33);
  EXPECT_EQ(cut->flags_, 0);
  EXPECT_EQ(cut->mimicKind_, 0);
  EXPECT_EQ(cut->mimicParam_, 0);
  // Kind 0 counts as a disguise; an undisguised record holds FF bytes in that word. Lost bytes
  // therefore do not read as undisguised.
  EXPECT_TRUE(cut->IsDisguised());

  // Validation drops identification bits of kinds identified by type, and
  // orbs whose records do not read.
  Bytes goods = {9, 13, 0, F::Unidentified | F::Blessed, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 1, 0, 0, 0, 7,
                4, 0, 0, 0, 137, 0, 0, 0};
  // The first of the two orbs is a one-byte blob holding 7, the second four bytes for type 137.
  // Neither yields an orb, yet the item itself is kept. The state length is absent as well and
  // reads as 0.
  const auto validated = readRecord(goods);
  ASSERT_NE(validated, nullptr);
  EXPECT_EQ(validated->flags_, F::Blessed);
  EXPECT_TRUE(validated->GetOrbs().empty());
}

TEST_F(ItemRecordTest, LoadKeepsSavedPositionsAsIdsAcrossUnreadableRecords) {
  ItemList list;
  list.Append(other(4));
  list.Append(other(5));
  list.Append(other(6));
  BinaryWriter writer;
  list.Save(writer);
  EXPECT_EQ(list.At(2)->id_, 2);

  // Turn the second record into a newspaper, which no kind makes.
  Bytes bytes = writer.Data();
  // Offset of the second record: 4 bytes of list count, then the first item's 4-byte length and
  // 17-byte record, then the second's own length, 4 + 21 + 4 = 29. The 17 holds only for items
  // with neither orbs nor state.
  const size_t secondRecord = 4 + (4 + 17) + 4;
  ASSERT_EQ(bytes[secondRecord], 9);
  bytes[secondRecord] = 13;
  bytes[secondRecord + 1] = 0;
  ItemList loaded;
  BinaryReader reader(bytes, 0);
  loaded.Load(reader);
  ASSERT_EQ(loaded.Size(), 2u);
  EXPECT_EQ(loaded.At(0)->id_, 0);
  // Ids are not renumbered after the gap: the survivor at index 1 keeps id 2, so references saved
  // by id still find their item.
  EXPECT_EQ(loaded.At(1)->id_, 2);
  EXPECT_EQ(loaded.FindById(2)->type_, 6);
  EXPECT_EQ(loaded.FindById(1), nullptr);
  EXPECT_EQ(loaded.FindById(-1), nullptr);
}

TEST_F(ItemRecordTest, CountsAndCategoryMasks) {
  ItemList list;
  list.Append(CreateInitializedItem(9, 13));
  list.Append(CreateInitializedItem(9, 14));
  list.Append(CreateInitializedItem(9, 14));
  // Category -1 counts everything and ignores the type, here 5, which no item has; type -1 counts
  // the whole category.
  EXPECT_EQ(list.CountItems(-1, 5), 3);
  EXPECT_EQ(list.CountItems(9, -1), 3);
  EXPECT_EQ(list.CountItems(9, 14), 2);
  EXPECT_EQ(list.CountItems(4, -1), 0);
  // Starts with a null entry, so a size of 3 shows that collecting replaces the old contents.
  std::vector<IItemImpl*> out{nullptr};
  EXPECT_TRUE(list.CollectByCategoryMask(out, 1u << 9));
  EXPECT_EQ(out.size(), 3u);
  EXPECT_FALSE(list.CollectByCategoryMask(out, 1u << 4));
  EXPECT_TRUE(out.empty());
}

// A container that lists its contents and, as the container kinds do,
// deletes whatever it still lists through the item manager when destroyed.
class Box : public IItemImpl {
 public:
  explicit Box(ItemList& list) : list_(list) {}
  ~Box() override {
    while (!contents.empty()) {
      // The item leaves contents before it is deleted, so a ReleaseContent call during the
      // deletion finds nothing to erase, and back() is read anew each round because contents may
      // have changed.
      IItemImpl* item = contents.back();
      contents.pop_back();
      list_.Delete(item);
    }
  }
  void ReleaseContent(IItemImpl* content) override { std::erase(contents, content); }
  void Put(IItemImpl* item) {
    contents.push_back(item);
    item->SetContainerHolder(this);
  }
  std::vector<IItemImpl*> contents;

 private:
  ItemList& list_;
};

TEST_F(ItemRecordTest, DeleteUnplacedDeletesNestedContentsOnceAndKeepsPlacedOnes) {
  ItemList list;
  auto addBox = [&](eItemLocation location) {
    auto box = std::make_unique<Box>(list);
    EXPECT_TRUE(box->Init(7, 12));
    box->location_ = location;
    return static_cast<Box*>(list.Append(std::move(box)));
  };
  auto addItem = [&](int type) { return list.Append(CreateInitializedItem(9, type)); };

  // outer (unplaced) > middle > inner > leaf; a lone loose item; a placed
  // box with its content; an item set aside.
  Box* outer = addBox(eItemLocation::None);
  Box* middle = addBox(eItemLocation::None);
  Box* inner = addBox(eItemLocation::None);
  IItemImpl* leaf = addItem(1);
  outer->Put(middle);
  middle->Put(inner);
  inner->Put(leaf);
  addItem(2);
  Box* kept = addBox(eItemLocation::Storage);
  IItemImpl* keptContent = addItem(3);
  kept->Put(keptContent);
  IItemImpl* setAside = addItem(4);
  // Held with a null holder still counts as placed: the location decides, not the holder.
  setAside->SetHolder(eItemLocation::Held, nullptr);
  IItemImpl* outOfRange = addItem(5);
  // 7 is a location that does not count as placed, so the item goes with the loose ones.
  outOfRange->location_ = static_cast<eItemLocation>(7);

  // Nine items go in and three stay. Deleting outer takes along, through the Box destructors,
  // whatever it still contains, so the walk must cope with list members vanishing under it and
  // must not delete them a second time.
  list.DeleteUnplaced();  // a double delete or a stale read shows under the sanitizers
  ASSERT_EQ(list.Size(), 3u);
  EXPECT_EQ(list.At(0), kept);
  EXPECT_EQ(list.At(1), keptContent);
  EXPECT_EQ(list.At(2), setAside);
  EXPECT_EQ(kept->contents, std::vector<IItemImpl*>{keptContent});
  EXPECT_EQ(keptContent->holder_, kept);
}

TEST_F(ItemRecordTest, DeleteUnplacedSurvivesAContainerChainThatLoops) {
  ItemList list;
  auto a = std::make_unique<Box>(list);
  auto b = std::make_unique<Box>(list);
  ASSERT_TRUE(a->Init(7, 12));
  ASSERT_TRUE(b->Init(7, 12));
  // Taken before the unique pointers are moved into the list, since a and b are null afterwards.
  Box* pa = a.get();
  Box* pb = b.get();
  list.Append(std::move(a));
  list.Append(std::move(b));
  pa->Put(pb);
  pb->Put(pa);  // damaged: each holds the other
  list.DeleteUnplaced();
  EXPECT_EQ(list.Size(), 2u) << "a loop has no unplaced outermost container";
}

}  // namespace
