#include "game/item/cursewards.h"

#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/gamerandom.h"

bool WardedFromCurses(const CActor& wearer) { return wearer.FindEquipOrb(static_cast<int>(eOrbType::ResistCurse)); }

bool CurseMayTake(const IItemImpl& item) {
  if (item.HasFlags(ItemStateFlags::Cursed) || !item.IsCurseable()) return false;
  return !item.IsEquipment() || !HasActiveOrbEffect(static_cast<int32_t>(eOrbType::ResistCurse), &item);
}

IItemImpl* AmuletTakingCurse(const CActor& wearer) {
  IItemImpl* amulet = wearer.GetEquipment(eEquipSlot::Amulet);
  if (amulet == nullptr || !wearer.FindEquipOrb(static_cast<int>(eOrbType::Apotropaic))) return nullptr;
  return amulet;
}

bool DrawAmuletTurns() { return GameRandom::Instance().nextUInt32() % 100 < kAmuletTurnPercent; }
