#pragma once
// Breaking the orbs of what an actor wears: fire, attacks, traps and the
// floor's start that hit the wearer's equipment through it. Main thread only.
#include <array>
#include <cstdint>

class CActor;

// The chance (percent) of a worn ItemProtection orb breaking as it keeps the
// bag from a fire or a trap.
inline constexpr int32_t kItemProtectionBreakPercent = 10;

// The chance (percent) of each equipment slot, in slot order; a negative one
// skips the slot without a draw.
using EquipSlotChances = std::array<int32_t, 3>;

// For each of the actor's equipment slots holding an item and a chance, in
// slot order, one roll of the battle draws (GameBattleRandom): below the
// slot's chance the item's first enabled orb of the type breaks, of the
// target when it is not negative. True when any broke.
bool BreakEquippedOrbs(const CActor& actor, int orbType, int target, const EquipSlotChances& chances);
// The same chance for every slot, any target.
bool BreakEquippedOrbs(const CActor& actor, int orbType, int chance);
