#pragma once
// What the orbs on an item, an equipment slot or everything an actor wears
// add up to. An item counts only when its orb type's description allows the
// item's category; from each of its three lists (orb slots, fixed
// abilities, resonance entries) the first enabled entry of the type counts.
// Every lookup checks the orb type's kind first and answers its neutral value
// (0, false, out values untouched) for another kind. Pure reads; nothing
// allocates. Main thread only.
#include <cstdint>

class IItemImpl;

// Kind 2: the highest value; any other kind: the value part of
// GetItemRateValueOrb started from 0.
uint32_t GetItemOrbValue(int32_t orbType, const IItemImpl* item);
// Kind 3: the rate part of GetItemRateValueOrb started from 0.
uint32_t GetItemRateValueOrbRate(int32_t orbType, const IItemImpl* item);
