/*
 * Keeps one save slot's statistics in memory and converts them to and from the saved record. Read
 * clears the lists first and then takes the fields in the order Write puts them: characters,
 * partners, ranking blob, progress bits, save time. Look-ups search linearly, and the find-or-add
 * forms append a zeroed record for a new type, which can move the others and invalidate pointers
 * handed out earlier. Setting a progress bit leads straight to a recount that may report the
 * trophy through trophySink_.
 */
#include "game/state/playrecord.h"

#include <algorithm>
#include <string>

#include "game/files/binaryio.h"
#include "game/state/playtime.h"
#include "vx/system/datetime.h"
#include "vx/system/logging.h"

namespace {

constexpr int kUncountedCutIn = 41;   // shown but never counts toward the trophy
// Bits 88..95 fit in progress_ and are saved, but the trophy count ignores them. Without bit 41
// that leaves 87 bits that can count.
constexpr int kCountedCutInEnd = 88;  // bits 0..87 are listed

// Look-up and append both use this mapping, so asking for partner 11 finds or creates the record
// of type 19. Other types stay as they are.
int32_t RecordedPartnerType(int32_t actorType) {
  return actorType == PlayRecord::kAliasedPartner ? PlayRecord::kAliasedPartnerRecordedAs : actorType;
}

// The 13 counters after play time, in their saved order.
std::array<int32_t*, 13> Counters(CharacterPlayRecord& r) {
  // Write and Read both walk this list, so its order is part of the save format. Moving an entry
  // would load existing saves into the wrong counters.
  return {&r.turns,       &r.deaths,      &r.challenges, &r.clears,      &r.totalMoney,
          &r.robberies,   &r.successfulRobberies, &r.moneyRobbed, &r.foodUsed, &r.revivals,
          &r.playerKills, &r.partnerKills, &r.highestLevel};
}

}  // namespace

PlayRecord::PlayRecord() : clock_(&PlayRecord::LocalTimeNow) {}

uint64_t PlayRecord::LocalTimeNow() { return vx::DateTime::now().toMilliseconds() * 1000; }

// The save time, the trophy sink and the clock are left as they are.
void PlayRecord::Clear() {
  characters_.clear();
  partners_.clear();
  ranking_.Clear();
  rankingBlobEmpty_ = false;
  progress_.fill(0);
}

void PlayRecord::Write(BinaryWriter& writer) const {
  BinaryWriter scratch;
  std::vector<std::vector<uint8_t>> elements;
  elements.reserve(characters_.size());
  // Taken by value because Counters needs a mutable record and this method is const.
  for (CharacterPlayRecord r : characters_) {
    scratch.Clear();
    scratch.WriteI32(r.actorType);
    scratch.WriteI64(r.playTime);
    // An element holds 4 + 8 + 13 * 4 = 64 bytes.
    for (const int32_t* v : Counters(r)) scratch.WriteI32(*v);
    elements.push_back(scratch.Data());
  }
  writer.WriteBlobArray(elements);

  elements.clear();
  for (const PartnerRecord& r : partners_) {
    scratch.Clear();
    for (int32_t v : {r.partnerType, r.maxLevel, r.uses, r.kills}) scratch.WriteI32(v);
    elements.push_back(scratch.Data());
  }
  writer.WriteBlobArray(elements);
  const size_t ranking = writer.BeginBlob();
  // Without groups and with the flag down, the blob still holds a group count of 0; it is left
  // empty only when it was read empty.
  if (!rankingBlobEmpty_ || !ranking_.Groups().empty()) ranking_.Write(writer);
  writer.EndBlob(ranking);
  writer.WriteByteRun(progress_.data(), static_cast<uint32_t>(progress_.size()));
  writer.WriteU64(saveTime_);
}

void PlayRecord::Read(BinaryReader& reader) {
  Clear();
  std::vector<BinaryReader> elements;
  reader.ReadBlobArray(elements);
  characters_.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    CharacterPlayRecord& r = characters_[i];
    r.actorType = elements[i].ReadI32();
    r.playTime = elements[i].ReadI64();
    for (int32_t* v : Counters(r)) *v = elements[i].ReadI32();
    // What the counting never makes: the decode refuses the record.
    if (r.playTime < 0 || static_cast<uint64_t>(r.playTime) > kMaxShownPlayTime) {
      reader.Refuse("the play record's play time " + std::to_string(r.playTime) + " is outside 0.." +
                    std::to_string(kMaxShownPlayTime));
    }
    for (const int32_t* v : Counters(r)) {
      if (*v < 0 || *v > kMaxRecordCount) {
        reader.Refuse("a play record counter is " + std::to_string(*v) + ", outside 0.." +
                      std::to_string(kMaxRecordCount));
      }
    }
  }

  reader.ReadBlobArray(elements);
  partners_.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    PartnerRecord& r = partners_[i];
    for (int32_t* v : {&r.partnerType, &r.maxLevel, &r.uses, &r.kills}) *v = elements[i].ReadI32();
  }
  // A record that ends before its ranking blob has simply no table; one that
  // ends inside it, or whose table counts more than its bytes, is damaged.
  const bool rankingPresent = !reader.Exhausted();
  BinaryReader ranking;
  const bool blobWhole = reader.ReadWholeBlob(ranking);
  // Must be tested before ranking_.Read consumes the blob. A record with no ranking blob leaves
  // the flag down.
  rankingBlobEmpty_ = rankingPresent && blobWhole && ranking.Exhausted();
  // The table's Read stands first so that it runs even when the blob was cut, and keeps what it
  // can.
  if (!ranking_.Read(ranking) || (rankingPresent && !blobWhole)) {
    size_t kept = 0;
    for (const RankingGroup& group : ranking_.Groups()) kept += group.results.size();
    VX_LOG_WARNING << "Play record: its ranking table is cut short or counts more than its bytes hold; the " << kept
                   << " results read whole are kept";
  }
  reader.ReadByteRun(progress_.data(), static_cast<uint32_t>(progress_.size()));
  if (reader.Version() >= kSaveTimeVersion) {
    saveTime_ = reader.ReadU64();
  } else {
    StampSaveTime();
  }
}

CharacterPlayRecord* PlayRecord::GetCharacterPlayRecord(size_t index) {
  return index < characters_.size() ? &characters_[index] : nullptr;
}

// Compares the type as given; the alias of type 11 applies to partner records only.
CharacterPlayRecord* PlayRecord::FindCharacterPlayRecord(int32_t actorType) {
  auto it = std::find_if(characters_.begin(), characters_.end(),
                         [&](const CharacterPlayRecord& r) { return r.actorType == actorType; });
  return it == characters_.end() ? nullptr : &*it;
}

// The position stays right when later records are appended; Clear and Read make it stale.
size_t PlayRecord::FindOrAddCharacterPlayRecordIndex(int32_t actorType) {
  for (size_t i = 0; i < characters_.size(); ++i) {
    if (characters_[i].actorType == actorType) return i;
  }
  characters_.push_back(CharacterPlayRecord{.actorType = actorType});
  return characters_.size() - 1;
}

CharacterPlayRecord& PlayRecord::FindOrAddCharacterPlayRecord(int32_t actorType) {
  return characters_[FindOrAddCharacterPlayRecordIndex(actorType)];
}

// Searches the partner list, not the played characters, and returns null when the partner has no
// record.
PartnerRecord* PlayRecord::FindCharacterRecord(int32_t actorType) {
  const int32_t type = RecordedPartnerType(actorType);
  auto it = std::find_if(partners_.begin(), partners_.end(),
                         [&](const PartnerRecord& r) { return r.partnerType == type; });
  return it == partners_.end() ? nullptr : &*it;
}

PartnerRecord& PlayRecord::FindOrAddCharacterRecord(int32_t actorType) {
  if (PartnerRecord* r = FindCharacterRecord(actorType)) return *r;
  partners_.push_back(PartnerRecord{.partnerType = RecordedPartnerType(actorType)});
  return partners_.back();
}

// For type 11 this removes the record kept as 19 and also one stored under 11 itself; for any
// other type, just its own.
void PlayRecord::RemoveCharacterRecord(int32_t actorType) {
  auto removeFirst = [this](int32_t type) {
    auto it = std::find_if(partners_.begin(), partners_.end(),
                           [&](const PartnerRecord& r) { return r.partnerType == type; });
    if (it != partners_.end()) partners_.erase(it);
  };
  if (actorType == kAliasedPartner) removeFirst(kAliasedPartnerRecordedAs);
  removeFirst(actorType);
}

bool PlayRecord::TestProgressBit(int n) const {
  // The range test comes first because n / 8 indexes the array. Bit 41 is byte 5, mask 1 << 1.
  return n >= 0 && n < kProgressBits && (progress_[n / 8] & (1u << (n % 8))) != 0;
}

void PlayRecord::SetProgressBit(int n) {
  if (n < 0 || n >= kProgressBits) return;
  progress_[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
  CheckCutInTrophy();
}

void PlayRecord::CheckCutInTrophy() {
  int count = 0;
  for (int bit = 0; bit < kCountedCutInEnd; ++bit) {
    if (bit != kUncountedCutIn && TestProgressBit(bit)) ++count;
  }
  // Fires at every check once the threshold is reached, not only on crossing it, so the sink can
  // get the same id repeatedly.
  if (count >= kCutInTrophyThreshold && trophySink_) trophySink_(kCutInTrophyId);
}
