/*
 * Splits the rule into a check that changes nothing and a draw that uses up one random number per
 * call.
 */
#include "game/item/amuletcurse.h"

#include "game/actor/actor.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"

IItemImpl* AmuletTakingCurse(const CActor& wearer) {
  IItemImpl* amulet = wearer.GetEquipment(eEquipSlot::Amulet);
  if (amulet == nullptr || !wearer.FindEquipOrb(static_cast<int>(eOrbType::Apotropaic))) return nullptr;
  return amulet;
}

// The remainder runs from 0 to 99, so 0 to 19 turn the amulet and 20 keeps it.
bool DrawAmuletTurns() { return GameRandom::Instance().nextUInt32() % 100 < kAmuletTurnPercent; }
