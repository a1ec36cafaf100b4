// The earlier title's save: the file's header and frame, the game record's
// elements, and everything a damaged or foreign file can claim.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/save/earliersave.h"
#include "game/save/saveimage.h"
#include "support/earlier_save_writer.h"
#include "support/log_capture.h"

namespace {

using EarlierSaveFile::Bytes;
using EarlierSaveFile::Fault;
using EarlierSaveFile::Record;

// Only a label: the tests hand Decode its bytes directly, and this name is what they look for in
// the log.
constexpr const char* kEarlierFileName = "ZEP PC/g00.sav";

// A run that climbs by 3 and wraps at 256: seed 4 and length 3 give 4, 7, 10. Fields get different
// seeds, so two blobs read in each other's place don't compare equal.
Bytes earlierBytes(uint8_t seed, size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 3);
  return b;
}

// Sets the fields to values other than their defaults, so that an element the reader drops or
// misplaces shows up in the comparison. It serves both as what is written and as what is expected.
Record fullEarlierRecord(uint32_t version) {
  Record r;
  r.version = version;
  r.moneyCarried = 1200;
  r.moneyBank0 = 98765;
  r.currentDungeon = 1;
  r.fuelCarried = 33;
  r.fuelBank0 = 4400;
  r.gameVars = earlierBytes(1, 60);
  r.materialStock0 = earlierBytes(2, 12);
  r.carriedMaterialStock = earlierBytes(3, 8);
  // The empty entry in the middle has to keep its place; skipping it would move the third entry to
  // the second.
  r.characterEquipment = {earlierBytes(4, 20), {}, earlierBytes(5, 9)};
  r.defeatMarks = {earlierBytes(6, 5), {}, earlierBytes(7, 5)};
  r.itemStorage0 = earlierBytes(8, 90);
  r.dungeonItems = earlierBytes(9, 30);
  r.playerSnapshot = earlierBytes(10, 44);
  r.partnerSnapshots = {earlierBytes(11, 7), earlierBytes(12, 7)};
  // Below this version the extra storages keep their defaults, which is also how the reader leaves
  // them, so the same record can be expected back.
  if (version >= EarlierSaveFile::kFirstVersionWithStorages) {
    r.moneyBanks = {500, 600};
    r.fuelBanks = {70, 80};
    r.storageIndex = 2;
    r.workshopIndex = 1;
    r.materialStocks = {earlierBytes(13, 4), earlierBytes(14, 4)};
    r.itemStorages = {earlierBytes(15, 16), earlierBytes(16, 16)};
  }
  return r;
}

Fault decodeEarlier(const std::vector<uint8_t>& file, Record& out) { return EarlierSaveFile::Decode(file, kEarlierFileName, out); }

// Overwrites four bytes, lowest first, without a range check: at + 4 must not pass the end of b.
void pokeEarlierU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(EarlierSaveTest, GoodFilesDecodeToTheirRecords) {
  struct Case {
    const char* name;
    Record written;
    Record expected;
  };
  std::vector<Case> cases;
  cases.push_back({"version 2: storage 0 only", fullEarlierRecord(2), fullEarlierRecord(2)});
  cases.push_back({"version 3: storages 1 and 2 too", fullEarlierRecord(3), fullEarlierRecord(3)});
  {
    Record later = fullEarlierRecord(7);
    cases.push_back({"a later version reads as version 3", later, later});
  }
  {
    // Lists longer than this game takes: the elements past its limits go.
    Record written = fullEarlierRecord(3);
    // The full record already has two entries in each of these lists, so the third is the one that
    // must go.
    written.materialStocks.push_back(earlierBytes(20, 4));
    written.itemStorages.push_back(earlierBytes(21, 4));
    // Five entries more than the limit are written, and exactly kDefeatMarkTypes are expected
    // back.
    written.defeatMarks.assign(EarlierSaveFile::kDefeatMarkTypes + 5, earlierBytes(22, 2));
    Record expected = fullEarlierRecord(3);
    expected.defeatMarks.assign(EarlierSaveFile::kDefeatMarkTypes, earlierBytes(22, 2));
    cases.push_back({"over-long lists are cut", written, expected});
  }
  {
    Record empty;
    // A record with nothing set still has all its elements in the file; their zeros and empty
    // lists must decode without a fault.
    empty.version = 3;
    cases.push_back({"an empty game record reads as zeros", empty, empty});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record out;
    ASSERT_EQ(decodeEarlier(orrin::test::writeEarlierFile(c.written), out), Fault::None);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(EarlierSaveTest, TheHeaderVersionDecidesWhetherTheExtraStoragesAreRead) {
  // A record with storages 1 and 2 under a version-2 header: they are not read.
  const orrin::test::EarlierRecordBytes written = orrin::test::writeEarlierRecord(fullEarlierRecord(3));
  // The bytes of the version-3 elements are still in the file, so this also shows that data left
  // over behind the last element read is no fault.
  Record out;
  ASSERT_EQ(decodeEarlier(orrin::test::writeEarlierFile(written.bytes, 2), out), Fault::None);
  EXPECT_EQ(out, fullEarlierRecord(2));
}

// Clears element k of the record (k counts every element the reader reads,
// the skipped ones included, which clear nothing).
void clearEarlierElement(Record& r, size_t k) {
  // The position in this table is the element's number, so it must keep the order of the file: 23
  // entries, 0 to 22, of which 18 to 22 exist from version 3 on. An entry left out would shift all
  // those after it.
  const std::vector<std::function<void(Record&)>> clears = {
      [](Record& x) { x.moneyCarried = 0; },
      [](Record& x) { x.moneyBank0 = 0; },
      [](Record&) {},
      [](Record& x) { x.currentDungeon = 0; },
      [](Record&) {},
      [](Record& x) { x.fuelCarried = 0; },
      [](Record& x) { x.fuelBank0 = 0; },
      [](Record&) {},
      [](Record& x) { x.gameVars.clear(); },
      [](Record&) {},
      [](Record& x) { x.materialStock0.clear(); },
      [](Record& x) { x.carriedMaterialStock.clear(); },
      [](Record& x) { x.characterEquipment.clear(); },
      [](Record&) {},
      [](Record& x) { x.defeatMarks.clear(); },
      [](Record&) {},
      [](Record& x) { x.itemStorage0.clear(); },
      [](Record& x) {
        // These three fields share element 17, so a cut anywhere in it makes all three uncertain.
        x.dungeonItems.clear();
        x.playerSnapshot.clear();
        x.partnerSnapshots.clear();
      },
      [](Record& x) { x.moneyBanks = {}; },
      [](Record& x) { x.fuelBanks = {}; },
      [](Record& x) { x.storageIndex = x.workshopIndex = 0; },
      [](Record& x) { x.materialStocks.clear(); },
      [](Record& x) { x.itemStorages.clear(); },
  };
  // On failure this leaves only the helper, not the calling test, but it keeps the index below
  // inside the table.
  ASSERT_LT(k, clears.size());
  clears[k](r);
}

TEST(EarlierSaveTest, ARecordCutAnywhereKeepsWhatCameBeforeTheCut) {
  // Every length of a version-3 record, in a file with a right header: the
  // elements before the cut come over whole, those after it read as zeros
  // and empty lists (the element the cut falls in may be partial).
  const Record full = fullEarlierRecord(3);
  // ends[k] is the offset just past element k. The two checks below tie the writer's element count
  // to the table in clearEarlierElement and make sure that no bytes follow the last element.
  const orrin::test::EarlierRecordBytes written = orrin::test::writeEarlierRecord(full);
  ASSERT_EQ(written.ends.size(), 23u);
  ASSERT_EQ(written.ends.back(), written.bytes.size());
  // Runs from an empty record up to and including the whole one, where nothing is cleared.
  for (size_t cut = 0; cut <= written.bytes.size(); ++cut) {
    // Counts the elements that are complete at this cut. If the first two ended at 4 and 8, cuts
    // at 4 and at 7 would both give 1: element 0 is whole and element 1 is missing or partial.
    size_t cutElement = 0;
    while (cutElement < written.ends.size() && written.ends[cutElement] <= cut) ++cutElement;
    SCOPED_TRACE("cut at byte " + std::to_string(cut) + ", in element " + std::to_string(cutElement));
    const std::vector<uint8_t> part(written.bytes.begin(), written.bytes.begin() + static_cast<long>(cut));
    Record out;
    // The file is built around the shortened record, so its header and frame are right and only
    // the record reader can notice the cut.
    ASSERT_EQ(decodeEarlier(orrin::test::writeEarlierFile(part, 3), out), Fault::None);
    Record expected = full;
    for (size_t k = cutElement; k < written.ends.size(); ++k) clearEarlierElement(expected, k);
    // The reader may have kept part of this element, so it is cleared on both sides and left out
    // of the comparison.
    if (cutElement < written.ends.size()) clearEarlierElement(out, cutElement);
    ASSERT_EQ(out, expected);
  }
}

TEST(EarlierSaveTest, LyingCountsInTheRecordAreCappedToItsBytes) {
  // A u32 count of 0xFFFFFFFF at the start of each counted element: the
  // reader must not size anything from it.
  const orrin::test::EarlierRecordBytes written = orrin::test::writeEarlierRecord(fullEarlierRecord(3));
  const struct {
    const char* name;
    size_t element;
  } cases[] = {{"skipped u16 list", 9},  {"character equipment", 12}, {"defeat marks", 14},
               {"skipped blob array", 15}, {"money banks 1 and 2", 18}, {"item storages 1 and 2", 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> record = written.bytes;
    // An element starts where the one before it ends, so element 12 starts at ends[11]. This needs
    // an element number of at least 1.
    pokeEarlierU32(record, written.ends[c.element - 1], 0xFFFFFFFF);
    Record out;
    ASSERT_EQ(decodeEarlier(orrin::test::writeEarlierFile(record, 3), out), Fault::None);
    // A list whose entries take four bytes or more each can't have more entries than this in the
    // record, whatever its count claims.
    EXPECT_LE(out.characterEquipment.size(), record.size() / 4);
    EXPECT_LE(out.partnerSnapshots.size(), record.size() / 4);
    EXPECT_LE(out.defeatMarks.size(), EarlierSaveFile::kDefeatMarkTypes);
    EXPECT_LE(out.materialStocks.size(), EarlierSaveFile::kExtraStorages);
    EXPECT_LE(out.itemStorages.size(), EarlierSaveFile::kExtraStorages);
    // What came before the element is whole.
    EXPECT_EQ(out.moneyBank0, 98765u);
    EXPECT_EQ(out.gameVars, fullEarlierRecord(3).gameVars);
  }
}

TEST(EarlierSaveTest, DamagedOrForeignFilesAreRefusedWithOneLogLine) {
  const std::vector<uint8_t> good = orrin::test::writeEarlierFile(fullEarlierRecord(3));
  ASSERT_GT(good.size(), 40u);
  // What is left after the 16-byte header: magic at 0, compressed size at 4, uncompressed size at
  // 8, version at 12. The two edits that move the uncompressed size by one use just its low two
  // bytes, which holds while the record stays under 64 KiB.
  const size_t frame = good.size() - 16;
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  const auto cutTo = [](size_t n) -> Edit { return [n](std::vector<uint8_t>& b) { b.resize(n); }; };
  // Captures by value, because the edit runs long after the arguments are gone.
  const auto field = [](size_t at, uint32_t v) -> Edit { return [=](std::vector<uint8_t>& b) { pokeEarlierU32(b, at, v); }; };
  const struct {
    const char* name;
    Edit edit;
    Fault fault;
  } cases[] = {
      {"empty file", cutTo(0), Fault::ShortHeader},
      {"cut inside the magic", cutTo(3), Fault::ShortHeader},
      {"cut after the magic", cutTo(4), Fault::ShortHeader},
      {"cut after the compressed size", cutTo(8), Fault::ShortHeader},
      {"cut after the uncompressed size", cutTo(12), Fault::ShortHeader},
      {"cut inside the version", cutTo(15), Fault::ShortHeader},
      {"the header alone", cutTo(16), Fault::BadImage},
      {"cut inside the frame", cutTo(good.size() - 1), Fault::BadImage},
      {"this game's own magic", field(0, SaveImage::kMagic), Fault::OlderFormat},
      {"scrambled header",
       [](std::vector<uint8_t>& b) {
         // Byte 0 is changed with 0x6B, byte 1 with 0x78 and so on, so the sizes are garbled as
         // well as the magic. The expected fault shows that the magic is judged before them.
         for (size_t i = 0; i < b.size(); ++i) b[i] ^= static_cast<uint8_t>(0x6B + i * 13);
       },
       Fault::OlderFormat},
      {"compressed size one past the file", field(4, static_cast<uint32_t>(frame + 1)), Fault::BadImage},
      {"compressed size of 4 GiB", field(4, 0xFFFFFFFF), Fault::BadImage},
      {"compressed size one short", field(4, static_cast<uint32_t>(frame - 1)), Fault::BadImage},
      {"uncompressed size of 4 GiB", field(8, 0xFFFFFFFF), Fault::BadImage},
      {"uncompressed size just past the limit", field(8, SaveImage::kMaxPayload + 1), Fault::BadImage},
      {"uncompressed size one short", [](std::vector<uint8_t>& b) { pokeEarlierU32(b, 8, (b[8] | b[9] << 8) - 1u); },
       Fault::BadImage},
      {"uncompressed size one over", [](std::vector<uint8_t>& b) { pokeEarlierU32(b, 8, (b[8] | b[9] << 8) + 1u); },
       Fault::BadImage},
      {"frame that is no zstd frame", field(16, 0), Fault::BadImage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = good;
    c.edit(file);
    orrin::test::LogCapture log;
    // Starts out full, so that the comparison with an empty record proves that a refusal clears
    // what the caller passed in.
    Record out = fullEarlierRecord(3);
    EXPECT_EQ(decodeEarlier(file, out), c.fault);
    EXPECT_EQ(out, Record());
    EXPECT_EQ(log.count(kEarlierFileName), 1) << log.text();
  }
}

TEST(EarlierSaveTest, TheCarryTableKeepsTheCarriedThingsOnlyInItsZeroDungeons) {
  // Several pairs stand on both sides of a change: 57 and 58, 65 and 66, 69 to 71. 0xFFFF is the
  // largest number the type can hold and must be answered with false like any dungeon without the
  // permission.
  const struct {
    uint16_t dungeon;
    bool allowed;
  } cases[] = {{0, true},   {1, false},  {3, true},   {46, true},  {57, false}, {58, true},
               {65, true},  {66, false}, {69, false}, {70, true},  {71, false}, {0xFFFF, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(EarlierSaveFile::CarryAllowed(c.dungeon), c.allowed) << "dungeon " << c.dungeon;
  }
}

}  // namespace
