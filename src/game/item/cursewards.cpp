/*
 * Decides whether a curse is warded off, which items it may take and when the worn amulet takes it
 * instead, then carries out the amulet's change. The replacement is made before the wearer is
 * touched, so a failure leaves everything as it was. Only then is the old amulet taken off,
 * swapped and deleted.
 */
#include "game/item/cursewards.h"

#include "game/actor/actor.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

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

// Remainders 0 to 19 of 100 turn the amulet.
bool DrawAmuletTurns() { return GameRandom::Instance().nextUInt32() % 100 < kAmuletTurnPercent; }

IItemImpl* MakeTurnedAmulet(CDungeonItemManager* items) {
  IItemImpl* turned =
      items ? items->CreateItem(static_cast<int>(eItemCategory::Amulet), kCurseTurnedAmuletType) : nullptr;
  if (turned == nullptr) {
    VX_LOG_WARNING << "Curse: the turned amulet (amulet " << kCurseTurnedAmuletType << ") could not be made"
                   << (items ? "" : ": there is no item manager") << "; the amulet stays as it is";
    return nullptr;
  }
  turned->flags_ |= ItemStateFlags::Cursed;
  return turned;
}

void PutTurnedAmulet(CActor& wearer, IItemImpl& amulet, IItemImpl& turned, CDungeonItemManager& items,
                     TurnedAmuletWearer wearers) {
  constexpr int kSlot = static_cast<int>(eEquipSlot::Amulet);
  // An amulet that is not in the slot skips this, so another worn amulet is not taken off by
  // mistake.
  if (wearer.GetEquipment(eEquipSlot::Amulet) == &amulet) wearer.Unequip(kSlot, true);
  SwapItems(&amulet, &turned);
  if (wearers == TurnedAmuletWearer::AllButPlayer && wearer.category_ != eActorCategory::Player) {
    wearer.Equip(kSlot, &turned, true);
  }
  // Comes last because the steps above still use the old amulet; callers must not touch it
  // afterwards.
  items.DeleteItem(&amulet, false);
}

IItemImpl* TurnWornAmulet(CActor& wearer, IItemImpl& amulet, CDungeonItemManager* items, TurnedAmuletWearer wearers) {
  IItemImpl* turned = MakeTurnedAmulet(items);
  if (turned == nullptr) return nullptr;
  // A turned amulet exists only if there was an item manager, so items is not null here.
  PutTurnedAmulet(wearer, amulet, *turned, *items, wearers);
  return turned;
}
