#pragma once
// The stock entry shared by every item list of the dungeon descriptors
// (ItemTableEntry), the small records of the floor tables, and the two styles
// of weighted pick the floor builder, the items and the landforms take:
//   - PickWeightedItemEntry: closed ranges [S + 1, S + w] and one draw in
//     [1, total] (RandomFacade::Range);
//   - PickWeightedIdIndex: half-open ranges [S, S + w) and one raw draw modulo
//     the total, uniform over the entries when the total is not positive.
// Every draw comes from GameRandom, so re-seeding from a floor seed repeats a
// floor's picks. Main thread only.
#include <cstdint>
#include <vector>

#include "game/item/orbdata.h"

// Stock rows, in this order in every table.
enum class eStockRow : int { Items = 0, Money = 1, Power = 2, Material = 3, Traps = 4, Landform = 5 };
inline constexpr int kStockRowCount = 6;

// One stock entry: what to create, how likely, with which value range, on
// which floors, with which orbs. A copy holds clones of the orbs.
struct ItemTableEntry {
  uint8_t weight = 0;  // 0: never picked
  uint8_t category = 0;  // eItemCategory; unused by landform rows
  uint16_t type = 0;     // item type, trap type or landform type
  int32_t writtenType = 0;  // the type as the table wrote it, before it was cut to 16 bits
  int32_t minimum = 0;   // value range the item factory draws from
  int32_t maximum = 0;
  int16_t firstFloor = 0;  // 1-based; 0 = from the first
  int16_t lastFloor = 0;   // 0 = without end
  // The orbs put on the created item, in order: an orb given by its type
  // has its description's defaults; one given by a table its own parameters,
  // marked for merging when they differ from the defaults.
  OrbDataList orbs;

  // True when the entry applies to floor number f (1-based).
  bool Covers(int f) const { return firstFloor <= f && (lastFloor == 0 || f <= lastFloor); }
};

// A floor range with an amount range: a DropRangeTable row entry, or (in the
// room tables) a room-area range with a count range.
struct FloorRangeAmount {
  int16_t first = 0;
  int16_t last = 0;
  int16_t minimum = 0;
  int16_t maximum = 0;
  bool CoversFloor(int f) const { return first <= f && (last == 0 || f <= last); }
  bool CoversArea(int area) const { return first <= area && area <= last; }
};

struct UnavailableItem {
  int16_t category = 0;
  int16_t type = 0;  // -1: every type of the category
};

// A candidate id with a weight (generators, floor-level room candidates).
struct WeightedId {
  int16_t id = 0;
  int16_t weight = 0;
};

// A pick over entry pointers; null for an empty list without a draw, null
// after one draw when every weight is 0.
const ItemTableEntry* PickWeightedItemEntry(const std::vector<const ItemTableEntry*>& entries);
// The index of a pair by its weight; -1 for no pairs (no draw). A total of 0
// or less draws once more (after the first draw when there was one) and
// returns a uniform index.
int PickWeightedIdIndex(const WeightedId* pairs, int count);
