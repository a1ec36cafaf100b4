// The power kinds (power and fuel) and the stairs: what applying them does to
// the party's resources, the deferred use, copies, comparison and records.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/craftingtables.h"
#include "game/actor/actor.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/powerimpl.h"
#include "game/item/stairimpl.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/item_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kPower = static_cast<int>(eItemCategory::Power);
constexpr int kStair = static_cast<int>(eItemCategory::Stair);

// Fixture for items that change the game's own resources. A test makes an item, sets its value and
// the stock or fuel in game_, applies the item and reads game_ back; the item finds that game
// through ItemServices, since ApplyPower takes only the actor.
class PowerItemTest : public orrin::test::ItemTest {
 protected:
  // The tables sit in one shared instance, so entries left there by another test would still be in
  // effect when items are made here.
  PowerItemTest() { CraftingTables::Instance().Clear(); }
  void SetUp() override {
    ItemTest::SetUp();
    ItemServices::getInstance().gameData = &game_;
  }

  // Makes an initialised item and hands it over as its concrete kind. Ownership passes only after
  // the cast has succeeded: on a wrong kind the first pointer still owns the item and frees it,
  // and the caller gets null, which is why callers assert on the result.
  template <class Kind>
  static std::unique_ptr<Kind> make(int category, int type) {
    std::unique_ptr<IItemImpl> item = CreateInitializedItem(category, type);
    auto* kind = dynamic_cast<Kind*>(item.get());
    EXPECT_NE(kind, nullptr) << category << "/" << type;
    if (!kind) return nullptr;
    item.release();
    return std::unique_ptr<Kind>(kind);
  }

  static Bytes recordOf(const IItemImpl& item) {
    BinaryWriter writer;
    WriteItemImpl(writer, item);
    return writer.Data();
  }

  PlayRecord play_;
  // Built from play_, so it has to stay declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  GameData game_{play_, [] { return 1u; }};
  CActor player_;
};

TEST_F(PowerItemTest, PowerIsAddedAndHeldToTheUsersMaximumBarrageCount) {
  struct Case {
    uint32_t value;
    uint16_t stock;
    bool withActor;
    uint16_t expected;
  };
  ASSERT_EQ(player_.GetMaxBarrage(), 30);
  for (const Case& c : {
           Case{3, 10, true, 13},
           Case{3, 29, true, 30},     // held at the maximum
           Case{0, 30, true, 30},
           Case{0, 40, true, 30},     // a stock above the maximum comes down to it
           Case{0x10005, 10, true, 15},  // only the low 16 bits count
           Case{1, 0xFFFF, true, 30},    // a full record does not wrap round to 0
           Case{50, 10, false, 60},      // no actor: only the record's own limit
           Case{0xFFFF, 0xFFFF, false, 0xFFFF},
       }) {
    auto power = make<CPowerImpl>(kPower, 0);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetValue(), 0u) << "made empty; the floor's tables or scripts set it";
    power->SetValue(c.value);
    // game_ is shared by the cases, so the stock is set afresh for each. With value 1 on 0xFFFF
    // the sum is 65536, which 16 bits would turn into 0; the maximum of 30 comes out instead.
    game_.SetPower(c.stock);
    power->ApplyPower(c.withActor ? &player_ : nullptr);
    EXPECT_EQ(game_.BarrageStock(), c.expected) << c.value << " on " << c.stock;
    EXPECT_EQ(game_.FuelCarried(), 0u);
  }
}

TEST_F(PowerItemTest, FuelComesFromTheTypeAndStopsAtTheCarryingLimit) {
  struct Case {
    int type;
    uint32_t value;  // 0: the type's own
    uint32_t fuel;
    uint32_t expected;
  };
  for (const Case& c : {
           Case{2, 0, 10, 12},
           Case{3, 0, 10, 11},
           Case{2, 0, 99998, 99999},
           Case{3, 0, 99999, 99999},
           Case{3, 0xFFFFFFFF, 5, 99999},  // a huge value does not wrap
       }) {
    auto fuel = make<CQuibPointImpl>(kPower, c.type);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->GetValue(), c.type == 2 ? 2u : 1u);
    // The type's own value is checked before this line replaces it. With 0xFFFFFFFF on 5 a 32-bit
    // sum would wrap to 4, while the expected result is the limit, 99999.
    if (c.value) fuel->SetValue(c.value);
    game_.SetFuel(c.fuel);
    game_.SetPower(7);
    fuel->ApplyPower(&player_);
    EXPECT_EQ(game_.FuelCarried(), c.expected) << "type " << c.type << " on " << c.fuel;
    EXPECT_EQ(game_.BarrageStock(), 7);
  }
}

TEST_F(PowerItemTest, UseDefersTheKindsOwnApplicationToTheSequence) {
  auto power = make<CPowerImpl>(kPower, 1);
  auto fuel = make<CQuibPointImpl>(kPower, 2);
  ASSERT_TRUE(power && fuel);
  power->SetValue(4);
  game_.SetPower(1);
  game_.SetFuel(0);

  CCommandController sequence;
  // Use only queues a step; the last argument is its delay. Half a second is reached by the two
  // quarter-second updates below, exact values in binary floating point, so no rounding can leave
  // the step just short.
  power->Use(sequence, &player_, nullptr, 0.5f);
  // Reached through the base type and with no delay, so the step is due at the first update and
  // still has to end in the fuel kind's own ApplyPower.
  static_cast<IItemImpl&>(*fuel).Use(sequence, &player_, nullptr, 0.0f);
  ASSERT_EQ(sequence.GetStepCount(), 2u);
  EXPECT_EQ(sequence.GetStep(0)->GetType(), eCommandType::CallFunction);
  EXPECT_EQ(game_.BarrageStock(), 1) << "nothing changes until the sequence plays";

  sequence.Start();
  sequence.Update(0.25f);
  EXPECT_EQ(game_.BarrageStock(), 1) << "the power waits for its delay";
  EXPECT_EQ(game_.FuelCarried(), 2u) << "the fuel kind ran its own application";
  // Brings the total to 0.5: the stock goes from 1 to 1 + 4 = 5, and fuel staying at 2 shows that
  // its step is not run again.
  sequence.Update(0.25f);
  EXPECT_EQ(game_.BarrageStock(), 5);
  EXPECT_EQ(game_.FuelCarried(), 2u);
}

TEST_F(PowerItemTest, WithoutAGameNothingIsApplied) {
  ItemServices::getInstance().gameData = nullptr;
  auto power = make<CPowerImpl>(kPower, 0);
  auto fuel = make<CQuibPointImpl>(kPower, 3);
  ASSERT_TRUE(power && fuel);
  power->SetValue(9);
  power->ApplyPower(&player_);
  fuel->ApplyPower(&player_);
  // The stock was never set here, so 1 is what a fresh game holds; applying the 9 would have shown
  // as 10.
  EXPECT_EQ(game_.BarrageStock(), 1);
  EXPECT_EQ(game_.FuelCarried(), 0u);
}

TEST_F(PowerItemTest, CopiesKeepTheValueAndDifferentValuesAreNotTheSameItem) {
  auto a = make<CPowerImpl>(kPower, 0);
  auto b = make<CPowerImpl>(kPower, 0);
  auto other = make<CPowerImpl>(kPower, 1);
  ASSERT_TRUE(a && b && other);
  a->SetValue(12);
  EXPECT_FALSE(a->IsSameItem(*b));
  EXPECT_FALSE(b->IsSameItem(*a));
  ASSERT_TRUE(b->CopyFrom(*a));
  EXPECT_EQ(b->GetValue(), 12u);
  EXPECT_TRUE(a->IsSameItem(*b));
  EXPECT_FALSE(other->CopyFrom(*a)) << "another type is not copied";
  EXPECT_EQ(other->GetValue(), 0u);

  // A plain item of the same identity is never the same as a power item.
  IItemImpl plain;
  ASSERT_TRUE(plain.Init(kPower, 0));
  EXPECT_FALSE(a->IsSameItem(plain));
}

TEST_F(PowerItemTest, RecordsCarryTheValueAndStairsOnlyTheBase) {
  auto power = make<CPowerImpl>(kPower, 1);
  ASSERT_NE(power, nullptr);
  power->SetValue(0x01020304);
  const Bytes record = recordOf(*power);
  // The state follows as a u32 length and then the value, lowest byte first: 0x01020304 becomes 04
  // 03 02 01.
  EXPECT_EQ(record, (Bytes{12, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,  // identity, flags, mimic, no orbs
                           4, 0, 0, 0, 0x04, 0x03, 0x02, 0x01}));              // the value
  BinaryReader reader(record, 0);
  auto loaded = ReadItemImpl(reader);
  auto* back = dynamic_cast<CPowerImpl*>(loaded.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetValue(), 0x01020304u);

  // A state blob too short for the value reads 0.
  Bytes shortRecord(record.begin(), record.begin() + 13);
  // After the 13 bytes up to the orb count, this announces a state of 2 bytes. The u32 value needs
  // 4, so it reads as 0, not as a partial 0x0304, and the item is still made.
  shortRecord.insert(shortRecord.end(), {2, 0, 0, 0, 0x04, 0x03});
  BinaryReader shortReader(shortRecord, 0);
  auto cut = ReadItemImpl(shortReader);
  ASSERT_NE(dynamic_cast<CPowerImpl*>(cut.get()), nullptr);
  EXPECT_EQ(static_cast<CPowerImpl*>(cut.get())->GetValue(), 0u);

  for (int type = 0; type < GetItemTypeCount(kStair); ++type) {
    auto stair = make<CStairImpl>(kStair, type);
    ASSERT_NE(stair, nullptr);
    // A non-zero flag shows that the base is carried: 0x0100 appears as the bytes 0, 1 after the
    // type, and the state length stays 0.
    stair->flags_ = ItemStateFlags::Rescue;
    const Bytes stairRecord = recordOf(*stair);
    EXPECT_EQ(stairRecord, (Bytes{14, static_cast<uint8_t>(type), 0, 0, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                                  0, 0, 0, 0}));
    BinaryReader stairReader(stairRecord, 0);
    auto again = ReadItemImpl(stairReader);
    ASSERT_NE(dynamic_cast<CStairImpl*>(again.get()), nullptr);
    EXPECT_EQ(again->type_, type);
    EXPECT_EQ(again->flags_, ItemStateFlags::Rescue);
  }
}

}  // namespace
