#pragma once
// The storage's side of the craft screens' lists: a stack of N equal items
// stands for N units of one item. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/item/storageitemmanager.h"

namespace Orrin::UI {

// The stacks whose category bit (modulo 32) is in the mask, in storage order,
// and how many units they hold in all.
struct CraftStorageStacks {
  std::vector<StorageEntry*> stacks;
  size_t units = 0;
};

inline CraftStorageStacks CollectCraftStacks(StorageItemManager& storage, uint32_t mask) {
  CraftStorageStacks out;
  storage.CollectEntries(out.stacks, mask);
  for (const StorageEntry* stack : out.stacks) out.units += stack->count;
  return out;
}

// visit(stack, n) for each unit n of each stack, in order; a stack's units
// follow one another from 0.
template <class Visit>
void ForEachCraftStorageUnit(const CraftStorageStacks& stacks, Visit&& visit) {
  for (const StorageEntry* stack : stacks.stacks) {
    for (uint32_t n = 0; n < stack->count; ++n) visit(*stack, n);
  }
}

}  // namespace Orrin::UI
