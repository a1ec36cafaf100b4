#pragma once
// Run results and the ranking table. When a dungeon visit is left the game
// records a RunResult: how the run ended, its score, time and turns, what the
// party carried and a CharacterSnapshot of the player and each partner with
// copies of their equipment. Per dungeon the ten best results are kept in a
// RankingGroup of the RankingTable, which the play record owns and saves as
// its ranking blob; the latest result is what the result screen shows.
//
// The end cause (what defeated the player) is set by the defeat, taken over
// by the next result and reset once the visit has shown its result. The
// pending result holds the latest result while no group holds it (ranked out,
// or a run that is not ranked).
//
// Reading a saved table never fails: missing fields read as 0, a cut blob
// keeps the results read whole before the cut, and every count is capped by
// the bytes left before anything is sized from it. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BinaryReader;
class BinaryWriter;
class GameData;
class IItemImpl;

struct CharacterSnapshot {
  static constexpr int kSlots = 3;  // weapon, shield, amulet

  int32_t level = 0;
  uint64_t experience = 0;
  int64_t nextLevelExperience = 0;
  int32_t hp = 0;
  int32_t maxHp = 0;
  uint8_t satiety = 0;
  uint8_t maxSatiety = 0;
  uint8_t power = 0;
  uint8_t maxPower = 0;
  int32_t attackTotal = 0;
  int32_t defenseTotal = 0;
  int16_t behaviourOrder = -1;  // a partner's behaviour order; -1 otherwise
  int16_t actorType = -1;
  // Copies of the worn items, identified; null for an empty slot.
  std::array<std::unique_ptr<IItemImpl>, kSlots> items;

  CharacterSnapshot();
  ~CharacterSnapshot();
  CharacterSnapshot(CharacterSnapshot&&) noexcept;
  CharacterSnapshot& operator=(CharacterSnapshot&&) noexcept;
  CharacterSnapshot(const CharacterSnapshot&) = delete;
  CharacterSnapshot& operator=(const CharacterSnapshot&) = delete;

  // Reset values; the items are deleted.
  void Reset();
};

// What defeated the player: the next result takes these over.
struct RunEndCause {
  int16_t causeKind = -1;
  int16_t causeValue = -1;
  uint8_t killerKind = 0;   // 0 player, 1 partner, 3 enemy, 4 boss
  uint8_t killerRank = 0;
  int16_t killerType = -1;  // -1: no defeating actor
  int32_t killerLevel = 0;
};

// How a run ended, as RunResult::outcome holds it.
enum class RunOutcome : int16_t {
  None = -1,
  Defeated = 0,
  Cleared = 1,
  GaveUp = 2,
  ReturnedHome = 3,
};

// What a result takes of the floor's player, read by the rules
// (CaptureRunParty) so that the record needs no actor.
struct RunPlayerFigures {
  int32_t maxBarrage = 0;
  uint32_t belongingsPrice = 0;  // the bag's buy prices, a gap bag's contents at a quarter
};

// Fills a reset snapshot from one member of the party.
using SnapshotCapture = std::function<void(CharacterSnapshot&)>;

// The state a result is captured from at the end of a visit; the dungeon
// visit fills it. The game may be null, and the party empty (no player on
// the floor).
struct RunSources {
  const GameData* game = nullptr;  // the run record, money, dwimble, barrage stock, game variable 0, flag 145
  uint32_t gameVersion = 0;        // major version * 65536 + minor version
  uint32_t outcomeFlags = 0;       // the visit's outcome (eGameFlags bits, CDungeon::GetOutcome)
  std::optional<RunPlayerFigures> player;  // unset: no player on the floor
  SnapshotCapture capturePlayer;           // empty: no player on the floor
  std::vector<SnapshotCapture> capturePartners;  // the floor's partner slots in order; empty for an empty slot
  bool recordResult = true;                      // the route's record_result
};

struct RunResult {
  // A player that is not on the floor counts this many barrages at most.
  static constexpr uint16_t kDefaultMaxBarrage = 30;

  uint32_t gameVersion = 0;
  int32_t score = 0;
  int64_t playTime = 0;  // whole seconds
  uint32_t floorReached = 0;
  uint32_t turnsTaken = 0;
  uint32_t moneyCarried = 0;
  uint32_t dwimbleCarried = 0;
  int32_t loadCount = 0;
  uint16_t barrageStock = 0;
  uint16_t maxBarrage = 0;
  int16_t outcome = static_cast<int16_t>(RunOutcome::None);
  int32_t outcomeValue = -1;  // game variable 0 for a clear
  uint16_t dungeon = 0;
  int16_t causeKind = 0;
  int16_t causeValue = 0;
  uint8_t killerKind = 0;
  uint8_t killerRank = 0;
  int16_t killerType = -1;
  int32_t killerLevel = 0;
  CharacterSnapshot player;
  std::vector<CharacterSnapshot> partners;

  RunOutcome Outcome() const { return static_cast<RunOutcome>(outcome); }

  // Reset values; the snapshots' items and the partner snapshots are deleted.
  void Reset();
  // Fills a reset result from the end of a visit.
  void Capture(const RunEndCause& cause, const RunSources& sources);
  // The score of the fields already captured, with the run record's floor
  // rules and kills and the player's belongings.
  int32_t ComputeScore(const RunSources& sources) const;
};

struct RankingGroup {
  static constexpr size_t kMaxResults = 10;

  int32_t dungeon = 0;
  int64_t bestClearTime = -1;  // compared as unsigned: -1 while there is no clear
  std::vector<std::unique_ptr<RunResult>> results;  // highest score first
};

class RankingTable {
 public:
  RankingTable();
  ~RankingTable();
  RankingTable(const RankingTable&) = delete;
  RankingTable& operator=(const RankingTable&) = delete;

  // Deletes the pending result; the end cause takes its reset values and
  // there is no latest result.
  void ResetPending();
  // Deletes every group and result, then ResetPending.
  void Clear();
  // ResetPending, then keeps the cause for the next result.
  void SetEndCause(int16_t causeKind, int16_t causeValue, int16_t killerType, uint8_t killerKind, uint8_t killerRank,
                   int32_t killerLevel);
  // Captures the result of the run that ends and ranks it in its dungeon's
  // group; a run that is not ranked (the route's record_result false, or
  // game flag 145 set) only becomes the pending and latest result.
  void RecordResult(const RunSources& sources);

  // The ranking blob: groups in order, each with its results best first.
  void Write(BinaryWriter& writer) const;
  // Clear, then reads the blob. False when the data ended inside a group or
  // a result (the results read whole before it are kept).
  bool Read(BinaryReader& reader);

  // The result at the index of the first group of the dungeon; null when
  // there is no such group or index.
  const RunResult* FindResult(int32_t dungeon, size_t index) const;
  size_t CountResults(int32_t dungeon) const;

  const std::vector<RankingGroup>& Groups() const { return groups_; }
  const RunResult* PendingResult() const { return pending_.get(); }
  const RunResult* LatestResult() const { return latest_; }
  const RunEndCause& EndCause() const { return endCause_; }

  // The ranking step of RecordResult for a result already made: `ranked`
  // false makes it only the pending and latest result.
  void Rank(std::unique_ptr<RunResult> result, bool ranked);

 private:
  std::vector<RankingGroup> groups_;
  std::unique_ptr<RunResult> pending_;
  RunEndCause endCause_;
  const RunResult* latest_ = nullptr;
};
