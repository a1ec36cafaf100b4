// The play record: element sizes, tolerant reading, the save time by format
// version, the partner alias and the cut-in trophy rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/files/binaryio.h"
#include "game/state/playrecord.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Write(const PlayRecord& record) {
  BinaryWriter w;
  record.Write(w);
  return w.Take();
}

TEST(PlayRecordTest, LayoutAndRoundTrip) {
  PlayRecord record;
  CharacterPlayRecord& c = record.FindOrAddCharacterPlayRecord(45);
  c.playTime = 3153599999;
  c.highestLevel = 99;
  record.FindOrAddCharacterRecord(7).kills = 3;
  record.SetProgressBit(95);
  record.SetSaveTime(0x0102030405060708ull);
  const Bytes bytes = Write(record);
  // Two arrays of one element each (64 and 16 bytes), the ranking blob of an
  // empty table (its zero count), 12 bits bytes, time.
  ASSERT_EQ(bytes.size(), (4 + 4 + 64) + (4 + 4 + 16) + (4 + 4) + (4 + 12) + 8u);
  EXPECT_EQ(bytes[4], 64);
  EXPECT_EQ(bytes[8], 45);
  EXPECT_EQ(bytes[8 + 60], 99);  // highest level is the last field
  EXPECT_EQ(bytes[72 + 4], 16);
  EXPECT_EQ(bytes[bytes.size() - 9], 0x80);  // bit 95
  EXPECT_EQ(bytes.back(), 0x01);

  PlayRecord copy;
  BinaryReader r(bytes, 5);
  copy.Read(r);
  EXPECT_EQ(Write(copy), bytes);
  EXPECT_EQ(copy.FindCharacterPlayRecord(45)->playTime, 3153599999);
  EXPECT_TRUE(copy.Ranking().Groups().empty());
}

// Saves made before the ranking table held an empty ranking blob: they are
// written back as they were until a result is ranked; a new record writes the
// table's zero count.
TEST(PlayRecordTest, EarlierEmptyRankingBlobIsWrittenBackUnchanged) {
  BinaryWriter w;
  w.WriteU32(0);  // no character records
  w.WriteU32(0);  // no partner records
  w.WriteU32(0);  // an empty ranking blob
  const Bytes bits(12, 0);
  w.WriteByteRun(bits.data(), 12);
  w.WriteU64(7);
  const Bytes earlier = w.Take();

  PlayRecord record;
  BinaryReader r(earlier, 5);
  record.Read(r);
  EXPECT_EQ(Write(record), earlier);

  auto result = std::make_unique<RunResult>();
  result->dungeon = 3;
  record.Ranking().Rank(std::move(result), true);
  const Bytes ranked = Write(record);
  EXPECT_GT(ranked.size(), earlier.size());

  record.Clear();
  EXPECT_EQ(Write(record).size(), earlier.size() + 4);  // the zero count of an empty table
}

TEST(PlayRecordTest, SaveTimeIsReadFromVersion4AndStampedBefore) {
  PlayRecord record;
  record.SetSaveTime(1234);
  const Bytes bytes = Write(record);
  for (uint32_t version : {3u, 4u, 5u}) {
    SCOPED_TRACE(version);
    PlayRecord copy;
    copy.SetClock([] { return uint64_t{999}; });
    BinaryReader r(bytes, version);
    copy.Read(r);
    EXPECT_EQ(copy.SaveTime(), version <= 3 ? 999u : 1234u);
  }
  // A newer record without its save time reads 0.
  PlayRecord copy;
  BinaryReader r(Bytes(bytes.begin(), bytes.end() - 8), 5);
  copy.Read(r);
  EXPECT_EQ(copy.SaveTime(), 0u);
}

TEST(PlayRecordTest, CutInBitRunsOfOtherLengths) {
  for (uint32_t len : {16u, 8u}) {
    SCOPED_TRACE(len);
    BinaryWriter w;
    w.WriteU32(0);
    w.WriteU32(0);
    w.WriteU32(0);
    const Bytes run(len, 0xFF);
    w.WriteByteRun(run.data(), len);
    w.WriteU64(42);
    PlayRecord copy;
    BinaryReader r(w.Data(), 5);
    copy.Read(r);
    EXPECT_TRUE(copy.TestProgressBit(63));
    EXPECT_EQ(copy.TestProgressBit(64), len > 8);
    EXPECT_EQ(copy.TestProgressBit(95), len > 8);
    EXPECT_EQ(copy.SaveTime(), 42u);  // the surplus of a long run is skipped
  }
}

TEST(PlayRecordTest, ShortElementsReadMissingFieldsAsZero) {
  BinaryWriter element;
  element.WriteI32(12);
  element.WriteI64(50);
  BinaryWriter w;
  w.WriteBlobArray({element.Data(), {}});
  PlayRecord copy;
  BinaryReader r(w.Data(), 5);
  copy.Read(r);
  ASSERT_EQ(copy.CharacterPlayRecordCount(), 2u);
  EXPECT_EQ(copy.GetCharacterPlayRecord(0)->playTime, 50);
  EXPECT_EQ(copy.GetCharacterPlayRecord(0)->turns, 0);
  EXPECT_EQ(copy.GetCharacterPlayRecord(1)->actorType, 0);
  EXPECT_EQ(copy.GetCharacterPlayRecord(2), nullptr);
}

TEST(PlayRecordTest, ActorType11IsRecordedAs19) {
  PlayRecord record;
  EXPECT_EQ(record.FindOrAddCharacterRecord(11).partnerType, 19);
  EXPECT_EQ(record.FindCharacterRecord(19), record.FindCharacterRecord(11));
  record.FindOrAddCharacterRecord(19);
  EXPECT_EQ(record.PartnerRecords().size(), 1u);
  record.FindOrAddCharacterRecord(3);
  record.RemoveCharacterRecord(11);
  ASSERT_EQ(record.PartnerRecords().size(), 1u);
  EXPECT_EQ(record.PartnerRecords()[0].partnerType, 3);
}

TEST(PlayRecordTest, CutInTrophyCountsListedBitsOnly) {
  PlayRecord record;
  std::vector<int> unlocked;
  record.SetTrophySink([&](int trophy) { unlocked.push_back(trophy); });
  // Bits 88 to 95 never count.
  for (int bit = 88; bit < 96; ++bit) record.SetProgressBit(bit);
  record.SetProgressBit(96);  // past the bits: nothing
  EXPECT_FALSE(record.TestProgressBit(96));
  int listed = 0;
  for (int bit = 0; listed < 54; ++bit) {
    if (bit == 41) continue;
    record.SetProgressBit(bit);
    ++listed;
  }
  record.SetProgressBit(41);
  EXPECT_TRUE(unlocked.empty());
  record.SetProgressBit(60);
  record.SetProgressBit(61);
  EXPECT_EQ(unlocked, (std::vector<int>{PlayRecord::kCutInTrophyId, PlayRecord::kCutInTrophyId}));
}

TEST(PlayRecordTest, CheckingTheCutInTrophyAgainCountsTheBitsAlreadySet) {
  struct Case {
    const char* name;
    int listedSet;
    bool unlocks;
  };
  for (const Case& c : {Case{"one short", 54, false}, Case{"exactly enough", 55, true}, Case{"all 87", 87, true}}) {
    SCOPED_TRACE(c.name);
    PlayRecord record;
    // Set before anyone listens, as bits read from a save are.
    int listed = 0;
    for (int bit = 0; listed < c.listedSet; ++bit) {
      if (bit == 41) continue;
      record.SetProgressBit(bit);
      ++listed;
    }
    std::vector<int> unlocked;
    record.SetTrophySink([&](int trophy) { unlocked.push_back(trophy); });
    record.CheckCutInTrophy();
    EXPECT_EQ(unlocked, c.unlocks ? std::vector<int>{PlayRecord::kCutInTrophyId} : std::vector<int>{});
  }
}

}  // namespace
