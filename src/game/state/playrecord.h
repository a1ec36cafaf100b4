#pragma once
// PlayRecord: the statistics of one save slot: per played character the
// counters of its runs, per partner its use and kill counts, the ranking
// records, the cut-in pictures seen and the time of the last save. The game
// manager holds one, read before GameData and written before it.
//
// The ranking records are the RankingTable (rankingtable.h), saved as one
// blob of the record. Counters are raised in place through the records
// the look-ups hand out; a reference is valid only until the next append
// (GameData keeps a position, not a reference).
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/state/rankingtable.h"

class BinaryReader;
class BinaryWriter;

// Play and run counters stop at this value.
inline constexpr int32_t kMaxRecordCount = 999999999;
// Adds to a counter, held to 0 .. kMaxRecordCount.
inline void AddRecordCount(int32_t& counter, int64_t amount = 1) {
  const int64_t sum = static_cast<int64_t>(counter) + amount;
  counter = static_cast<int32_t>(sum < 0 ? 0 : sum > kMaxRecordCount ? kMaxRecordCount : sum);
}

struct CharacterPlayRecord {
  int32_t actorType = 0;
  int64_t playTime = 0;  // whole seconds
  int32_t turns = 0;
  int32_t deaths = 0;
  int32_t challenges = 0;
  int32_t clears = 0;
  int32_t totalMoney = 0;
  int32_t robberies = 0;
  int32_t successfulRobberies = 0;
  int32_t moneyRobbed = 0;
  int32_t foodUsed = 0;
  int32_t revivals = 0;
  int32_t playerKills = 0;
  int32_t partnerKills = 0;
  int32_t highestLevel = 0;
};

struct PartnerRecord {
  int32_t partnerType = 0;
  int32_t maxLevel = 0;
  int32_t uses = 0;
  int32_t kills = 0;
};

class PlayRecord {
 public:
  static constexpr int kProgressBits = 96;
  // The cut-in trophy: unlocked once this many listed cut-in bits are set.
  static constexpr int kCutInTrophyId = 34;
  static constexpr int kCutInTrophyThreshold = 55;
  // The partner type recorded for actor type 11.
  static constexpr int32_t kAliasedPartner = 11;
  static constexpr int32_t kAliasedPartnerRecordedAs = 19;
  // Save time is written from this format version on; older images are stamped.
  static constexpr uint32_t kSaveTimeVersion = 4;

  // Unlocks a trophy by id (the game manager's unlockTrophy, no delay).
  using TrophySink = std::function<void(int trophy)>;
  // The local date and time as UTC milliseconds since 1601-01-01, times 1000.
  using Clock = std::function<uint64_t()>;

  PlayRecord();
  PlayRecord(const PlayRecord&) = delete;
  PlayRecord& operator=(const PlayRecord&) = delete;

  void Clear();
  void Write(BinaryWriter& writer) const;
  void Read(BinaryReader& reader);
  void StampSaveTime() { saveTime_ = clock_(); }

  CharacterPlayRecord* GetCharacterPlayRecord(size_t index);
  CharacterPlayRecord* FindCharacterPlayRecord(int32_t actorType);
  CharacterPlayRecord& FindOrAddCharacterPlayRecord(int32_t actorType);
  // Position of the character's record, appending one when there is none.
  size_t FindOrAddCharacterPlayRecordIndex(int32_t actorType);
  size_t CharacterPlayRecordCount() const { return characters_.size(); }

  PartnerRecord* FindCharacterRecord(int32_t actorType);
  PartnerRecord& FindOrAddCharacterRecord(int32_t actorType);
  void RemoveCharacterRecord(int32_t actorType);
  const std::vector<PartnerRecord>& PartnerRecords() const { return partners_; }

  // The ranking records, with the end cause of the run in progress.
  RankingTable& Ranking() { return ranking_; }
  const RankingTable& Ranking() const { return ranking_; }

  bool TestProgressBit(int n) const;
  // Sets bit n and checks the cut-in trophy.
  void SetProgressBit(int n);
  // Unlocks the cut-in trophy when enough of its listed cut-in bits are set
  // (as each bit is set, and again as the cut-in gallery opens).
  void CheckCutInTrophy();

  uint64_t SaveTime() const { return saveTime_; }
  void SetSaveTime(uint64_t t) { saveTime_ = t; }

  void SetTrophySink(TrophySink sink) { trophySink_ = std::move(sink); }
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  // The save-time form of the current local time.
  static uint64_t LocalTimeNow();

 private:
  std::vector<CharacterPlayRecord> characters_;
  std::vector<PartnerRecord> partners_;
  RankingTable ranking_;
  // Saves made before the ranking table existed hold an empty ranking blob; it
  // is written back empty while the table stays without groups, so such a save
  // round-trips byte for byte.
  bool rankingBlobEmpty_ = false;
  std::array<uint8_t, kProgressBits / 8> progress_{};
  uint64_t saveTime_ = 0;
  TrophySink trophySink_;
  Clock clock_;
};
