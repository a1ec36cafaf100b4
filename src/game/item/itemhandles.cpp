#include "game/item/itemhandles.h"

#include <cstdlib>
#include <new>

#include "vx/system/logging.h"

namespace {

constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0xFFF;
// Slot 0 stands for no item, so the highest index is the last one.
constexpr uint32_t kSlotLimit = kIndexMask + 1;
// A freed slot waits until this many are free before it is taken again.
constexpr uint32_t kFreeBeforeReuse = 1024;
constexpr uint32_t kFirstCapacity = 2048;

struct Slot {
  IItemImpl* item = nullptr;
  uint32_t generation = 0;
  uint32_t nextFree = 0;  // the slot freed after this one; 0 at the tail
};

// Slots 1 .. used - 1 have been handed out at least once; the free ones form
// a queue through nextFree, oldest first. The table is never freed: items may
// end during static destruction, after any registry object would have gone.
struct LiveItemTable {
  Slot* slots = nullptr;
  uint32_t capacity = 0;
  uint32_t used = 1;
  uint32_t freeHead = 0;
  uint32_t freeTail = 0;
  uint32_t freeCount = 0;
  size_t live = 0;
  bool fullLogged = false;
};

constinit LiveItemTable gLiveItems;

constexpr ItemHandle makeHandle(uint32_t index, uint32_t generation) {
  return ((generation & kGenerationMask) << kIndexBits) | index;
}

bool grow(LiveItemTable& table) {
  if (table.capacity >= kSlotLimit) return false;
  const uint32_t capacity = table.capacity == 0 ? kFirstCapacity : table.capacity * 2;
  const uint32_t bounded = capacity < kSlotLimit ? capacity : kSlotLimit;
  void* grown = std::realloc(static_cast<void*>(table.slots), sizeof(Slot) * bounded);
  if (grown == nullptr) throw std::bad_alloc();
  table.slots = static_cast<Slot*>(grown);
  for (uint32_t i = table.capacity; i < bounded; ++i) new (&table.slots[i]) Slot();
  table.capacity = bounded;
  return true;
}

// A slot never handed out, or the oldest freed one once enough wait; 0 when
// every slot is taken.
uint32_t takeSlot(LiveItemTable& table) {
  const bool fresh = table.freeCount < kFreeBeforeReuse || table.freeHead == 0;
  if (fresh && (table.used < table.capacity || grow(table))) return table.used++;
  if (table.freeHead == 0) return 0;
  const uint32_t index = table.freeHead;
  table.freeHead = table.slots[index].nextFree;
  if (table.freeHead == 0) table.freeTail = 0;
  --table.freeCount;
  return index;
}

}  // namespace

IItemImpl* FindLiveItem(ItemHandle handle) {
  const LiveItemTable& table = gLiveItems;
  const uint32_t index = handle & kIndexMask;
  if (index == 0 || index >= table.used) return nullptr;
  const Slot& slot = table.slots[index];
  return slot.item != nullptr && slot.generation == (handle >> kIndexBits) ? slot.item : nullptr;
}

size_t LiveItemCount() { return gLiveItems.live; }

ItemHandle RegisterLiveItem(IItemImpl* item) {
  LiveItemTable& table = gLiveItems;
  const uint32_t index = takeSlot(table);
  if (index == 0) {
    if (!table.fullLogged) {
      table.fullLogged = true;
      VX_LOG_ERROR << "Item handles: all " << kSlotLimit - 1 << " are taken; new items get none and no script can name them";
    }
    return kNoItemHandle;
  }
  Slot& slot = table.slots[index];
  slot.item = item;
  slot.nextFree = 0;
  ++table.live;
  return makeHandle(index, slot.generation);
}

void UnregisterLiveItem(ItemHandle handle) {
  LiveItemTable& table = gLiveItems;
  const uint32_t index = handle & kIndexMask;
  if (index == 0 || index >= table.used) return;
  Slot& slot = table.slots[index];
  if (slot.item == nullptr || slot.generation != (handle >> kIndexBits)) return;
  slot.item = nullptr;
  slot.generation = (slot.generation + 1) & kGenerationMask;
  slot.nextFree = 0;
  if (table.freeTail != 0) {
    table.slots[table.freeTail].nextFree = index;
  } else {
    table.freeHead = index;
  }
  table.freeTail = index;
  ++table.freeCount;
  --table.live;
}
