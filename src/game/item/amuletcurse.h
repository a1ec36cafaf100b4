#pragma once
// The amulet that takes a curse in its wearer's place. While an Apotropaic
// orb is on the wearer's equipment, a curse that would fall on the wearer's
// belongings falls on the worn amulet instead: the amulet shakes and, now
// and then, turns into a cursed DangerousTalisman. Every curse that knows
// this rule (the curse trap, the curse gap, the ill wind, the earless tale)
// asks it here; each shows and applies the turn in its own steps.
// Main thread only.
#include <cstdint>

class CActor;
class IItemImpl;

// The chance (percent) that the amulet turns.
inline constexpr uint32_t kAmuletTurnPercent = 20;
// The amulet it turns into: DangerousTalisman, the amulet data's type code.
inline constexpr int16_t kCurseTurnedAmuletType = 15;

// The worn amulet when an Apotropaic orb is equipped, else null.
IItemImpl* AmuletTakingCurse(const CActor& wearer);
// Whether the amulet turns: one draw of the game generator.
bool DrawAmuletTurns();
