#pragma once
// DungeonRunRecord: what belongs to the dungeon run in progress (its flags,
// dungeon and floor, counters) and the PartySnapshot that carries the party
// from one floor to the next and across a save made inside the dungeon.
// Nested in GameData.
//
// The run's items are written by the dungeon item manager as one section of
// the record, ahead of the party, and the snapshots refer to them by their
// ids; reading restores the manager first, so the ids resolve. The shop's
// state is kept as the bytes it wrote and written back unchanged. Capturing
// from and applying to live actors belongs to the dungeon visit.
// Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class BinaryReader;
class BinaryWriter;
class GameData;
class IItemImpl;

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
  // The actor's inventory in order, items of the dungeon item manager. Unless
  // the snapshot shares them, it holds them (location Held, this snapshot).
  std::vector<IItemImpl*> items;

  ActorSnapshot() = default;
  ~ActorSnapshot();
  // The items' holder is the snapshot's address: it is never copied.
  ActorSnapshot(const ActorSnapshot&) = delete;
  ActorSnapshot& operator=(const ActorSnapshot&) = delete;
  ActorSnapshot(ActorSnapshot&&) = delete;
  ActorSnapshot& operator=(ActorSnapshot&&) = delete;

  // The items this snapshot holds are deleted through the item manager; the
  // list empties and every field takes its reset value.
  void Reset();
  // Takes an item into the list, held by this snapshot.
  void HoldItem(IItemImpl* item);
  // The item worn in the slot (0 weapon, 1 shield, 2 amulet): the list's
  // entry at the slot's recorded index; null for none or an index past the list.
  IItemImpl* GetEquippedItem(int slot) const;
  // Three consecutive blobs: status (28 bytes), slots, item ids (u32 count,
  // then each id as i32: the ids the item manager's save just gave).
  void Write(BinaryWriter& writer) const;
  // An id the item manager does not know, or whose item is already placed,
  // is dropped.
  void Read(BinaryReader& reader);
};

struct PartySnapshot {
  ActorSnapshot player;
  // A deque: growing it leaves the snapshots, their items' holders, in place.
  std::deque<ActorSnapshot> partners;
  std::array<int16_t, 2> warningStates{0, 0};

  void Clear();
  // Each partner's worn items are kept, as copies, in its character's
  // equipment entry of the game data; then the partner snapshots go.
  void StorePartnerEquipment(GameData& game);
  void Write(BinaryWriter& writer) const;
  void Read(BinaryReader& reader);
};

// The current floor's state that is not saved; rebuilt by the dungeon flow.
struct RunFloorState {
  int32_t firstValue = 0;  // survives ResetFloorState and Read
  uint16_t floorTurns = 0;  // the floor's turn count (not on a stronghold floor)
  uint16_t lunaClockMessages = 0;  // turn-limit hints the LunaClock orb has given on this floor
  int32_t unpaid = 0;       // prices owed for shop goods used up or broken here
  uint16_t floorRuleFlags = 0;
  std::array<uint8_t, 2> moreFloorValues{};
  int16_t floorMusicId = -1;  // the music the floor plays; -1 none
  uint64_t cutInsShown = 0;
  int32_t lastValue = 0;
};

class DungeonRunRecord {
 public:
  // Run flag bits.
  static constexpr int32_t kEnteredEmptyHanded = 1 << 0;
  static constexpr int32_t kWentBackUp = 1 << 1;  // a floor was left upwards
  static constexpr int32_t kTheft = 1 << 2;       // the last floor was left with unpaid goods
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
  // The current floor's shop as it wrote it; empty without a floor, which
  // is saved as the section of a shop with no merchandise.
  std::vector<uint8_t> shopState;

  // The item section without an item manager: no items, nothing set aside,
  // no identification tables.
  static std::vector<uint8_t> EmptyItemManagerState() { return std::vector<uint8_t>(12, 0); }
};
