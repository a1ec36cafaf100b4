#include "game/item/itemhandles.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Linear probing over a power-of-two table, at most half full; an empty slot
// holds null (no item lives there). Removal shifts the following run back so
// probes never need tombstones. The table is never freed: items may end
// during static destruction, after any registry object would have gone.
struct LiveItemTable {
  const void** slots = nullptr;
  size_t mask = 0;  // capacity - 1; 0 before the first insertion
  size_t count = 0;
};

constinit LiveItemTable gLiveItems;

constexpr size_t kLiveItemFirstCapacity = 1024;

size_t liveItemHome(const void* address, size_t mask) {
  // Fibonacci hashing of the address without its alignment bits.
  const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address)) >> 4;
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

void liveItemInsert(LiveItemTable& table, const void* address) {
  size_t i = liveItemHome(address, table.mask);
  while (table.slots[i] != nullptr) {
    if (table.slots[i] == address) return;
    i = (i + 1) & table.mask;
  }
  table.slots[i] = address;
  ++table.count;
}

void liveItemGrow(LiveItemTable& table) {
  const size_t capacity = table.mask == 0 ? kLiveItemFirstCapacity : (table.mask + 1) * 2;
  auto* fresh = static_cast<const void**>(std::calloc(capacity, sizeof(const void*)));
  if (fresh == nullptr) throw std::bad_alloc();
  LiveItemTable grown{fresh, capacity - 1, 0};
  for (size_t i = 0; table.mask != 0 && i <= table.mask; ++i) {
    if (table.slots[i] != nullptr) liveItemInsert(grown, table.slots[i]);
  }
  std::free(static_cast<void*>(table.slots));
  table = grown;
}

}  // namespace

bool IsLiveItem(const void* address) {
  const LiveItemTable& table = gLiveItems;
  if (address == nullptr || table.mask == 0) return false;
  for (size_t i = liveItemHome(address, table.mask);; i = (i + 1) & table.mask) {
    const void* held = table.slots[i];
    if (held == address) return true;
    if (held == nullptr) return false;
  }
}

size_t LiveItemCount() { return gLiveItems.count; }

void RegisterLiveItem(const IItemImpl* item) {
  LiveItemTable& table = gLiveItems;
  if (table.mask == 0 || (table.count + 1) * 2 > table.mask + 1) liveItemGrow(table);
  liveItemInsert(table, item);
}

void UnregisterLiveItem(const IItemImpl* item) {
  LiveItemTable& table = gLiveItems;
  if (item == nullptr || table.mask == 0) return;
  size_t i = liveItemHome(item, table.mask);
  while (table.slots[i] != item) {
    if (table.slots[i] == nullptr) return;
    i = (i + 1) & table.mask;
  }
  // Backward shift: move each later entry of the run into the hole when the
  // hole lies on its way from its home slot.
  size_t hole = i;
  for (size_t j = (i + 1) & table.mask; table.slots[j] != nullptr; j = (j + 1) & table.mask) {
    const size_t home = liveItemHome(table.slots[j], table.mask);
    const bool between = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (between) {
      table.slots[hole] = table.slots[j];
      hole = j;
    }
  }
  table.slots[hole] = nullptr;
  --table.count;
}
