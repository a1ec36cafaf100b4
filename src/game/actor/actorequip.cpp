// Equipment: the three slots, putting on and taking off, and the orb queries
// over what the actor wears.
#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbeffects.h"
#include "game/battle/battlerandom.h"

namespace {

constexpr int kWeaponSlot = static_cast<int>(eEquipSlot::Weapon);
constexpr int kShieldSlot = static_cast<int>(eEquipSlot::Shield);
constexpr int kAmuletSlot = static_cast<int>(eEquipSlot::Amulet);

// Weapons and shields share the two hand slots, so the shield slot may hold a second weapon; the
// promotion in Unequip and the swing rule depend on that. Categories not listed here fit no slot.
bool FitsSlot(int slot, const IItemImpl& item) {
  switch (item.GetCategory()) {
    case eItemCategory::Weapon:
    case eItemCategory::Shield: return slot == kWeaponSlot || slot == kShieldSlot;
    case eItemCategory::Amulet: return slot == kAmuletSlot;
    default: return false;
  }
}

bool IsTwoHanded(const IItemImpl* item) {
  const auto* weapon = dynamic_cast<const CEquipImpl*>(item);
  return weapon && weapon->IsCategory(eItemCategory::Weapon) &&
         weapon->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
}

bool IsWeapon(const IItemImpl* item) { return item && item->IsCategory(eItemCategory::Weapon); }

}  // namespace

void CActor::RecalcStatusAndBarrage() {
  RecalcStatus();
  RecalcMaxBarrage();
}

// Neither recalculates nor promotes a second weapon; that is left to the caller.
void CActor::TakeOff(int slot) {
  IItemImpl* item = equipment_[static_cast<size_t>(slot)];
  if (item == nullptr) return;
  equipment_[static_cast<size_t>(slot)] = nullptr;
  item->Unequip();
}

void CActor::Equip(int slot, IItemImpl* item, bool recalc) {
  if (slot < 0 || slot >= EquipSlotCount || item == nullptr) return;
  if (equipment_[static_cast<size_t>(slot)] == item || !FitsSlot(slot, *item)) return;
  TakeOff(slot);
  if (item->location_ != eItemLocation::Inventory || item->holder_ != this) {
    // The old item is already off at this point, so the figures have changed although the new item
    // is refused.
    if (recalc) RecalcStatusAndBarrage();
    return;
  }
  // Worn elsewhere on this actor first: one item, one slot.
  for (int other = 0; other < EquipSlotCount; ++other) {
    // Cleared directly, without the item's own Unequip, because the item stays worn and merely
    // changes slots.
    if (equipment_[static_cast<size_t>(other)] == item) equipment_[static_cast<size_t>(other)] = nullptr;
  }
  equipment_[static_cast<size_t>(slot)] = item;
  item->Equip();
  if (slot == kWeaponSlot || slot == kShieldSlot) {
    // With a two-handed weapon in the weapon slot, the hand slot not just filled is emptied.
    // Putting a one-handed weapon into the shield slot therefore takes the two-handed one off, and
    // the nested Unequip then moves the new weapon over to the weapon slot.
    if (IsTwoHanded(equipment_[kWeaponSlot])) Unequip(slot == kWeaponSlot ? kShieldSlot : kWeaponSlot, true);
  }
  if (recalc) RecalcStatusAndBarrage();
  RefreshEquipOverlays();
}

void CActor::Unequip(int slot, bool recalc) {
  if (slot < 0 || slot >= EquipSlotCount || equipment_[static_cast<size_t>(slot)] == nullptr) return;
  TakeOff(slot);
  if (recalc) RecalcStatusAndBarrage();
  // A second weapon becomes the main one.
  if (slot == kWeaponSlot && IsWeapon(equipment_[kShieldSlot])) {
    // The pointer is kept because the next call nulls the slot. That call names the shield slot,
    // so it cannot enter this branch again.
    IItemImpl* weapon = equipment_[kShieldSlot];
    Unequip(kShieldSlot, true);
    Equip(kWeaponSlot, weapon, true);
  }
  RefreshEquipOverlays();
}

void CActor::UnequipAll() {
  // Uses TakeOff rather than Unequip, so a second weapon is not promoted halfway through, and one
  // recalculation serves all three slots.
  for (int slot : {kAmuletSlot, kShieldSlot, kWeaponSlot}) TakeOff(slot);
  RecalcStatusAndBarrage();
}

void CActor::ClearEquipmentAndInventory() {
  // The slots hold plain pointers to carried items, so they are emptied before the inventory
  // deletes those items.
  UnequipAll();
  inventory_->DeleteAll();
}

// With a weapon in each hand, swing 0 leaves out the shield slot's weapon and swing 1 the weapon
// slot's, so each counts one of them. -1 leaves out nothing.
int CActor::GetExcludedSlotForSwing(int swing) const {
  if (swing == 0) return IsWeapon(equipment_[kShieldSlot]) ? kShieldSlot : -1;
  if (swing == 1) return IsWeapon(equipment_[kWeaponSlot]) ? kWeaponSlot : -1;
  return -1;
}

namespace {

// An orb type works on the item categories of its description's mask.
bool AllowedOn(int orbType, const IItemImpl& item) {
  const OrbDesc* desc = GetOrbDesc(orbType);
  // The range test keeps the shift within 32 bits; category 2, for example, tests mask value 4.
  return desc != nullptr && item.category_ >= 0 && item.category_ < 32 && (desc->flags & (1u << item.category_)) != 0;
}

}  // namespace

bool CActor::SlotHasOrb(int orbType, int slot) const {
  if (slot < 0 || slot >= EquipSlotCount) return false;
  const IItemImpl* item = equipment_[static_cast<size_t>(slot)];
  if (item == nullptr || !AllowedOn(orbType, *item)) return false;
  return item->FindOrb(orbType) || item->FindAbility(orbType) || item->FindResonance(orbType);
}

bool CActor::FindEquipOrb(int orbType) const {
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (SlotHasOrb(orbType, slot)) return true;
  }
  return false;
}

bool CActor::HasEquipSplashOrb(int orbType) const {
  return std::any_of(equipment_.begin(), equipment_.end(), [&](const IItemImpl* item) {
    return item && AllowedOn(orbType, *item) && item->FindOrb(orbType);
  });
}

bool CActor::HasEquipAbility(int orbType) const {
  return std::any_of(equipment_.begin(), equipment_.end(), [&](const IItemImpl* item) {
    return item && AllowedOn(orbType, *item) && item->FindAbility(orbType);
  });
}

bool CActor::HasEquipResonance(int orbType) const {
  return std::any_of(equipment_.begin(), equipment_.end(), [&](const IItemImpl* item) {
    return item && AllowedOn(orbType, *item) && item->FindResonance(orbType);
  });
}

bool CActor::RollOrbRate(int orbType) const {
  // The draw is 0 to 99, so a rate of 30 succeeds on 0 to 29 and a rate of 0 never does.
  return GameBattleRandom().Raw() % 100 < GetEquippedOrbRate(orbType, this);
}
