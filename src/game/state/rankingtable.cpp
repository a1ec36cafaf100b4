// The ranking table: recording results and the ranking blob of the play record.
#include "game/state/rankingtable.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "game/dictionaries/actortypes.h"
#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/playtime.h"
#include "game/state/storeditems.h"
#include "vx/system/logging.h"

namespace {

// The order and width of the fields must match ReadSnapshot, so change both together.
void WriteSnapshot(BinaryWriter& writer, const CharacterSnapshot& s) {
  writer.WriteI32(s.level);
  writer.WriteU64(s.experience);
  writer.WriteI64(s.nextLevelExperience);
  writer.WriteI32(s.hp);
  writer.WriteI32(s.maxHp);
  writer.WriteU8(s.satiety);
  writer.WriteU8(s.maxSatiety);
  writer.WriteU8(s.power);
  writer.WriteU8(s.maxPower);
  writer.WriteI32(s.attackTotal);
  writer.WriteI32(s.defenseTotal);
  writer.WriteI16(s.behaviourOrder);
  writer.WriteI16(s.actorType);
  // Always the three slots; an empty slot is an empty blob.
  writer.WriteU32(CharacterSnapshot::kSlots);
  BinaryWriter item;
  for (const auto& slot : s.items) {
    item.Clear();
    // An empty slot leaves the scratch writer empty, and ReadSnapshot takes the resulting empty
    // blob as an empty slot.
    if (slot) WriteItemImpl(item, *slot);
    writer.WriteBlob(item.Data());
  }
}

// Fixed fields first, then the player's snapshot, then a count and one snapshot per partner. Each
// snapshot has its own blob, so ReadSnapshot may leave trailing elements unread without shifting
// the field that follows.
void WriteResult(BinaryWriter& writer, const RunResult& r) {
  writer.WriteU32(r.gameVersion);
  writer.WriteI32(r.score);
  writer.WriteI64(r.playTime);
  writer.WriteU32(r.floorReached);
  writer.WriteU32(r.turnsTaken);
  writer.WriteU32(r.moneyCarried);
  writer.WriteU32(r.dwimbleCarried);
  writer.WriteI32(r.loadCount);
  writer.WriteU16(r.barrageStock);
  writer.WriteU16(r.maxBarrage);
  writer.WriteI16(r.outcome);
  writer.WriteI32(r.outcomeValue);
  writer.WriteU16(r.dungeon);
  writer.WriteI16(r.causeKind);
  writer.WriteI16(r.causeValue);
  writer.WriteU8(r.killerKind);
  writer.WriteU8(r.killerRank);
  writer.WriteI16(r.killerType);
  writer.WriteI32(r.killerLevel);
  BinaryWriter snapshot;
  WriteSnapshot(snapshot, r.player);
  writer.WriteBlob(snapshot.Data());
  writer.WriteU32(static_cast<uint32_t>(r.partners.size()));
  for (const CharacterSnapshot& partner : r.partners) {
    snapshot.Clear();
    WriteSnapshot(snapshot, partner);
    writer.WriteBlob(snapshot.Data());
  }
}

// What a result's fields can hold: the run's own limits, the actor types,
// the kinds and ranks of a defeating actor.
constexpr int64_t kActorTypes = ActorTypeOf(eActorType::MaxType);
constexpr int64_t kKillerKinds = 5;  // player, friend, non-player, enemy, boss
constexpr int64_t kKillerRanks = GameData::kDefeatRanks;
constexpr int64_t kPlayTimeMax = static_cast<int64_t>(kMaxShownPlayTime);

// Where a snapshot's items are read: named in the lines of dropped items.
struct SnapshotPlace {
  int32_t dungeon;
  size_t rank;  // 1 for the best result
};

// Expects a reader that covers one snapshot blob. The place serves the warnings only; a bad item
// costs its slot, not the snapshot.
void ReadSnapshot(BinaryReader& reader, CharacterSnapshot& s, const SnapshotPlace& place) {
  s.Reset();
  s.level = reader.ReadI32();
  s.experience = reader.ReadU64();
  s.nextLevelExperience = reader.ReadI64();
  s.hp = reader.ReadI32();
  s.maxHp = reader.ReadI32();
  s.satiety = reader.ReadU8();
  s.maxSatiety = reader.ReadU8();
  s.power = reader.ReadU8();
  s.maxPower = reader.ReadU8();
  s.attackTotal = reader.ReadI32();
  s.defenseTotal = reader.ReadI32();
  s.behaviourOrder = reader.ReadI16();
  s.actorType = reader.ReadI16();
  reader.RequireRange("a ranked snapshot's level", s.level, 0, INT32_MAX);
  reader.RequireRange("a ranked snapshot's experience to the next level", s.nextLevelExperience, 0, INT64_MAX);
  reader.RequireRange("a ranked snapshot's HP", s.hp, 0, INT32_MAX);
  reader.RequireRange("a ranked snapshot's maximum HP", s.maxHp, 0, INT32_MAX);
  reader.RequireRange("a ranked snapshot's attack total", s.attackTotal, 0, INT32_MAX);
  reader.RequireRange("a ranked snapshot's defence total", s.defenseTotal, 0, INT32_MAX);
  // For the behaviour order and the actor type -1 is a valid value, unlike the fields above, which
  // start at 0.
  reader.RequireRange("a ranked snapshot's behaviour order", s.behaviourOrder, -1, INT16_MAX);
  reader.RequireRange("a ranked snapshot's actor type", s.actorType, -1, kActorTypes - 1);
  // Only the three slots are read; further elements are left unread.
  const uint32_t count =
      std::min<uint32_t>(reader.CapCount(reader.ReadU32(), BinaryReader::kBlobPrefixSize), CharacterSnapshot::kSlots);
  BinaryReader element;
  // A stored count of 5 reads slots 0..2, and a count of 1 fills slot 0 at most.
  for (uint32_t slot = 0; slot < count; ++slot) {
    reader.ReadBlob(element);
    if (element.Exhausted()) continue;
    // The item is read from its own blob, so one that cannot be made does not disturb the slots
    // after it.
    std::unique_ptr<IItemImpl> item = ReadItemImpl(element);
    if (!item) {
      VX_LOG_WARNING << "Ranking table: dungeon " << place.dungeon << ", rank " << place.rank << ": the item of slot "
                     << slot << " of actor type " << s.actorType << " cannot be made; the slot stays empty";
      continue;
    }
    if (!item->IsEquipment()) {
      VX_LOG_WARNING << "Ranking table: dungeon " << place.dungeon << ", rank " << place.rank << ": the item "
                     << int{item->category_} << "/" << item->type_ << " in slot " << slot << " of actor type "
                     << s.actorType << " is not equipment; the slot stays empty";
      continue;
    }
    // Stored under its own slot number, so a skipped item does not move later ones forward.
    s.items[slot] = std::move(item);
  }
}

// Reads the fields in the order of WriteResult and checks them before the snapshots. The rank only
// names the result in warnings about its items.
void ReadResult(BinaryReader& reader, RunResult& r, size_t rank) {
  r.Reset();
  r.gameVersion = reader.ReadU32();
  r.score = reader.ReadI32();
  r.playTime = reader.ReadI64();
  r.floorReached = reader.ReadU32();
  r.turnsTaken = reader.ReadU32();
  r.moneyCarried = reader.ReadU32();
  r.dwimbleCarried = reader.ReadU32();
  r.loadCount = reader.ReadI32();
  r.barrageStock = reader.ReadU16();
  r.maxBarrage = reader.ReadU16();
  r.outcome = reader.ReadI16();
  r.outcomeValue = reader.ReadI32();
  r.dungeon = reader.ReadU16();
  r.causeKind = reader.ReadI16();
  r.causeValue = reader.ReadI16();
  r.killerKind = reader.ReadU8();
  r.killerRank = reader.ReadU8();
  r.killerType = reader.ReadI16();
  r.killerLevel = reader.ReadI32();
  reader.RequireRange("a ranked result's play time", r.playTime, 0, kPlayTimeMax);
  reader.RequireRange("a ranked result's money carried", r.moneyCarried, 0, GameData::kMoneyCarriedLimit);
  reader.RequireRange("a ranked result's dwimble carried", r.dwimbleCarried, 0, GameData::kFuelCarriedLimit);
  reader.RequireRange("a ranked result's load count", r.loadCount, 0, kMaxRecordCount);
  // One more than the usual counter limit is accepted, so 1000000000 turns still pass.
  reader.RequireRange("a ranked result's turns", r.turnsTaken, 0, int64_t{kMaxRecordCount} + 1);
  reader.RequireRange("a ranked result's outcome", r.outcome, static_cast<int64_t>(RunOutcome::None),
                      static_cast<int64_t>(RunOutcome::ReturnedHome));
  // Only a clear records a value (the ending); every other outcome -1.
  if (r.Outcome() != RunOutcome::Cleared && r.outcomeValue != -1) {
    reader.Refuse("a ranked result's outcome value is " + std::to_string(r.outcomeValue) + " for outcome " +
                  std::to_string(r.outcome) + ", which keeps none");
  }
  reader.RequireRange("a ranked result's defeating kind", r.killerKind, 0, kKillerKinds - 1);
  reader.RequireRange("a ranked result's defeating rank", r.killerRank, 0, kKillerRanks - 1);
  reader.RequireRange("a ranked result's defeating actor type", r.killerType, -1, kActorTypes - 1);
  reader.RequireRange("a ranked result's defeating level", r.killerLevel, 0, INT32_MAX);
  // Built only now because the dungeon has to be read first.
  const SnapshotPlace place{r.dungeon, rank};
  BinaryReader snapshot;
  reader.ReadBlob(snapshot);
  ReadSnapshot(snapshot, r.player, place);
  // Every partner takes at least a blob prefix, so the count is capped on that size before it sets
  // the size of the vector.
  const uint32_t partners = reader.CapCount(reader.ReadU32(), BinaryReader::kBlobPrefixSize);
  r.partners.resize(partners);
  for (CharacterSnapshot& partner : r.partners) {
    reader.ReadBlob(snapshot);
    ReadSnapshot(snapshot, partner, place);
  }
}

}  // namespace

RankingTable::RankingTable() = default;

RankingTable::~RankingTable() = default;

// latest_ is a plain pointer to a result owned by pending_ or by a group, so it has to be dropped
// together with pending_. Results already in a group stay there.
void RankingTable::ResetPending() {
  pending_.reset();
  endCause_ = RunEndCause{};
  latest_ = nullptr;
}

void RankingTable::Clear() {
  groups_.clear();
  // latest_ may have pointed into the groups just cleared; this keeps it from dangling.
  ResetPending();
}

// Call it before RecordResult, which copies the cause into the result. It also lets go of the
// previous run's result.
void RankingTable::SetEndCause(int16_t causeKind, int16_t causeValue, int16_t killerType, uint8_t killerKind,
                               uint8_t killerRank, int32_t killerLevel) {
  // Has to come before the assignment, because it resets endCause_ as well.
  ResetPending();
  endCause_ = RunEndCause{.causeKind = causeKind,
                          .causeValue = causeValue,
                          .killerKind = killerKind,
                          .killerRank = killerRank,
                          .killerType = killerType,
                          .killerLevel = killerLevel};
}

// Builds a result from the stored end cause and the given sources, then hands it to Rank. A result
// that is not to be recorded goes there too, so that latest_ can still refer to it.
void RankingTable::RecordResult(const RunSources& sources) {
  auto result = std::make_unique<RunResult>();
  result->Capture(endCause_, sources);
  // Without game data the flag counts as not set, and sources.recordResult alone decides.
  const bool unrecorded = sources.game != nullptr && sources.game->vars.GetFlag(eGF::unrecorded_result);
  Rank(std::move(result), sources.recordResult && !unrecorded);
}

// Takes ownership of the result. It ends in its dungeon's group, or in pending_ when it is not
// ranked or falls off the end of a full list; either way latest_ points to it. A null result just
// clears both members.
void RankingTable::Rank(std::unique_ptr<RunResult> result, bool ranked) {
  pending_.reset();
  latest_ = nullptr;
  if (!result) return;
  // Moving a unique_ptr does not move the object, so this pointer stays good through the sort and
  // any growth of the vectors.
  RunResult* added = result.get();
  latest_ = added;
  if (!ranked) {
    pending_ = std::move(result);
    return;
  }
  const auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const RankingGroup& g) { return g.dungeon == int32_t{added->dungeon}; });
  const bool cleared = added->Outcome() == RunOutcome::Cleared;
  if (group == groups_.end()) {
    RankingGroup fresh;
    fresh.dungeon = added->dungeon;
    // -1 stands for a dungeon that has no recorded clear yet.
    fresh.bestClearTime = cleared ? added->playTime : -1;
    fresh.results.push_back(std::move(result));
    groups_.push_back(std::move(fresh));
    return;
  }
  std::vector<std::unique_ptr<RunResult>>& results = group->results;
  results.push_back(std::move(result));
  // Equal scores keep their order: a new result goes after the held ones.
  std::stable_sort(results.begin(), results.end(),
                   [](const auto& a, const auto& b) { return a->score > b->score; });
  if (results.size() > RankingGroup::kMaxResults) {
    std::unique_ptr<RunResult> last = std::move(results.back());
    results.pop_back();
    // If the new result is the one dropped, pending_ keeps it alive for latest_; an older one is
    // destroyed here. With a full list whose lowest score is 500, a new 500 sorts after it and is
    // the one to go.
    if (last.get() == added) pending_ = std::move(last);
  }
  // Runs after the trimming on purpose: a clear that missed the list still counts for the best
  // time, and added is alive in either place.
  if (cleared) {
    // As unsigned, the -1 of a group without a clear becomes the largest value, so the first real
    // time wins: -1 and 5400 give 5400, then 5400 and 6000 stay 5400.
    group->bestClearTime = static_cast<int64_t>(
        std::min(static_cast<uint64_t>(group->bestClearTime), static_cast<uint64_t>(added->playTime)));
  }
}

// Writes a blob per group with a blob per result inside it, in list order. The end cause, pending_
// and latest_ belong to the current run and are not saved.
void RankingTable::Write(BinaryWriter& writer) const {
  writer.WriteU32(static_cast<uint32_t>(groups_.size()));
  BinaryWriter group;
  BinaryWriter result;
  for (const RankingGroup& g : groups_) {
    group.Clear();
    group.WriteI32(g.dungeon);
    group.WriteI64(g.bestClearTime);
    group.WriteU32(static_cast<uint32_t>(g.results.size()));
    for (const auto& r : g.results) {
      result.Clear();
      // Dereferenced without a test because neither Rank nor Read puts a null pointer into a
      // group.
      WriteResult(result, *r);
      group.WriteBlob(result.Data());
    }
    writer.WriteBlob(group.Data());
  }
}

// Replaces the whole table and returns false when a group or result is cut short. The results read
// whole before the cut remain, so a caller can go on with them.
bool RankingTable::Read(BinaryReader& reader) {
  Clear();
  bool whole = true;
  const uint32_t groupCount = reader.CapCount(reader.ReadU32(), BinaryReader::kBlobPrefixSize);
  BinaryReader groupReader;
  BinaryReader resultReader;
  for (uint32_t g = 0; g < groupCount && whole; ++g) {
    // A group whose blob is cut is still read below, which saves the whole results at its start;
    // the loop then ends, since whole is false.
    whole = reader.ReadWholeBlob(groupReader);
    RankingGroup group;
    group.dungeon = groupReader.ReadI32();
    group.bestClearTime = groupReader.ReadI64();
    groupReader.RequireRange("a ranking group's dungeon", group.dungeon, 0, UINT16_MAX);
    groupReader.RequireRange("a ranking group's best clear time", group.bestClearTime, -1, kPlayTimeMax);
    const uint32_t resultCount = groupReader.CapCount(groupReader.ReadU32(), BinaryReader::kBlobPrefixSize);
    for (uint32_t i = 0; i < resultCount; ++i) {
      // A result cut off by the end of the data is not kept, nor anything after it.
      if (!groupReader.ReadWholeBlob(resultReader)) {
        whole = false;
        break;
      }
      auto r = std::make_unique<RunResult>();
      // The result is not in the list yet, so size + 1 is its rank: 1 for the first.
      ReadResult(resultReader, *r, group.results.size() + 1);
      // A group holds the results of its own dungeon.
      resultReader.RequireRange("a ranked result's dungeon", r->dungeon, group.dungeon, group.dungeon);
      // Kept in stored order; sorting happens only when Rank next adds to the group.
      group.results.push_back(std::move(r));
    }
    // A group cut before its first whole result holds nothing worth keeping.
    if (whole || !group.results.empty()) groups_.push_back(std::move(group));
  }
  return whole;
}

// Index 0 is the first in the list. The table keeps ownership, and the pointer dies when the
// result is pushed out by a better one or the table is cleared or read again.
const RunResult* RankingTable::FindResult(int32_t dungeon, size_t index) const {
  for (const RankingGroup& g : groups_) {
    if (g.dungeon != dungeon) continue;
    // The first group of the dungeon decides, so an index past its end gives null without looking
    // further.
    return index < g.results.size() ? g.results[index].get() : nullptr;
  }
  return nullptr;
}

// 0 can mean no group for the dungeon or a group without results. Valid indexes for FindResult run
// from 0 to this number less 1.
size_t RankingTable::CountResults(int32_t dungeon) const {
  for (const RankingGroup& g : groups_) {
    if (g.dungeon == dungeon) return g.results.size();
  }
  return 0;
}
