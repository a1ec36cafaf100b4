#pragma once
// The registry of live items and their handles: every IItemImpl takes a slot
// when it is constructed and gives it back when it is destroyed, wherever it
// lives (a run's item list, a storage, a test's stack). Its handle is the
// slot's index with the generation the slot had then; the generation moves on
// when the slot is given back. Whoever keeps an item across frames or hands it
// to a script keeps its handle, never its address: a handle kept past its
// item's end finds nothing, also when a new item has taken the slot or the
// freed address.
//
// A look-up is one index and one compare, no allocation. A freed slot is taken
// again only once many others are free (they are taken in the order they were
// freed), so one slot comes round to the same generation only after millions
// of items. Main thread only, as the items are.
#include <cstddef>
#include <cstdint>

class IItemImpl;

// Bits 0-19 the slot index (1 and up; 0 is no item), bits 20-31 the slot's
// generation.
using ItemHandle = uint32_t;
inline constexpr ItemHandle kNoItemHandle = 0;

// The live item the handle names; null for kNoItemHandle, a handle whose item
// has ended and any value that is no handle.
IItemImpl* FindLiveItem(ItemHandle handle);
// How many items are alive.
size_t LiveItemCount();

// Called by IItemImpl's constructors and destructor only. The registry holds
// about a million items at once; an item beyond that gets kNoItemHandle
// (logged once) and is found by no handle.
ItemHandle RegisterLiveItem(IItemImpl* item);
void UnregisterLiveItem(ItemHandle handle);
