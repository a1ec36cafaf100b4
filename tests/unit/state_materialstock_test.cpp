// The material stock: capped adds, removes, merges that lose the excess, the
// dictionary mark of a new type, sorting, its record bytes (golden, short and
// bad blobs) and the material item's prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/item/itemdatabasestore.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/state/playrecord.h"
#include "support/item_fixture.h"
#include "support/log_capture.h"
#include "support/storage_blocks.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kMaterial = static_cast<int>(eItemCategory::Material);

// The item description store is one object shared by the whole process. This fixture swaps it for
// an empty one during each test, so a test sees only the descriptions it supplies itself.
class MaterialStockTest : public orrin::test::ItemTest {
 protected:
  // Material descriptions of the test's own, whatever the process loaded.
  void SetUp() override {
    ItemTest::SetUp();
    // The exchange moves the current store into kept_ and leaves a default one in its place. It
    // runs after the base set-up, and TearDown undoes the two in the opposite order.
    kept_ = std::exchange(ItemDatabaseStore::getInstance(), ItemDatabaseStore{});
  }
  void TearDown() override {
    ItemDatabaseStore::getInstance() = std::move(kept_);
    ItemTest::TearDown();
  }
  // The position in the vector is the material type it describes, so descs[4] belongs to type 4.
  // The whole list is replaced, not extended.
  static void useMaterials(std::vector<MaterialDesc> descs) {
    ItemDatabaseStore::getInstance().materials = std::move(descs);
  }
  // Loads into a new stock, so the result holds nothing but what the bytes give, under the default
  // maximum of 99.
  static MaterialStock loaded(const Bytes& bytes) {
    BinaryReader reader(bytes, 5);
    MaterialStock stock;
    stock.Load(reader);
    return stock;
  }

  ItemDatabaseStore kept_;
};

// One call and what it should leave behind. The result is the amount really added or removed,
// which may be less than the count asked for.
struct Step {
  enum Op { Add, Remove } op;
  uint32_t type;
  uint32_t count;
  uint32_t result;
  uint16_t countAfter;
};

// GetCount gives 0 for an absent type and would also for an entry emptied to 0, so entriesAfter is
// needed to tell that the entry itself is gone.
struct StepCase {
  const char* name;
  std::vector<Step> steps;
  int entriesAfter;
};

// In the first case 10 are held and 95 more would make 105. The count stops at 99 and Add returns
// 99 - 10 = 89. Removing 50 from the 7 that are left likewise returns 7 and erases the entry.
// Refused calls return 0 and change nothing.
TEST_F(MaterialStockTest, AddCapsAndRemoveErasesAnEmptiedEntry) {
  const StepCase cases[] = {
      {"add, then capped at 99, then full",
       {{Step::Add, 5, 10, 10, 10}, {Step::Add, 5, 95, 89, 99}, {Step::Add, 5, 1, 0, 99}},
       1},
      {"a first add above the maximum", {{Step::Add, 5, 150, 99, 99}}, 1},
      {"type out of range", {{Step::Add, 163, 1, 0, 0}}, 0},
      {"zero count", {{Step::Add, 5, 0, 0, 0}}, 0},
      {"remove part, then more than is left",
       {{Step::Add, 5, 10, 10, 10}, {Step::Remove, 5, 3, 3, 7}, {Step::Remove, 5, 50, 7, 0}},
       0},
      {"remove exactly the count", {{Step::Add, 5, 4, 4, 4}, {Step::Remove, 5, 4, 4, 0}}, 0},
      {"remove an absent type, out of range, zero",
       {{Step::Add, 5, 4, 4, 4}, {Step::Remove, 6, 1, 0, 0}, {Step::Remove, 200, 1, 0, 0},
        {Step::Remove, 5, 0, 0, 4}},
       1},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty stock, while the steps within a case build on one another.
    MaterialStock stock;
    for (const Step& step : c.steps) {
      const uint32_t result = step.op == Step::Add ? stock.Add(step.type, step.count)
                                                   : stock.Remove(step.type, step.count);
      EXPECT_EQ(result, step.result) << "type " << step.type << " count " << step.count;
      EXPECT_EQ(stock.GetCount(step.type), step.countAfter);
    }
    EXPECT_EQ(static_cast<int>(stock.Entries().size()), c.entriesAfter);
  }
}

TEST_F(MaterialStockTest, LookupsAndEntryRemovalKeepTheOrder) {
  MaterialStock stock;
  stock.Add(9, 1);
  stock.Add(2, 2);
  stock.Add(7, 3);
  // Entries stand in the order in which their types were first added, here 9, 2, 7, and not by
  // type number. A type that is absent or out of range has index -1 and count 0.
  EXPECT_EQ(stock.IndexOf(7), 2);
  EXPECT_EQ(stock.IndexOf(200), -1);
  EXPECT_EQ(stock.IndexOf(4), -1);
  EXPECT_EQ(stock.GetCount(4), 0);
  EXPECT_EQ(stock.GetCount(200), 0);

  stock.RemoveAt(5);
  stock.RemoveAt(-1);
  stock.RemoveType(4);
  EXPECT_EQ(stock.Entries().size(), 3u) << "out of range or absent removes nothing";
  // Dropping index 0 takes out type 9 and moves type 2 from index 1 to 0. An index kept from
  // before a removal may therefore name another entry.
  stock.RemoveAt(0);
  EXPECT_EQ(stock.IndexOf(2), 0) << "later entries move up";
  stock.RemoveType(7);
  ASSERT_EQ(stock.Entries().size(), 1u);
  EXPECT_EQ(stock.Entries()[0].type, 2);
  // Each entry carries an item of its own material, and it has to stay with its type when entries
  // move up.
  ASSERT_NE(stock.Entries()[0].item, nullptr);
  EXPECT_EQ(stock.Entries()[0].item->category_, kMaterial);
  EXPECT_EQ(stock.Entries()[0].item->type_, 2);

  stock.SetMaxCount(999);
  stock.Clear();
  EXPECT_TRUE(stock.Empty());
  EXPECT_EQ(stock.MaxCount(), 999u) << "Clear keeps the maximum";
}

TEST_F(MaterialStockTest, MergeLosesTheExcessOfJoinedAndNewTypes) {
  MaterialStock target;
  target.Add(5, 30);
  MaterialStock source;
  // The source must be able to hold 500 of a type. Under the default maximum its own Add would
  // already have cut that to 99, and the merge would have no excess to lose.
  source.SetMaxCount(999);
  source.Add(5, 80);
  source.Add(8, 500);
  // Type 5 would reach 30 + 80 = 110 and is held to 99, so 11 are lost; of the 500 of type 8, 401
  // are lost. The target's maximum decides, not the source's, and the source ends up empty
  // although not everything was taken over.
  target.MergeFrom(source);
  EXPECT_EQ(target.GetCount(5), 99) << "the rest is lost";
  EXPECT_EQ(target.GetCount(8), 99) << "a new type is held to the maximum too";
  EXPECT_EQ(target.IndexOf(8), 1);
  EXPECT_TRUE(source.Empty());
}

TEST_F(MaterialStockTest, AssignCopiesTypesAndCountsWithItemsOfItsOwn) {
  MaterialStock source;
  source.Add(3, 4);
  source.Add(1, 6);
  MaterialStock copy;
  // Something the source does not hold, to show that Assign replaces the contents and does not
  // merge into them.
  copy.Add(9, 9);
  copy.Assign(source);
  ASSERT_EQ(copy.Entries().size(), 2u);
  EXPECT_EQ(copy.IndexOf(9), -1);
  EXPECT_EQ(copy.Entries()[0].type, 3);
  EXPECT_EQ(copy.Entries()[1].count, 6);
  // The two stocks must not share item objects, so that changing or destroying one stock leaves
  // the other's items alone.
  EXPECT_NE(copy.Entries()[0].item.get(), source.Entries()[0].item.get());
  EXPECT_EQ(source.Entries().size(), 2u);
}

TEST_F(MaterialStockTest, SortIsStableByTheDescriptionOrder) {
  // One description for each type, so each type added below finds an entry at its own index.
  std::vector<MaterialDesc> descs(MaterialStock::kTypeCount);
  descs[1].order = 30;
  descs[2].order = 10;
  descs[3].order = 30;
  descs[4].order = 20;
  useMaterials(descs);
  MaterialStock stock;
  // Types 3 and 1 both have order 30 and are added in that order. A stable sort keeps 3 ahead of
  // 1, where a tie broken by type number would give 1 first. Types 2 (order 10) and 4 (order 20)
  // move to the front.
  for (uint32_t type : {3u, 1u, 2u, 4u}) stock.Add(type, 1);
  stock.Sort();
  std::vector<uint16_t> order;
  for (const auto& entry : stock.Entries()) order.push_back(entry.type);
  EXPECT_EQ(order, (std::vector<uint16_t>{2, 4, 3, 1}));
}

TEST_F(MaterialStockTest, ANewTypeIsMarkedObtainedUnlessTheDungeonForbidsIt) {
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  // The stock holds no reference to the game data and finds it through the services, so this has
  // to be set before the first Add.
  ItemServices::getInstance().gameData = &game;
  MaterialStock stock;
  stock.Add(12, 1);
  EXPECT_TRUE(game.TestItemFlag(kMaterial, 12));

  RouteDesc route;
  route.invalidItemObtaining = true;
  ItemServices::getInstance().currentRoute = [&route] { return &route; };
  // A type not used before is needed here, since 12 already carries the mark and could not show
  // that it is withheld.
  stock.Add(13, 1);
  EXPECT_FALSE(game.TestItemFlag(kMaterial, 13));
  EXPECT_EQ(stock.GetCount(13), 1) << "the material is still counted";
}

TEST_F(MaterialStockTest, SavesOneFourByteBlobPerEntry) {
  MaterialStock stock;
  stock.Add(5, 7);
  stock.Add(12, 1);
  // The list starts with its number of blobs. Each blob is its length in 4 bytes, then type and
  // count in 2 bytes each, with the low byte first.
  const Bytes golden = {2, 0, 0, 0,                            // two blobs
                        4, 0, 0, 0, 0x05, 0x00, 0x07, 0x00,    // {5, 7}
                        4, 0, 0, 0, 0x0C, 0x00, 0x01, 0x00};   // {12, 1}
  EXPECT_EQ(stock.SaveBytes(), golden);
  // The golden bytes are also loaded and saved again, so reading and writing are both held to the
  // same layout.
  EXPECT_EQ(loaded(golden).SaveBytes(), golden);
  EXPECT_EQ(MaterialStock{}.SaveBytes(), (Bytes{0, 0, 0, 0}));
}

// Loading mends what it can and does not give up on the list. A field whose bytes are not all
// there reads 0, a bad type costs only its own entry, and counts are limited to 99: 0xE8 0x03 is
// 1000 and becomes 99.
TEST_F(MaterialStockTest, LoadKeepsOneEntryATypeWithinTheMaximumAndSkipsBadTypes) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<std::pair<uint16_t, uint16_t>> entries;
  };
  // With a count of 9 and one blob present, the eight missing ones each read as type 0 with count
  // 0 and join into the single entry {0, 0}. The blob cut short announces 4 bytes but has one, and
  // its 7 is not taken as a type.
  const Case cases[] = {
      {"a 2-byte blob reads count 0", {1, 0, 0, 0, 2, 0, 0, 0, 5, 0}, {{5, 0}}},
      {"a 3-byte blob reads count 0", {1, 0, 0, 0, 3, 0, 0, 0, 5, 0, 9}, {{5, 0}}},
      {"an empty blob reads type 0", {1, 0, 0, 0, 0, 0, 0, 0}, {{0, 0}}},
      {"type 170 is skipped, the next kept",
       {2, 0, 0, 0, 4, 0, 0, 0, 170, 0, 1, 0, 4, 0, 0, 0, 6, 0, 2, 0},
       {{6, 2}}},
      {"a count above the maximum is held to it", {1, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0xE8, 0x03}, {{5, 99}}},
      {"a repeated type joins its entry", {2, 0, 0, 0, 4, 0, 0, 0, 5, 0, 7, 0, 4, 0, 0, 0, 5, 0, 1, 0}, {{5, 8}}},
      {"a repeated type joins up to the maximum",
       {3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0xE8, 0x03, 4, 0, 0, 0, 6, 0, 2, 0, 4, 0, 0, 0, 5, 0, 1, 0},
       {{5, 99}, {6, 2}}},
      {"a count beyond the data: the missing blobs read empty", {9, 0, 0, 0, 4, 0, 0, 0, 5, 0, 1, 0}, {{5, 1}, {0, 0}}},
      {"no bytes at all", {}, {}},
      {"a blob cut short", {1, 0, 0, 0, 4, 0, 0, 0, 7}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaterialStock stock = loaded(c.bytes);
    std::vector<std::pair<uint16_t, uint16_t>> entries;
    for (const auto& entry : stock.Entries()) {
      entries.emplace_back(entry.type, entry.count);
      // Even an entry mended to a count of 0 has its item, so code that walks the entries finds
      // one there in each of these cases.
      EXPECT_NE(entry.item, nullptr);
    }
    EXPECT_EQ(entries, c.entries);
  }
}

TEST_F(MaterialStockTest, ABadEntryInOneStoryStockIsLoggedWithItsStockAndTheOthersLoad) {
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  game.materialStocks[1].Add(5, 3);
  game.materialStocks[2].Add(6, 2);
  game.materialStocks[2].Add(7, 1);
  BinaryWriter writer;
  game.Write(writer);
  Bytes record = writer.Take();
  // Stock 2's blob list: two 4-byte blobs {6, 2} and {7, 1}; material 7 becomes 170.
  const Bytes stock2 = {2, 0, 0, 0, 4, 0, 0, 0, 6, 0, 2, 0, 4, 0, 0, 0, 7, 0, 1, 0};
  // Finding the list by its content keeps the test independent of whatever the record holds in
  // front of it. The check that follows has to come before the write, as the end iterator must not
  // be written through.
  const auto at = std::search(record.begin(), record.end(), stock2.begin(), stock2.end());
  ASSERT_NE(at, record.end());
  // The list's count (4), the first blob with its length (4 + 4) and the second length (4) come to
  // 16, the low byte of the second type. 170 fits in one byte, so the high byte stays 0.
  at[16] = 170;

  PlayRecord readPlay;
  GameData read(readPlay, [] { return 1u; });
  orrin::test::LogCapture log;
  BinaryReader reader(record, 5);
  read.Read(reader);
  // Both numbers in the message count from 0: stock 2 is materialStocks[2], and entry 1 is the
  // second blob.
  EXPECT_EQ(log.count("Material stock 2: entry 1 names material 170; it is skipped"), 1);
  EXPECT_EQ(read.materialStocks[2].GetCount(6), 2);
  EXPECT_EQ(read.materialStocks[2].Entries().size(), 1u);
  EXPECT_EQ(read.materialStocks[1].GetCount(5), 3);
}

TEST_F(MaterialStockTest, LoadAddsToWhatTheStockHolds) {
  MaterialStock stock;
  stock.Add(5, 3);
  stock.Add(6, 1);
  BinaryReader reader(orrin::test::MaterialStockBlock({{5, 2}, {8, 4}}), 5);
  // Load does not clear the stock first. Type 5 becomes 3 + 2 = 5 in its old place, 6 is untouched
  // and 8 goes to the end, so a caller who wants only the loaded contents must empty the stock
  // beforehand.
  stock.Load(reader);
  std::vector<std::pair<uint16_t, uint16_t>> entries;
  for (const auto& entry : stock.Entries()) entries.emplace_back(entry.type, entry.count);
  EXPECT_EQ(entries, (std::vector<std::pair<uint16_t, uint16_t>>{{5, 5}, {6, 1}, {8, 4}}));
}

// A story stock (999 a type) read from a record with a repeated material and
// an oversized count: one warning naming the stock, the entries mended; a
// well-formed stock reads without a warning and writes back its own bytes.
TEST_F(MaterialStockTest, AMendedStoryStockIsLoggedOnceWithItsName) {
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  game.materialStocks[3].Add(5, 600);
  game.materialStocks[3].Add(6, 2);
  game.materialStocks[4].Add(9, 999);
  BinaryWriter writer;
  game.Write(writer);
  Bytes record = writer.Take();
  // Stock 3's blob list: {5, 600} {6, 2}; material 6 becomes a second 5 and its
  // count 0xFFFF.
  const Bytes stock3 = {2, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0x58, 0x02, 4, 0, 0, 0, 6, 0, 2, 0};
  const auto at = std::search(record.begin(), record.end(), stock3.begin(), stock3.end());
  ASSERT_NE(at, record.end());
  // Offset 16 is the second entry's type and 18 and 19 are its count, which becomes 65535. Added
  // to the 600 already held it makes 66135, which would wrap to 599 in 16 bits. The limit of 999
  // must therefore apply before the sum is stored.
  at[16] = 5;
  at[18] = 0xFF;
  at[19] = 0xFF;

  PlayRecord readPlay;
  GameData read(readPlay, [] { return 1u; });
  orrin::test::LogCapture log;
  BinaryReader reader(record, 5);
  read.Read(reader);
  EXPECT_EQ(log.count("Material stock 3: 1 entries joined an earlier entry of their material and 1 counts were "
                      "held to the most a type holds (999)"),
            1)
      << log.text();
  // The shorter text would match a line about any stock. A count of 1 therefore shows that stock
  // 4, filled to exactly 999, is not reported as being over the limit.
  EXPECT_EQ(log.count("Material stock"), 1) << log.text();
  ASSERT_EQ(read.materialStocks[3].Entries().size(), 1u);
  EXPECT_EQ(read.materialStocks[3].GetCount(5), 999);
  EXPECT_EQ(read.materialStocks[4].SaveBytes(), game.materialStocks[4].SaveBytes());
}

TEST_F(MaterialStockTest, MaterialPricesFollowTheDescriptionAndTheBlessing) {
  std::vector<MaterialDesc> descs(MaterialStock::kTypeCount);
  descs[4].buy = 100;
  descs[4].sell = 40;
  useMaterials(descs);
  struct Case {
    const char* name;
    uint16_t flags;
    int buy;
    int sell;
  };
  // A curse halves the price and a blessing adds 1000. With both, the halving comes first: 100 / 2
  // + 1000 = 1050, where the other order would give 1100 / 2 = 550.
  const Case cases[] = {
      {"plain", 0, 100, 40},
      {"cursed", ItemStateFlags::Cursed, 50, 20},
      {"blessed", ItemStateFlags::Blessed, 1100, 1040},
      {"cursed and blessed", ItemStateFlags::Cursed | ItemStateFlags::Blessed, 1050, 1020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = CreateInitializedItem(kMaterial, 4);
    ASSERT_NE(item, nullptr);
    item->flags_ = c.flags;
    EXPECT_EQ(item->GetBuyPrice(), c.buy);
    EXPECT_EQ(item->GetSellPrice(), c.sell);
  }
  // The item is made while its description still exists, and the list is emptied afterwards. The
  // zeros show that the price and sort order are looked up at each call and that a missing
  // description is tolerated.
  auto undescribed = CreateInitializedItem(kMaterial, 4);
  ItemDatabaseStore::getInstance().materials.clear();
  EXPECT_EQ(undescribed->GetBuyPrice(), 0);
  EXPECT_EQ(undescribed->GetSortOrder(), 0u);
  EXPECT_FALSE(undescribed->IsCurseable());
}

}  // namespace
