// The operations on the game data record keep its limits: saturating banks,
// ignored indices, workshop unlocks by index, party, kept equipment, marks,
// variants, resume look-ups and the end of a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/storage_blocks.h"

namespace {

// Drives the operations on the game data record and checks, mostly through its getters, that each
// limit holds and that rejected input leaves the earlier state in place. The record works over a
// separate play record, so credited money and party members are checked there as well. A reset
// before each test gives the starting state the assertions count on: storage 0, empty banks and a
// selected player character. Tests that walk a case table reuse one record and set up again, in
// each row, whatever the row before could have changed.
struct OpsFixture : ::testing::Test {
  PlayRecord play;
  // Built from play, so it has to be declared after it: members are constructed in declaration
  // order.
  GameData data{play, [] { return 5u; }};
  void SetUp() override { data.Reset(); }
};

TEST_F(OpsFixture, BanksAndCarriedAmountsSaturate) {
  data.SetBankedMoney(999999999);
  data.DepositMoney(1);
  EXPECT_EQ(data.MoneyBank(0), 999999999u);
  data.SetBankedMoney(0);
  // The bank is emptied first, so the sum is 4000000000, which still fits 32 unsigned bits. The
  // expected 999999999 therefore comes from the cap and not from a wrapped sum.
  data.DepositMoney(4000000000u);
  EXPECT_EQ(data.MoneyBank(0), 999999999u);
  data.SetBankedMoney(4000000000u);
  EXPECT_EQ(data.MoneyBank(0), 999999999u);

  data.SetBankedFuel(1000000);
  EXPECT_EQ(data.FuelBank(0), 999999u);
  data.SetBankedFuel(999990);
  // 999990 + 20 = 1000010, which is cut to 999999. The carried amount below has its own, lower cap
  // of 99999.
  data.DepositFuel(20);
  EXPECT_EQ(data.FuelBank(0), 999999u);
  data.SetFuel(100000);
  EXPECT_EQ(data.FuelCarried(), 99999u);
  // The return value and the stored stock are separate: 0 comes back, yet the stock is kept, cut
  // to the 16-bit maximum. Plain narrowing would have left 70000 - 65536 = 4464.
  EXPECT_EQ(data.SetPower(70000), 0u);  // no dungeon: no player maximum
  EXPECT_EQ(data.BarrageStock(), 65535);
}

TEST_F(OpsFixture, CreditedMoneyGoesWholeToThePurseAndTheRecordEachCapped) {
  constexpr uint32_t kCap = GameData::kMoneyCarriedLimit;
  struct Case {
    const char* what;
    uint32_t carried;
    int32_t record;
    uint32_t amount;
    uint32_t carriedAfter;
    int32_t recordAfter;
  };
  // Purse and record are capped independently, so what one cannot take does not reduce the other.
  // With the purse 50 below its cap, a credit of 250 fills it while the record goes from 1000 to
  // 1250. The record is a signed 32-bit value, so 4000000000 has to be limited before it is stored
  // there. In the last row a purse already above the cap is neither raised nor cut down.
  const Case cases[] = {
      {"plain", 100, 40, 250, 350, 290},
      {"nothing", 7, 3, 0, 7, 3},
      {"the purse fills, the record counts it all", kCap - 50, 1000, 250, kCap, 1250},
      {"the record fills, the purse counts it all", 10, 999999950, 250, 260, 999999999},
      {"an amount past 32 bits' room", 5, 5, 4000000000u, kCap, 999999999},
      {"a purse loaded above the cap keeps it", 1500000000u, 0, 10, 1500000000u, 10},
  };
  ASSERT_NE(data.CurrentPlayRecord(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set directly on the field, which applies no cap; the last row needs that to start above it.
    data.moneyCarried = c.carried;
    data.CurrentPlayRecord()->totalMoney = c.record;
    data.CreditMoney(c.amount);
    EXPECT_EQ(data.moneyCarried, c.carriedAfter);
    EXPECT_EQ(data.CurrentPlayRecord()->totalMoney, c.recordAfter);
  }
}

TEST_F(OpsFixture, StorageAndWorkshopIndicesAboveFiveAreIgnored) {
  data.SetStory(5);
  data.SetStory(6);
  EXPECT_EQ(data.StorageIndex(), 5);
  data.DepositMoney(10);
  data.DepositFuel(20);
  EXPECT_EQ(data.MoneyBank(5), 10u);
  EXPECT_EQ(data.FuelBank(5), 20u);
  EXPECT_EQ(data.MoneyBank(0), 0u);
  data.SetWorkshop(3);
  // The earlier index 3 stays: 200 is neither clamped to 5 nor turned into 0. Loading differs, as
  // an out-of-range index in a blob reads back as 0.
  data.SetWorkshop(200);
  EXPECT_EQ(data.WorkshopIndex(), 3);
}

TEST_F(OpsFixture, WorkshopUnlocksReadTheFlagOfTheCurrentWorkshop) {
  struct Case {
    uint32_t workshop;
    eGF combine;
    eGF fusion;
  };
  const Case cases[] = {
      {0, eGF::Unlock_Combine, eGF::Unlock_Fusion},
      {1, eGF::dlc01_Unlock_Combine, eGF::dlc01_Unlock_Fusion},
      {4, eGF::adc01_Unlock_Combine, eGF::adc01_Unlock_Fusion},
      {5, eGF::adc02_Unlock_Combine, eGF::adc02_Unlock_Fusion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workshop);
    // Drops the flags set by the previous row, so that the check for no unlocked blend starts from
    // none.
    data.vars.Clear();
    data.SetWorkshop(c.workshop);
    EXPECT_FALSE(data.IsAnyBlendUnlocked());
    data.vars.SetFlag(c.combine, true);
    data.vars.SetFlag(c.fusion, true);
    EXPECT_TRUE(data.IsCombineUnlocked());
    EXPECT_TRUE(data.IsAnyBlendUnlocked());
    EXPECT_TRUE(data.IsFusionUnlocked());
    EXPECT_FALSE(data.IsIdentifyUnlocked());
  }
  // With every flag set, a false answer can only come from the workshop index: 2 and 3 have no
  // unlocks at all.
  for (int n = 0; n < GameVarStore::kFlagCount; ++n) data.vars.SetFlag(n, true);
  for (uint32_t workshop : {2u, 3u}) {
    data.SetWorkshop(workshop);
    EXPECT_FALSE(data.IsCombineUnlocked() || data.IsBlendItemUnlocked() || data.IsBlendEquipUnlocked() ||
                 data.IsDecompositionUnlocked() || data.IsIdentifyUnlocked() || data.IsFusionUnlocked());
  }
}

TEST_F(OpsFixture, PartyMembersAreUniqueAndGetPartnerRecords) {
  EXPECT_TRUE(data.AddPartyMember(11));
  EXPECT_FALSE(data.AddPartyMember(11));
  EXPECT_TRUE(data.AddPartyMember(4));
  EXPECT_EQ(data.Party().size(), 2u);
  ASSERT_NE(play.FindCharacterRecord(19), nullptr);
  EXPECT_TRUE(data.RemovePartyMember(11));
  EXPECT_FALSE(data.RemovePartyMember(11));
  // Removing 11 closes the gap, so 4 moves from position 1 to 0. A position past the end gives -1.
  EXPECT_EQ(data.GetPartyMember(0), 4);
  EXPECT_EQ(data.GetPartyMember(1), -1);
}

TEST_F(OpsFixture, ItemFlagsAndEquipmentProgress) {
  struct Case {
    int category;
    int type;
    bool settable;
  };
  // Flags are packed eight types to a byte: 196 / 8 = 24 is the last of Weapon's 25 bytes, 200 / 8
  // = 25 is outside. Categories run from 0 to 10, so 11 and -1 are refused. 0x18000 cut to 16 bits
  // is 0x8000, or -32768, and must not be used as an index.
  const Case cases[] = {{0, 0, true},      {0, 196, true},  {0, 200, false},  // byte 25 is past Weapon's array
                        {10, 162, true},   {11, 0, false},  {-1, 0, false},
                        {0, 0x18000, false}};  // negative as a 16-bit type
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.category << "/" << c.type);
    data.SetItemFlag(c.category, c.type);
    EXPECT_EQ(data.TestItemFlag(c.category, c.type), c.settable);
  }
  EXPECT_EQ(data.GetItemRecord(3, 0), nullptr);
  EXPECT_EQ(data.GetItemRecord(2, 55), nullptr);
  EquipmentProgress* p = data.GetItemRecord(1, 220);
  ASSERT_NE(p, nullptr);
  // A level at index 3 grows the list to 4 entries. Lower values later leave it unchanged, and
  // reading past the end gives 0 without growing the list.
  p->RaiseBestLevel(3, 9);
  EXPECT_EQ(p->bestLevels.size(), 4u);
  p->RaiseBestLevel(3, 2);
  EXPECT_EQ(p->GetBestLevel(3), 9u);
  EXPECT_EQ(p->GetBestLevel(10), 0u);
  // A best rank of 6 extends the list to 6 entries, indices 0 to 5, so here the size equals the
  // rank and not the rank plus one.
  p->RaiseBestRank(6);
  EXPECT_EQ(p->bestRank, 6u);
  EXPECT_EQ(p->bestLevels.size(), 6u);
  p->RaiseBestRank(2);
  EXPECT_EQ(p->bestRank, 6u);
}

TEST_F(OpsFixture, DefeatMarksOnlyForEnemiesAndBossesOfRanks0To5) {
  // Each of these three calls breaks one limit: the kind, the rank, then the actor type, for which
  // 163 is still accepted. The sweep below also asks for kinds and ranks out of range, which must
  // answer false.
  data.MarkActorDefeated(10, 2, 0);
  data.MarkActorDefeated(10, GameData::kEnemyKind, 6);
  data.MarkActorDefeated(164, GameData::kEnemyKind, 0);
  for (int kind = 0; kind < 6; ++kind) {
    for (int rank = -1; rank < 8; ++rank) EXPECT_FALSE(data.TestActorDefeated(10, kind, rank));
  }
  data.MarkActorDefeated(10, GameData::kBossKind, 5);
  EXPECT_TRUE(data.TestActorDefeated(10, GameData::kBossKind, 5));
  EXPECT_FALSE(data.TestActorDefeated(10, GameData::kEnemyKind, 5));
  data.ClearDefeatMarks();
  EXPECT_FALSE(data.TestActorDefeated(10, GameData::kBossKind, 5));
}

TEST_F(OpsFixture, KeptEquipmentEntries) {
  CharacterEquipment& a = data.GetOrAddCharacterEquipment(30);
  a.behaviourOrder = 2;
  a.items[0] = CreateInitializedItem(9, 13);
  EXPECT_EQ(&data.GetOrAddCharacterEquipment(30), data.FindCharacterEquipment(30));
  data.GetOrAddCharacterEquipment(31);
  EXPECT_EQ(data.GetCharacterEquipmentAt(1)->actorType, 31);
  EXPECT_EQ(data.GetCharacterEquipmentAt(2), nullptr);
  // Looked up again instead of going through a, because an entry was added in between and the test
  // does not rely on the old reference surviving that.
  CharacterEquipment* entry = data.FindCharacterEquipment(30);
  // Destroying the items keeps the behaviour order, and an entry counts as empty only with no
  // items and order 0. Loading drops empty entries, so this difference decides whether one
  // survives a save.
  entry->DestroyItems();
  EXPECT_EQ(entry->behaviourOrder, 2);
  EXPECT_FALSE(entry->IsEmpty());
  entry->Clear();
  EXPECT_TRUE(entry->IsEmpty());
}

TEST_F(OpsFixture, VariantsAndResumeLookups) {
  EXPECT_EQ(data.GetCharacterVariant(45), 0);
  data.SetCharacterVariant(45, 2);
  data.SetCharacterVariant(45, 3);
  EXPECT_EQ(data.GetCharacterVariant(45), 3);
  EXPECT_EQ(data.GetDeepestFloor(4), 0);
  DungeonResumeRecord resume;
  resume.dungeon = 4;
  resume.deepestFloor = 12;
  data.ResumeRecords().push_back(resume);
  EXPECT_EQ(data.GetDeepestFloor(4), 12);
}

// {type, count} per entry, in entry order.
using StockCounts = std::vector<std::pair<uint16_t, uint16_t>>;

// Keeps entry order and entries of count 0, so comparisons check those too.
StockCounts countsOf(const MaterialStock& stock) {
  StockCounts counts;
  for (const MaterialStock::Entry& entry : stock.Entries()) counts.emplace_back(entry.type, entry.count);
  return counts;
}

// Fills a stock with exactly these counts, past its maximum where asked.
void fillStock(MaterialStock& stock, const StockCounts& counts) {
  // The maximum is lifted only while adding, then restored. Restoring it does not trim counts
  // already held: the first case below needs 150 carried in a stock whose maximum is 99.
  const uint32_t most = stock.MaxCount();
  stock.Clear();
  stock.SetMaxCount(0xFFFF);
  for (const auto& [type, count] : counts) stock.Add(type, count);
  stock.SetMaxCount(most);
}

TEST_F(OpsFixture, MaterialsMoveBetweenTheCarriedAndTheCurrentStoredStockAsFarAsTheTargetTakesThem) {
  struct Case {
    const char* name;
    bool store;  // StoreDungeonItems, else WithdrawMaterials
    StockCounts carried, stored;
    StockCounts carriedAfter, storedAfter;
  };
  // The amount moved is the smaller of the source count and the target's room. Storing: 999 - 900
  // = 99 move and 150 - 99 = 51 remain. Withdrawing: 99 - 30 = 69 move and 150 - 69 = 81 remain. A
  // source entry emptied by the move is removed; a type the target already has keeps its position
  // there.
  const Case cases[] = {
      {"150 into 900 of 999 moves 99 and leaves 51 carried", true, {{5, 150}}, {{5, 900}}, {{5, 51}}, {{5, 999}}},
      {"what fits goes whole; new types are appended", true, {{3, 20}, {7, 4}}, {{7, 10}},
       {}, {{7, 14}, {3, 20}}},
      {"a full stored type keeps its carried count", true, {{2, 5}, {9, 1}}, {{2, 999}}, {{2, 5}}, {{2, 999}, {9, 1}}},
      {"withdrawing stops at 99 a type", false, {{5, 30}}, {{5, 150}, {6, 12}}, {{5, 99}, {6, 12}}, {{5, 81}}},
      {"withdrawing into a full carried type leaves it stored", false, {{5, 99}}, {{5, 3}}, {{5, 99}}, {{5, 3}}},
      {"nothing to move", true, {}, {{4, 2}}, {}, {{4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.Reset();
    data.SetStory(4);  // the current storage's stock, no other
    fillStock(data.carriedMaterials, c.carried);
    fillStock(data.materialStocks[4], c.stored);
    if (c.store) data.StoreDungeonItems();
    else data.WithdrawMaterials();
    EXPECT_EQ(countsOf(data.carriedMaterials), c.carriedAfter);
    EXPECT_EQ(countsOf(data.materialStocks[4]), c.storedAfter);
    for (int other : {0, 1, 2, 3, 5}) EXPECT_TRUE(data.materialStocks[other].Empty()) << "stock " << other;
  }
}

TEST_F(OpsFixture, AnEmptyCarriedEntryIsSkippedAndStays) {
  // A loaded record may hold an entry of count 0: nothing of it is moved.
  BinaryReader reader(orrin::test::MaterialStockBlock({{5, 0}, {6, 2}}), 5);
  data.carriedMaterials.Load(reader);
  // Type 6 is emptied by the move and disappears, while type 5, already at 0, stays and creates no
  // entry in the target.
  data.StoreDungeonItems();
  EXPECT_EQ(countsOf(data.carriedMaterials), (StockCounts{{5, 0}}));
  EXPECT_EQ(countsOf(data.materialStocks[0]), (StockCounts{{6, 2}}));
}

TEST_F(OpsFixture, FinishRunResetsTheRunAndBanksDwimbleUnlessForbidden) {
  struct Case {
    const char* name;
    uint16_t dungeon;
    int32_t runFlags;
    bool changes;
    uint32_t banked;
  };
  const Case cases[] = {
      {"hub dungeon 1 is left alone", 1, 0, false, 0},
      {"hub dungeon 2 is left alone", 2, 0, false, 0},
      {"a run banks its dwimble", 5, 0, true, 100},
      {"a run that forbids banking", 5, DungeonRunRecord::kNoBanking, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the banks as well; otherwise the 100 banked by the third row would still be there in
    // the fourth.
    data.Reset();
    data.SetStory(2);
    data.currentDungeon = c.dungeon;
    data.moneyCarried = 500;
    data.SetFuel(100);
    data.SetPower(9);
    data.SelectCharacter(12);
    data.stateFlags = GameData::kInDungeon | GameData::kFloorSetupFlag;
    data.run.runFlags = c.runFlags;
    data.run.floor = 8;
    data.run.turns = 40;
    data.run.runValue = 3;
    data.run.floorState.firstValue = 6;
    data.run.floorState.floorMusicId = 2;
    data.run.party.partners.resize(1);
    data.carriedMaterials.Add(3, 1);
    // The dwimble has to be banked before the storage index goes back to 0, since it is expected
    // in bank 2, the storage current during the run. When banking is forbidden the carried 100 is
    // still cleared and simply lost.
    data.FinishRun();
    EXPECT_EQ(data.FuelBank(2), c.banked);
    if (!c.changes) {
      EXPECT_EQ(data.moneyCarried, 500u);
      EXPECT_EQ(data.run.floor, 8);
      continue;
    }
    EXPECT_EQ(data.moneyCarried, 0u);
    EXPECT_EQ(data.FuelCarried(), 0u);
    // Only the floor setup flag is dropped; kInDungeon stays set even though the current dungeon
    // becomes 0.
    EXPECT_EQ(data.stateFlags, GameData::kInDungeon);
    EXPECT_EQ(data.currentDungeon, 0);
    EXPECT_EQ(data.BarrageStock(), 1);
    EXPECT_EQ(data.StorageIndex(), 0);
    EXPECT_EQ(data.PlayerCharacter(), 45);
    EXPECT_EQ(data.run.runFlags, 0);
    EXPECT_EQ(data.run.floor, 0);
    EXPECT_EQ(data.run.turns, 0);
    EXPECT_EQ(data.run.excludedActorType, -1);
    // These two values outlive the run while their neighbours return to starting values, so
    // replacing the whole run record with a fresh one would break this.
    EXPECT_EQ(data.run.runValue, 3);
    EXPECT_EQ(data.run.floorState.firstValue, 6);
    EXPECT_EQ(data.run.floorState.floorMusicId, -1);
    EXPECT_TRUE(data.run.party.partners.empty());
    EXPECT_TRUE(data.carriedMaterials.Empty());
  }
}

}  // namespace
