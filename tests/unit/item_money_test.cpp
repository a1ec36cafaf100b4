// Money and EndowedMoney: the classes the factory makes for Other types 1
// and 2, the amount a new item draws, its record and its check, and the
// amount a placement row gives.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "game/dictionaries/itemtable.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemfactory.h"
#include "game/item/moneyimpl.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "support/item_fixture.h"

namespace {

// The factory and Init take the category as a plain int, so it is converted once for the calls in
// this fixture's tests.
constexpr int kOther = static_cast<int>(eItemCategory::Other);

class MoneyTest : public orrin::test::ItemTest {};

TEST_F(MoneyTest, TheFactoryMakesTheMoneyKindsForTypesOneAndTwo) {
  // The temporary unique_ptr lives until the end of the statement, so the raw pointer from get()
  // is still valid when it is compared.
  EXPECT_EQ(dynamic_cast<Money*>(CreateItemImpl(kOther, 0).get()), nullptr);
  std::unique_ptr<IItemImpl> money = CreateItemImpl(kOther, 1);
  EXPECT_NE(dynamic_cast<Money*>(money.get()), nullptr);
  // EndowedMoney also counts as a Money, since type 2 is read through Money& in the next test.
  // Only this negative check tells the two types apart.
  EXPECT_EQ(dynamic_cast<EndowedMoney*>(money.get()), nullptr);
  EXPECT_NE(dynamic_cast<EndowedMoney*>(CreateItemImpl(kOther, 2).get()), nullptr);
}

TEST_F(MoneyTest, ANewItemDrawsItsAmountOnce) {
  struct Case {
    int type;
    int32_t lo;
    int32_t hi;
  };
  for (const Case& c : {Case{1, 100, 300}, Case{2, 1, 100}}) {
    for (uint32_t seed : {1u, 2u, 77u}) {
      // The seed is set once for Init and again below, so the same draw can be repeated by hand
      // and compared.
      GameRandom::Instance().setSeed(seed);
      std::unique_ptr<IItemImpl> item = CreateItemImpl(kOther, c.type);
      ASSERT_TRUE(item->Init(kOther, c.type));
      const uint32_t amount = dynamic_cast<Money&>(*item).GetAmount();
      // Taken straight after Init, this number shows how far Init moved the generator. A second
      // draw inside Init would shift it and fail the comparison below.
      const uint32_t next = GameRandom::Instance().nextUInt32();
      GameRandom::Instance().setSeed(seed);
      // This replay must come before the next check, because it uses up the one draw that Init
      // made.
      EXPECT_EQ(amount, static_cast<uint32_t>(GameRandom::Range(c.lo, c.hi))) << c.type << "/" << seed;
      EXPECT_EQ(next, GameRandom::Instance().nextUInt32()) << "one ranged draw";
      EXPECT_GE(amount, static_cast<uint32_t>(c.lo));
      EXPECT_LE(amount, static_cast<uint32_t>(c.hi));
    }
  }
}

TEST_F(MoneyTest, TheRecordIsTheAmountInFourBytes) {
  Money money;
  ASSERT_TRUE(money.Init(kOther, 1));
  money.SetAmount(0x01020304);
  BinaryWriter writer;
  money.Save(writer);
  // The lowest byte comes first: 0x01020304 is written as 4, 3, 2, 1.
  EXPECT_EQ(writer.Data(), (std::vector<uint8_t>{4, 3, 2, 1}));

  EndowedMoney loaded;
  BinaryReader reader(writer.Data(), 0);
  loaded.Load(reader);
  EXPECT_EQ(loaded.GetAmount(), 0x01020304u);

  // Two bytes are too few for the amount. The object still holds 0x01020304 from the load above,
  // so the 0 shows that neither the old value nor a partial 0x0909 stays.
  const std::vector<uint8_t> shortRecord{9, 9};
  BinaryReader shortReader(shortRecord, 0);
  loaded.Load(shortReader);
  EXPECT_EQ(loaded.GetAmount(), 0u) << "a record without the amount reads 0";

  // The limit itself is valid. SetAmount stores one more than the limit unchanged, and Validate is
  // what rejects it.
  money.SetAmount(Money::kMaxAmount);
  EXPECT_TRUE(money.Validate());
  money.SetAmount(Money::kMaxAmount + 1);
  EXPECT_FALSE(money.Validate());
}

TEST_F(MoneyTest, APlacementRowGivesTheAmountItDraws) {
  CDungeonItemManager* manager = CDungeonItemManager::GetInstance();
  struct Case {
    int type;
    int32_t lo;
    int32_t hi;
    uint32_t amount;
  };
  // Equal bounds leave the draw one possible result. 1234 lies outside the 100 to 300 a new type 1
  // item draws, so the amount must come from the row, and -5 ends up as 0 instead of wrapping to a
  // huge unsigned number.
  const Case cases[] = {{1, 1234, 1234, 1234}, {2, 40, 40, 40}, {1, -5, -5, 0}};
  for (const Case& c : cases) {
    ItemTableEntry entry;
    entry.category = static_cast<uint8_t>(kOther);
    entry.type = static_cast<uint16_t>(c.type);
    entry.minimum = c.lo;
    entry.maximum = c.hi;
    auto* money = dynamic_cast<Money*>(manager->CreateFromItemDesc(entry));
    ASSERT_NE(money, nullptr) << c.type;
    EXPECT_EQ(money->GetAmount(), c.amount) << c.type << " " << c.lo;
  }
  // The amounts stay through the manager's save section, as a suspended run keeps them.
  BinaryWriter section;
  manager->Save(section);
  BinaryReader reader(section.Data(), 0);
  manager->Load(reader);
  // Three items, not six: Load replaces what the manager held and does not append to it.
  ASSERT_EQ(manager->GetItems().Size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto* money = dynamic_cast<Money*>(manager->GetItems().At(i));
    ASSERT_NE(money, nullptr) << i;
    EXPECT_EQ(money->GetAmount(), cases[i].amount) << i;
  }
  // The manager is shared through GetInstance, so the items made here are removed before another
  // test uses it.
  DestroyDungeonItemManager();
}

}  // namespace
