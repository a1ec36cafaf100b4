// The ranking blob of the play record: its layout field by field, snapshots
// and their item slots, duplicate groups, round trips through the play
// record and a slot save, and damaged blobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "game/actor/experience.h"
#include "game/dungeon/runparty.h"
#include "game/item/itemrecord.h"
#include "game/files/binaryio.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "support/equip_fixture.h"
#include "support/log_capture.h"
#include "support/ranking_tables.h"
#include "support/save_fixture.h"

namespace orrin::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The layout written by hand, as a save of an earlier build holds it.
Bytes SnapshotBytes(int16_t actorType, const std::vector<Bytes>& itemBlobs) {
  // The bytes are put together without the table's own writer, so a change made alike to its
  // reading and writing still shows up. The fixed fields take 44 bytes and the item list follows
  // them.
  BinaryWriter w;
  w.WriteI32(12);                 // level
  w.WriteU64(0x0102030405060708);  // experience
  w.WriteI64(-5);                 // next level's experience
  w.WriteI32(30);                 // hp
  w.WriteI32(40);                 // max hp
  // Satiety, maximum satiety, power and maximum power, one byte each. The four values differ so
  // that two swapped fields are noticed.
  for (uint8_t v : {uint8_t{90}, uint8_t{100}, uint8_t{3}, uint8_t{8}}) w.WriteU8(v);
  w.WriteI32(15);  // attack total
  w.WriteI32(-2);  // defence total
  w.WriteI16(2);   // behaviour order
  w.WriteI16(actorType);
  w.WriteBlobArray(itemBlobs);
  return w.Take();
}

// Three blobs of length 0, one for each equipment slot, which is how a snapshot without items is
// stored.
const std::vector<Bytes> kNoItems(3);

Bytes ResultBytes(int32_t score, uint16_t dungeon, const Bytes& player, const std::vector<Bytes>& partners) {
  // 60 bytes of fixed fields come before the player. The player is a single blob with its length
  // and the partners are a counted list of such blobs, so each snapshot can be skipped or cut
  // short without moving what follows it.
  BinaryWriter w;
  w.WriteU32(0x00010003);  // game version
  w.WriteI32(score);
  w.WriteI64(3661);  // play time
  for (uint32_t v : {8u, 912u, 4321u, 17u}) w.WriteU32(v);  // floor, turns, money, dwimble
  w.WriteI32(2);     // load count
  w.WriteU16(6);     // barrage stock
  w.WriteU16(31);    // max barrage
  w.WriteI16(0);     // outcome: defeated
  w.WriteI32(-1);    // outcome value
  w.WriteU16(dungeon);
  w.WriteI16(7);     // cause kind
  w.WriteI16(-3);    // cause value
  w.WriteU8(4);      // killer kind
  w.WriteU8(1);      // killer rank
  w.WriteI16(150);   // killer type
  w.WriteI32(44);    // killer level
  w.WriteBlob(player);
  w.WriteBlobArray(partners);
  return w.Take();
}

Bytes GroupBytes(int32_t dungeon, int64_t bestClearTime, const std::vector<Bytes>& results) {
  // The dungeon and the best time take 12 bytes. In a table's first group, the number of results
  // therefore lies at 4 + 4 + 12 = 20 from the start of the table, after the group count and the
  // group's length.
  BinaryWriter w;
  w.WriteI32(dungeon);
  w.WriteI64(bestClearTime);
  w.WriteBlobArray(results);
  return w.Take();
}

Bytes TableBytes(const std::vector<Bytes>& groups) {
  BinaryWriter w;
  w.WriteBlobArray(groups);
  return w.Take();
}

Bytes ItemBytes(const IItemImpl& item) {
  BinaryWriter w;
  WriteItemImpl(w, item);
  return w.Take();
}

Bytes Write(const RankingTable& table) {
  BinaryWriter w;
  table.Write(w);
  return w.Take();
}

Bytes Write(const PlayRecord& record) {
  BinaryWriter w;
  record.Write(w);
  return w.Take();
}

bool Read(RankingTable& table, const Bytes& bytes) {
  // The ranking tests read at format version 5. The table's own verdict is passed on, so a test
  // can tell a clean read from a damaged one.
  BinaryReader r(bytes, 5);
  return table.Read(r);
}

void Read(PlayRecord& record, const Bytes& bytes) {
  BinaryReader r(bytes, 5);
  record.Read(r);
}

TEST(RankingFormatTest, AnEmptyTableIsTheFourBytesOfAZeroCount) {
  RankingTable table;
  EXPECT_EQ(Write(table), (Bytes{0, 0, 0, 0}));
  // A result is ranked first so that the read of an empty table has something to remove. Read
  // replaces the contents and does not add to them.
  table.Rank(MakeRankedResult(3, 10, RunOutcome::Defeated, 5, 0, false), true);
  EXPECT_TRUE(Read(table, Bytes{0, 0, 0, 0}));
  EXPECT_TRUE(table.Groups().empty());
  // A play record written before the table had no ranking bytes at all: it
  // loads as an empty table, which is then written as its count.
  EXPECT_TRUE(Read(table, Bytes{}));
  EXPECT_TRUE(table.Groups().empty());
  EXPECT_EQ(Write(table), (Bytes{0, 0, 0, 0}));
}

TEST(RankingFormatTest, TheLayoutReadsFieldByFieldAndWritesBackEqual) {
  // The partners have different actor types, 30 and 31, so that their order can be checked as well
  // as their number.
  const Bytes table = TableBytes({GroupBytes(
      9, 1800, {ResultBytes(500, 9, SnapshotBytes(45, kNoItems), {SnapshotBytes(30, kNoItems), SnapshotBytes(31, kNoItems)})})});
  RankingTable read;
  ASSERT_TRUE(Read(read, table));
  // Equal bytes alone would not notice two fields of the same width swapped in both reading and
  // writing, which is why the fields are also checked one by one below.
  EXPECT_EQ(Write(read), table);
  ASSERT_EQ(read.Groups().size(), 1u);
  EXPECT_EQ(read.Groups()[0].dungeon, 9);
  EXPECT_EQ(read.Groups()[0].bestClearTime, 1800);
  const RunResult* r = read.FindResult(9, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->gameVersion, 0x00010003u);
  EXPECT_EQ(r->score, 500);
  EXPECT_EQ(r->playTime, 3661);
  EXPECT_EQ(r->floorReached, 8u);
  EXPECT_EQ(r->turnsTaken, 912u);
  EXPECT_EQ(r->moneyCarried, 4321u);
  EXPECT_EQ(r->dwimbleCarried, 17u);
  EXPECT_EQ(r->loadCount, 2);
  EXPECT_EQ(r->barrageStock, 6);
  EXPECT_EQ(r->maxBarrage, 31);
  EXPECT_EQ(r->Outcome(), RunOutcome::Defeated);
  EXPECT_EQ(r->outcomeValue, -1);
  EXPECT_EQ(r->dungeon, 9);
  EXPECT_EQ(r->causeKind, 7);
  EXPECT_EQ(r->causeValue, -3);
  EXPECT_EQ(r->killerKind, 4);
  EXPECT_EQ(r->killerRank, 1);
  EXPECT_EQ(r->killerType, 150);
  EXPECT_EQ(r->killerLevel, 44);
  EXPECT_EQ(r->player.level, 12);
  EXPECT_EQ(r->player.experience, 0x0102030405060708u);
  EXPECT_EQ(r->player.nextLevelExperience, -5);
  EXPECT_EQ(r->player.hp, 30);
  EXPECT_EQ(r->player.maxHp, 40);
  EXPECT_EQ(r->player.satiety, 90);
  EXPECT_EQ(r->player.maxSatiety, 100);
  EXPECT_EQ(r->player.power, 3);
  EXPECT_EQ(r->player.maxPower, 8);
  EXPECT_EQ(r->player.attackTotal, 15);
  EXPECT_EQ(r->player.defenseTotal, -2);
  EXPECT_EQ(r->player.behaviourOrder, 2);
  EXPECT_EQ(r->player.actorType, 45);
  ASSERT_EQ(r->partners.size(), 2u);
  EXPECT_EQ(r->partners[1].actorType, 31);
}

TEST(RankingFormatTest, MissingFieldsReadAsZeroAndTheCountDoesNotCutTheTable) {
  // A result blob of only its version and score; a group of eleven results.
  BinaryWriter shortResult;
  shortResult.WriteU32(1);
  shortResult.WriteI32(77);
  // Eleven results are one more than ranking keeps for a dungeon. The limit of ten belongs to
  // Rank; reading takes over what the file holds.
  std::vector<Bytes> results(11, ResultBytes(5, 2, SnapshotBytes(45, kNoItems), {}));
  // The first blob ends after 8 bytes, in the middle of a result. Its blob length bounds the
  // missing fields, so they read as 0 and the next result still starts in the right place.
  results[0] = shortResult.Data();
  RankingTable table;
  ASSERT_TRUE(Read(table, TableBytes({GroupBytes(2, -1, results)})));
  ASSERT_EQ(table.CountResults(2), 11u) << "kept as written, not cut to ten";
  const RunResult* r = table.FindResult(2, 0);
  EXPECT_EQ(r->score, 77);
  EXPECT_EQ(r->playTime, 0);
  EXPECT_EQ(r->outcome, 0) << "a missing field is 0, not the reset value";
  EXPECT_EQ(r->player.actorType, 0);
  EXPECT_TRUE(r->partners.empty());
  EXPECT_EQ(table.FindResult(2, 1)->score, 5) << "the file's order, not re-sorted";
}

TEST(RankingFormatTest, DuplicateGroupsAreKeptAndTheLookUpsSeeTheFirst) {
  const Bytes player = SnapshotBytes(45, kNoItems);
  // Two groups for dungeon 4, with one result in the first and two in the second.
  const Bytes bytes = TableBytes({GroupBytes(4, -1, {ResultBytes(10, 4, player, {})}),
                                  GroupBytes(4, 60, {ResultBytes(30, 4, player, {}), ResultBytes(20, 4, player, {})})});
  RankingTable table;
  ASSERT_TRUE(Read(table, bytes));
  ASSERT_EQ(table.Groups().size(), 2u);
  // The lookups stop at the first group of a dungeon. Scores 30 and 20 stay in the table and are
  // written back, but neither the count nor FindResult reaches them.
  EXPECT_EQ(table.CountResults(4), 1u);
  EXPECT_EQ(table.FindResult(4, 0)->score, 10);
  EXPECT_EQ(table.FindResult(4, 1), nullptr);
  EXPECT_EQ(Write(table), bytes);
  // A new result goes to the first of them.
  table.Rank(MakeRankedResult(4, 15, RunOutcome::Defeated, 1, 0, false), true);
  // The new score 15 joins the 10 in the first group. The second group keeps its two results, so
  // ranking does not merge the groups.
  EXPECT_EQ(table.CountResults(4), 2u);
  EXPECT_EQ(table.Groups()[1].results.size(), 2u);
}

// A ranking test that needs real equipment builds on the equipment fixture, whose weapon(),
// shield() and amulet() supply the items.
class RankingItemsTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
  }

  // The table of one result whose player snapshot holds these item blobs.
  static Bytes TableWithItems(const std::vector<Bytes>& itemBlobs) {
    // The result with the items stands second, behind one without any. Tests therefore look it up
    // at index 1, and the log calls the same place rank 2.
    return TableBytes({GroupBytes(6, -1, {ResultBytes(1, 6, SnapshotBytes(45, kNoItems), {}),
                                          ResultBytes(0, 6, SnapshotBytes(45, itemBlobs), {})})});
  }
};

TEST_F(RankingItemsTest, AnEmptySlotIsAnEmptyBlobAndOnlyThreeItemBlobsAreRead) {
  auto sword = weapon(1);
  auto lid = shield(2);
  auto charm = amulet(1);
  auto spare = weapon(2);
  // Five blobs where a snapshot has three slots. The first is empty and the last two, a weapon
  // each, must not be put into the free weapon slot.
  const Bytes table = TableWithItems({{}, ItemBytes(*lid), ItemBytes(*charm), ItemBytes(*spare), ItemBytes(*sword)});
  RankingTable read;
  ASSERT_TRUE(Read(read, table));
  const CharacterSnapshot& s = read.FindResult(6, 1)->player;
  EXPECT_EQ(s.items[0], nullptr);
  ASSERT_NE(s.items[1], nullptr);
  EXPECT_EQ(s.items[1]->type_, 2);
  ASSERT_NE(s.items[2], nullptr);
  EXPECT_EQ(s.items[2]->GetCategory(), eItemCategory::Amulet);
  // Written back: the three slots, the empty weapon slot an empty blob.
  EXPECT_EQ(Write(read), TableWithItems({{}, ItemBytes(*lid), ItemBytes(*charm)}));
}

TEST_F(RankingItemsTest, ItemsThatCannotBeMadeOrAreNotEquipmentAreDroppedWithALine) {
  // Just enough of an item to name a category and a type that the factory makes nothing for.
  BinaryWriter unmakeable;
  unmakeable.WriteU8(static_cast<uint8_t>(eItemCategory::Newspaper));
  unmakeable.WriteI16(0);
  std::unique_ptr<IItemImpl> goods = CreateInitializedItem(static_cast<int>(eItemCategory::Other), 51);
  // This item can be made, so what drops it later is the check for equipment and not a failed
  // creation. The two cases need different log lines.
  ASSERT_NE(goods, nullptr);
  auto charm = amulet(1);
  LogCapture log;
  RankingTable read;
  ASSERT_TRUE(Read(read, TableWithItems({unmakeable.Data(), ItemBytes(*goods), ItemBytes(*charm)})));
  const CharacterSnapshot& s = read.FindResult(6, 1)->player;
  EXPECT_EQ(s.items[0], nullptr);
  EXPECT_EQ(s.items[1], nullptr);
  // The amulet keeps the third slot. A dropped item leaves its own slot empty and the later ones
  // do not move up.
  EXPECT_NE(s.items[2], nullptr);
  // One line for each dropped item, naming the result it belonged to. The rank in it counts from
  // 1.
  EXPECT_EQ(log.count("dungeon 6, rank 2"), 2) << log.text();
  EXPECT_EQ(log.count("cannot be made"), 1);
  EXPECT_EQ(log.count("is not equipment"), 1);
}

TEST_F(RankingItemsTest, PlayRecordsWithFullTablesRoundTripByteForByte) {
  PlayRecord record;
  record.SetClock([] { return uint64_t{5}; });
  record.FindOrAddCharacterPlayRecord(45).clears = 3;
  record.SetProgressBit(7);
  // Three dungeons with ten results each and two partners in each result, so the groups are at
  // their limit before one more is ranked.
  FillRankingTable(record.Ranking(), {0, 3, 12}, 10, 2);
  // The best of dungeon 3 wields a levelled weapon with an orb.
  auto best = MakeRankedResult(3, 999999, RunOutcome::Cleared, 100, 2);
  auto* blade = dynamic_cast<CEquipImpl*>(best->player.items[0].get());
  ASSERT_NE(blade, nullptr);
  blade->AddLevel(4);
  blade->AppendOrb(orb(eOrbType::Catch));
  // Taken before the move, because best is empty afterwards. The table keeps the same object and
  // does not copy it, so this pointer and blade stay valid while the result is ranked.
  const RunResult* bestHeld = best.get();
  record.Ranking().Rank(std::move(best), true);
  EXPECT_EQ(record.Ranking().FindResult(3, 0), bestHeld);
  // Ten results were there and the new one has the highest score, so the eleventh place falls away
  // and the count stays at 10.
  EXPECT_EQ(record.Ranking().CountResults(3), 10u) << "dungeon 3's lowest result was ranked out";
  const Bytes first = Write(record);

  PlayRecord copy;
  LogCapture log;
  Read(copy, first);
  EXPECT_EQ(Write(copy), first);
  // An empty log shows that no item was dropped on the way, which the loops below confirm slot by
  // slot.
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(copy.Ranking().Groups().size(), 3u);
  EXPECT_EQ(copy.Ranking().CountResults(12), 10u);
  const RunResult* loaded = copy.Ranking().FindResult(3, 0);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->partners.size(), 2u);
  for (const CharacterSnapshot* s : {&loaded->player, &loaded->partners[0], &loaded->partners[1]}) {
    for (const auto& item : s->items) EXPECT_NE(item, nullptr);
  }
  EXPECT_TRUE(loaded->player.items[0]->HasFlags(ItemStateFlags::Cursed));
  // The weapon's state is part of its blob: the orb added above and the curse both have to
  // survive, not just category and type.
  EXPECT_EQ(loaded->player.items[0]->GetOrbs().size(), blade->GetOrbs().size());
  // Which result came last is not part of the saved layout, so a table that was read has none.
  EXPECT_EQ(copy.Ranking().LatestResult(), nullptr);
  EXPECT_TRUE(copy.TestProgressBit(7));
}

TEST_F(RankingItemsTest, ASnapshotCopiesWhatTheActorWearsIdentified) {
  CActor wearer;
  auto sword = weapon(1);
  auto lid = shield(2);
  for (CEquipImpl* item : {sword.get(), lid.get()}) {
    item->SetInventoryHolder(&wearer);
    // Slot 0 takes the weapon and slot 1 the shield; slot 2 stays empty and should give an empty
    // snapshot slot.
    wearer.Equip(item->IsCategory(eItemCategory::Weapon) ? 0 : 1, item, true);
  }
  ASSERT_EQ(wearer.equipment_[0], sword.get());
  // Set once the weapon is worn, so the copy in the snapshot and the worn item can be compared on
  // this flag.
  sword->flags_ |= ItemStateFlags::Unidentified;
  wearer.level_ = 7;
  wearer.exp_ = 1234;
  wearer.hp_ = 20;
  wearer.maxHp_ = 35;
  wearer.actorType_ = 30;
  wearer.partnerTactics_ = 2;
  // The same actor is captured in both roles. The partner tactics count only for a friend; a
  // player gets -1 as behaviour order although the field still holds 2.
  for (const eActorCategory category : {eActorCategory::Friend, eActorCategory::Player}) {
    SCOPED_TRACE(static_cast<int>(category));
    wearer.category_ = category;
    CharacterSnapshot s;
    CaptureSnapshot(s, wearer);
    EXPECT_EQ(s.level, 7);
    EXPECT_EQ(s.experience, 1234u);
    // The threshold of the level after the current one: the actor is at level 7, so it is the
    // figure for level 8.
    EXPECT_EQ(s.nextLevelExperience, static_cast<int64_t>(ExpForLevel(8)));
    EXPECT_EQ(s.hp, 20);
    EXPECT_EQ(s.maxHp, 35);
    EXPECT_EQ(s.actorType, 30);
    EXPECT_EQ(s.behaviourOrder, category == eActorCategory::Friend ? 2 : -1);
    // The totals are the sum over the worn items, here weapon and shield, and the shield counts
    // towards attack as the weapon does towards defence.
    EXPECT_EQ(s.attackTotal, static_cast<int32_t>(sword->GetAttackFactor() + lid->GetAttackFactor()));
    EXPECT_EQ(s.defenseTotal, static_cast<int32_t>(sword->GetDefenseFactor() + lid->GetDefenseFactor()));
    ASSERT_NE(s.items[0], nullptr);
    // The snapshot owns a copy, so later changes to the actor's equipment cannot alter a recorded
    // result. The copy also belongs to no inventory, hence the location None below.
    EXPECT_NE(s.items[0].get(), sword.get());
    EXPECT_EQ(s.items[0]->type_, sword->type_);
    EXPECT_FALSE(s.items[0]->IsUnidentified()) << "the copy is identified";
    EXPECT_TRUE(sword->IsUnidentified()) << "the worn item is not";
    EXPECT_EQ(s.items[0]->location_, eItemLocation::None);
    EXPECT_EQ(s.items[2], nullptr);
  }
  // The weapon and the shield are declared after the actor and so destroyed before it. Without
  // this the actor would be left holding pointers to destroyed items.
  wearer.UnequipAll();
}

TEST_F(RankingItemsTest, TheRunPartyGivesTheRecordThePlayersFiguresAndASnapshotPerFilledSlot) {
  CActor player;
  CActor partner;
  auto sword = weapon(1);
  sword->SetInventoryHolder(&player);
  player.Equip(0, sword.get(), true);
  player.level_ = 4;
  partner.level_ = 9;
  partner.category_ = eActorCategory::Friend;
  partner.partnerTactics_ = 1;

  RunSources sources;
  // A party with a gap. The list of captures keeps both places, so a partner's position in the
  // record matches the slot it had.
  CActor* slots[] = {&partner, nullptr};
  SetRunParty(sources, &player, slots);
  ASSERT_TRUE(sources.player.has_value());
  EXPECT_EQ(sources.player->maxBarrage, player.GetMaxBarrage());
  EXPECT_EQ(sources.player->belongingsPrice, 0u) << "no bag, nothing to price";
  ASSERT_EQ(sources.capturePartners.size(), 2u);
  EXPECT_FALSE(sources.capturePartners[1]) << "an empty slot has no capture";

  RunResult result;
  // Capture fills the snapshots from the callables in the sources, which stand for the actors
  // given to SetRunParty. The actors must therefore still exist at this point.
  result.Capture(RunEndCause{}, sources);
  EXPECT_EQ(result.player.level, 4);
  ASSERT_NE(result.player.items[0], nullptr);
  EXPECT_EQ(result.player.items[0]->type_, sword->type_);
  ASSERT_EQ(result.partners.size(), 2u);
  EXPECT_EQ(result.partners[0].level, 9);
  EXPECT_EQ(result.partners[0].behaviourOrder, 1);
  // This is the reset value -1. It differs from the 0 that a snapshot with missing bytes gets when
  // it is read from a file.
  EXPECT_EQ(result.partners[1].actorType, -1) << "an empty slot keeps a reset snapshot";

  // Without a player the sources are emptied again, not left from before.
  SetRunParty(sources, nullptr, {});
  EXPECT_FALSE(sources.player.has_value());
  EXPECT_FALSE(sources.capturePlayer);
  EXPECT_TRUE(sources.capturePartners.empty());
  // The weapon is destroyed before the player, being declared later, so it has to come off first.
  player.UnequipAll();
}

// A play record whose table has two groups of three results without items;
// results are told apart by their scores.
struct DamagedTableTest : ::testing::Test {
  PlayRecord record;
  std::vector<int32_t> scores;  // the table's results in order

  void SetUp() override {
    record.SetClock([] { return uint64_t{5}; });
    // This bit and the save time are stored behind the ranking blob. They read back correctly only
    // if the reader finds the blob's end whatever is damaged inside it.
    record.SetProgressBit(20);
    record.SetSaveTime(0x1122334455667788);
    for (const uint16_t dungeon : {uint16_t{1}, uint16_t{8}}) {
      for (int32_t i = 0; i < 3; ++i) {
        // Dungeon 1 gets 190, 189, 188 and dungeon 8 gets 890, 889, 888. Falling scores are ranked
        // in the order they are added, so the scores list matches the table's order without
        // sorting.
        const int32_t score = dungeon * 100 + 90 - i;
        record.Ranking().Rank(MakeRankedResult(dungeon, score, RunOutcome::Defeated, 1, 1, false), true);
        scores.push_back(score);
      }
    }
    record.Ranking().ResetPending();
  }

  // Flattens the table group by group, in the same order in which SetUp fills the scores list.
  static std::vector<int32_t> ScoresOf(const RankingTable& table) {
    std::vector<int32_t> out;
    for (const RankingGroup& g : table.Groups()) {
      for (const auto& r : g.results) out.push_back(r->score);
    }
    return out;
  }
};

TEST_F(DamagedTableTest, ACutRecordKeepsTheResultsReadWholeBeforeTheCut) {
  const Bytes whole = Write(record);
  // The ranking blob lies after the two empty arrays and its length.
  const size_t rankingEnd = whole.size() - (4 + 12) - 8;
  // Cut before the ranking blob's length the record simply ends there.
  constexpr size_t kRankingLengthAt = 4 + 4;
  LogCapture log;
  int lines = 0;
  size_t lastKept = 0;
  // Every length from an empty record to the whole one is tried, so a cut falls inside each field
  // at least once.
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    PlayRecord copy;
    copy.SetClock([] { return uint64_t{5}; });
    Read(copy, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    const std::vector<int32_t> kept = ScoresOf(copy.Ranking());
    // Must be checked first: the comparison below walks as far as kept reaches and would run past
    // the end of scores if more results came back than were saved.
    ASSERT_LE(kept.size(), scores.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), scores.begin())) << "a prefix of the table";
    // One more byte in the file can never cost a result that a shorter file already gave.
    EXPECT_GE(kept.size(), lastKept);
    lastKept = kept.size();
    const int now = log.count("Play record: its ranking table");
    // Up to 8 bytes there are only the two array counts, so no ranking blob has begun and nothing
    // is logged. From 9 bytes on the blob has begun and is incomplete until rankingEnd, which
    // calls for exactly one line. The log spans all cuts, so the difference to the previous count
    // is what matters.
    EXPECT_EQ(now - lines, cut > kRankingLengthAt && cut < rankingEnd ? 1 : 0);
    lines = now;
    if (cut >= rankingEnd) {
      EXPECT_EQ(kept.size(), scores.size());
    }
  }
}

TEST_F(DamagedTableTest, CountsPastTheBytesKeepWholeResultsAndTheRestOfTheRecordLoads) {
  const Bytes whole = Write(record);
  // Two empty arrays of 4 bytes each and the blob's own length come before the table. That length
  // is left as it is in each case, so the outer reader still knows where the blob ends.
  constexpr size_t kRankingAt = 4 + 4 + 4;
  struct Case {
    const char* name;
    size_t offset;  // from the table's start
    uint32_t value;
    size_t kept;
  };
  // The first group's blob: its length at 4, dungeon at 8, time at 12, result count at 20.
  const Case cases[] = {
      {"a huge group count", 0, 0xFFFFFFFF, 6},
      {"a huge result count", 20, 0xFFFFFFFF, 3},
      {"a result count one past", 20, 4, 3},
      {"a first result longer than its group", 24, 0x7FFFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes damaged = whole;
    // Overwrites four bytes with the low byte first: the value 4 becomes 4, 0, 0, 0.
    for (int b = 0; b < 4; ++b) damaged[kRankingAt + c.offset + static_cast<size_t>(b)] = static_cast<uint8_t>(c.value >> (8 * b));
    LogCapture log;
    PlayRecord copy;
    Read(copy, damaged);
    EXPECT_EQ(ScoresOf(copy.Ranking()).size(), c.kept);
    EXPECT_EQ(log.count("Play record: its ranking table"), 1) << log.text();
    EXPECT_TRUE(copy.TestProgressBit(20)) << "what follows the ranking blob still loads";
    EXPECT_EQ(copy.SaveTime(), 0x1122334455667788u);
  }
}

TEST_F(DamagedTableTest, GarbageInsideTheBlobNeverEscapesIt) {
  const Bytes whole = Write(record);
  constexpr size_t kRankingAt = 4 + 4 + 4;
  const size_t rankingEnd = whole.size() - (4 + 12) - 8;
  // A fixed start and unsigned arithmetic that wraps give the same damage on each run, so a
  // failing round number can be reproduced.
  uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    Bytes damaged = whole;
    for (int n = 0; n < 8; ++n) {
      state = state * 1103515245 + 12345;
      // The remainder keeps the position between the start of the table and rankingEnd, so neither
      // the blob's length nor what lies behind it is touched. The value comes from higher bits,
      // since the low bits of such a generator repeat quickly. Two of the eight writes may hit the
      // same byte.
      damaged[kRankingAt + state % (rankingEnd - kRankingAt)] = static_cast<uint8_t>(state >> 16);
    }
    PlayRecord copy;
    Read(copy, damaged);
    ASSERT_TRUE(copy.TestProgressBit(20)) << round;
    ASSERT_EQ(copy.SaveTime(), 0x1122334455667788u) << round;
    // What was read writes and reads back to the same bytes.
    const Bytes once = Write(copy);
    PlayRecord again;
    Read(again, once);
    // The first write need not equal the damaged input, because dropped results and items are
    // gone. From then on the bytes must not change again, so a damaged save settles after one load
    // and save.
    ASSERT_EQ(Write(again), once) << round;
  }
}

class RankingSlotTest : public SaveFolderTest {};

TEST_F(RankingSlotTest, ASlotSaveAndLoadKeepsTheTableByteForByte) {
  // Polls once a millisecond for up to 20 seconds. The assertion sits inside the lambda, so a
  // timeout fails the test but returns only from the lambda and not from the test.
  const auto waitUntil = [](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(done());
  };
  SaveState saved;
  FillRankingTable(saved.play.Ranking(), {0, 5}, 10, 2);
  {
    auto m = saved.makeManager();
    ASSERT_TRUE(m->StartSaveThread());
    m->SetCurrentSlot(CSaveManager::Slot1);
    ASSERT_TRUE(m->SaveSlot());
    // SaveSlot only starts the work and the save thread does it. The failure flag means something
    // only once the saving has ended.
    waitUntil([&] { return !m->IsSaving(); });
    EXPECT_FALSE(m->LastSaveFailed());
    // The thread is stopped before its manager goes out of scope, so the second manager starts
    // when the first is done with the files.
    m->StopSaveThread();
  }
  // A second, empty state with its own manager, so the table found later can only have come from
  // the files.
  SaveState state;
  auto m = state.makeManager();
  ASSERT_TRUE(m->StartSaveThread());
  m->SetCurrentSlot(CSaveManager::NoSlot);
  m->RequestFileStatus();
  m->RequestReadAll(false);
  // The read of the files also runs on the thread. Loading the slot has to wait for it, as
  // LoadCurrentSlot works from what was read.
  waitUntil([&] { return m->IsReadFinished(); });
  m->SetCurrentSlot(CSaveManager::Slot1);
  ASSERT_TRUE(m->LoadCurrentSlot(true));
  EXPECT_EQ(state.play.Ranking().CountResults(5), 10u);
  // The load adds the selected character's counters; the table is as saved.
  EXPECT_EQ(Write(state.play.Ranking()), Write(saved.play.Ranking()));
  m->StopSaveThread();
}

}  // namespace
}  // namespace orrin::test
