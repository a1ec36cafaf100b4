#pragma once
// The registry of live items: every IItemImpl enters it when it is constructed
// and leaves it when it is destroyed, wherever it lives (a run's item list, a
// storage, a test's stack). The script libraries receive items from Lua as raw
// addresses; they accept one only when the registry lists it, so a stale
// reference a script kept past an item's end, or the address of something
// else, reads as no item instead of touching freed or foreign memory.
//
// An open-addressing table of addresses: a check is one hash and a short
// probe, no allocation. An address reused by a new item reads as that item
// (the registry knows addresses, not generations). Main thread only, as the
// items are.
#include <cstddef>

class IItemImpl;

// Whether the address is that of a live item (its IItemImpl part).
bool IsLiveItem(const void* address);
// The address as a live item, else null.
inline IItemImpl* LiveItemOrNull(void* address) {
  return IsLiveItem(address) ? static_cast<IItemImpl*>(address) : nullptr;
}
// How many items are alive.
size_t LiveItemCount();

// Called by IItemImpl's constructors and destructor only.
void RegisterLiveItem(const IItemImpl* item);
void UnregisterLiveItem(const IItemImpl* item);
