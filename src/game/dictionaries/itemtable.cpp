/*
 * Both picks add up the weights, draw a number against the total and walk the entries with a
 * running start until one's range holds the number, so the result depends on the order of the list
 * as well as on the draw.
 */
#include "game/dictionaries/itemtable.h"

#include "game/state/gamerandom.h"

const ItemTableEntry* PickWeightedItemEntry(const std::vector<const ItemTableEntry*>& entries) {
  if (entries.empty()) return nullptr;
  int32_t total = 0;  // at most 65535 entries of 255: no overflow
  for (const ItemTableEntry* e : entries) total += e->weight;
  // Closed ranges [S + 1, S + w]; a total of 0 draws in [0, 1] and finds none.
  const int32_t r = RandomFacade::Instance().Range(1, total);
  int32_t start = 0;
  for (const ItemTableEntry* e : entries) {
    if (r > start && r <= start + e->weight) return e;
    start += e->weight;
  }
  return nullptr;
}

int PickWeightedIdIndex(const WeightedId* pairs, int count) {
  if (count <= 0) return -1;
  int64_t total = 0;
  for (int i = 0; i < count; ++i) total += pairs[i].weight;
  if (total > 0) {
    const uint32_t r = GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(total);
    int64_t start = 0;
    for (int i = 0; i < count; ++i) {
      const int64_t end = start + pairs[i].weight;
      // Weights 2, 0, 3 and r = 2 give index 2: [0, 2) ends before it and [2, 2) is empty.
      if (start <= r && r < end) return i;
      start = end;
    }
  }
  return static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(count));
}
