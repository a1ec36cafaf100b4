#pragma once
// DungeonRunRecord: what belongs to the dungeon run in progress (its flags,
// dungeon and floor, counters) and the PartySnapshot that carries the party
// from one floor to the next and across a save made inside the dungeon.
// Nested in GameData.
//
// The records of the item, floor and shop code are kept here as the bytes
// they wrote and written back unchanged: the dungeon item manager's state,
// the shop's state and each snapshot's item-id list. Capturing from and
// applying to live actors belongs to the dungeon visit.
// Main thread only.
#include <array>
#include <cstdint>
#include <vector>

class BinaryReader;
class BinaryWriter;

struct ActorSnapshot {
  int16_t actorType = -1;
  int16_t behaviourOrder = 0;
  int32_t level = 0;  // 0: the snapshot holds no status
  int64_t experience = 0;
  int32_t hp = 0;
  int32_t baseMaxHp = 0;
  uint8_t satiety = 0;
  uint8_t maxSatiety = 0;
  uint8_t power = 0;
  uint8_t maxPower = 0;
  std::array<int8_t, 3> equippedSlots{-1, -1, -1};  // weapon, shield, amulet; -1 none
  uint8_t sharesItems = 0;
  // The item-id list as written: u32 count, then each id as i32.
  std::vector<uint8_t> itemIds = EmptyItemIds();

  static std::vector<uint8_t> EmptyItemIds() { return {0, 0, 0, 0}; }
  void Reset() { *this = ActorSnapshot{}; }
  // Three consecutive blobs: status (28 bytes), slots, item ids.
  void Write(BinaryWriter& writer) const;
  void Read(BinaryReader& reader);
};

struct PartySnapshot {
  ActorSnapshot player;
  std::vector<ActorSnapshot> partners;
  std::array<int16_t, 2> warningStates{0, 0};

  void Clear();
  void Write(BinaryWriter& writer) const;
  void Read(BinaryReader& reader);
};

// The current floor's state that is not saved; rebuilt by the dungeon flow.
struct RunFloorState {
  int32_t firstValue = 0;  // survives ResetFloorState and Read
  std::array<uint8_t, 6> floorValues{};
  uint16_t floorRuleFlags = 0;
  std::array<uint8_t, 2> moreFloorValues{};
  int16_t floorValue = -1;
  uint64_t cutInsShown = 0;
  int32_t lastValue = 0;
};

class DungeonRunRecord {
 public:
  // Run flag bits.
  static constexpr int32_t kEnteredEmptyHanded = 1 << 0;
  static constexpr int32_t kNoBanking = 1 << 3;
  static constexpr int kCutInBits = 64;

  void Reset();
  void ResetFloorState();
  bool TestCutInBit(int n) const;
  void SetCutInBit(int n);

  void Write(BinaryWriter& writer) const;
  // Resets (keeping the floor state's first value), then reads.
  void Read(BinaryReader& reader);

  int32_t runFlags = 0;
  uint16_t dungeon = 0;
  int16_t excludedActorType = -1;
  int32_t floor = 0;
  int64_t playTime = 0;
  int32_t turns = 0;
  int32_t playerKills = 0;
  int32_t partnerKills = 0;
  int32_t loadCount = 0;
  int32_t interruptionCount = 0;
  int32_t shopkeeperKills = 0;
  int32_t largestRobbery = 0;
  int32_t robberyValue = 0;
  int32_t runValue = 0;
  RunFloorState floorState;
  PartySnapshot party;
  // The dungeon item manager's state as it wrote it: item list, reserved
  // list, identification blob (all empty in a fresh record).
  std::vector<uint8_t> itemManagerState = EmptyItemManagerState();
  // The current floor's shop as it wrote it; empty without a floor.
  std::vector<uint8_t> shopState;

  static std::vector<uint8_t> EmptyItemManagerState() { return std::vector<uint8_t>(12, 0); }
};
