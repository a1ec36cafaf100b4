#pragma once
// Breaking the orbs of what an actor wears: fire, attacks and traps that hit
// the wearer's equipment through it. Main thread only.
class CActor;

// For each of the actor's equipment slots holding an item, in slot order, one
// draw of the game generator: below the chance (percent) the item's first
// enabled orb of the type breaks. True when any broke.
bool BreakEquippedOrbs(const CActor& actor, int orbType, int chance);
