#pragma once
// A continue that loads an actor's bag alone (not its whole record): the
// items the bag holds with their equipped flag take their slots again, an
// amulet the amulet slot, a shield or a second weapon the shield slot, the
// first weapon the weapon slot; a slot already taken stays as it is.
#include "game/actor/actor.h"
#include "game/item/inventory.h"
#include "game/item/item.h"

namespace orrin::test {

inline void WearEquippedAgain(CActor& actor) {
  for (IItemImpl* item : actor.inventory_->Items()) {
    if (!item->HasFlags(ItemStateFlags::Equipped)) continue;
    const eEquipSlot slot = item->IsCategory(eItemCategory::Amulet)                                  ? eEquipSlot::Amulet
                            : item->IsCategory(eItemCategory::Shield) || actor.equipment_[0] != nullptr ? eEquipSlot::Shield
                                                                                                       : eEquipSlot::Weapon;
    IItemImpl*& worn = actor.equipment_[static_cast<size_t>(slot)];
    if (worn == nullptr) worn = item;
  }
}

}  // namespace orrin::test
