// The item core's reads of the item database.
#include "game/item/itemdescqueries.h"

#include "game/item/item.h"
#include "game/item/itemdatabase.h"

std::string ItemTextField(int category, int type, ItemTextPart part) {
  const ItemTextRecord* text = GetItemText(category, type, 0);
  if (!text) return {};
  switch (part) {
    case ItemTextPart::Name: return text->name;
    case ItemTextPart::Yomi: return text->yomi;
    case ItemTextPart::Caption: return text->caption;
  }
  // The switch covers the three enumerators, so this is reached only by a value cast from outside
  // them.
  return {};
}

// A result of 0 does not tell a missing description from one whose price is 0.
uint32_t OrbDescBuyPrice(int orbType) {
  const OrbDesc* desc = GetOrbDesc(orbType);
  return desc ? desc->buy : 0;
}

uint32_t OtherDescPrice(int type, bool buy) {
  const OtherDesc* desc = GetOtherDesc(type);
  if (!desc) return 0;
  return buy ? desc->buy : desc->sell;
}

namespace {

// All the wanted bits must be set: with `have` 0b0110, a `wanted` of 0b0100 passes and 0b0101
// fails. A `wanted` of 0 passes on everything.
bool HasAll(uint32_t have, uint32_t wanted) { return (have & wanted) == wanted; }

const BasicItemDesc* BasicDesc(eItemCategory category, int type) {
  switch (category) {
    case eItemCategory::Food: return GetFoodDesc(type);
    case eItemCategory::Drug: return GetDrugDesc(type);
    case eItemCategory::Card: return GetCardDesc(type);
    case eItemCategory::Tag: return GetTagDesc(type);
    default: return nullptr;
  }
}

}  // namespace

bool HasItemUseFlags(int category, int type, uint32_t useFlags) {
  // This fallback is an exact comparison, so a mask that joins the direct bit with another one
  // gives false.
  const bool directOnly = useFlags == kItemUseDirect;
  // The range is checked before the cast, so an unknown number still gets the direct-only answer.
  if (category < 0 || category >= static_cast<int>(eItemCategory::MaxItem)) return directOnly;
  const auto c = static_cast<eItemCategory>(category);
  switch (c) {
    case eItemCategory::Food:
    case eItemCategory::Drug:
    case eItemCategory::Card:
    case eItemCategory::Tag: {
      const BasicItemDesc* desc = BasicDesc(c, type);
      return desc ? HasAll(desc->flags, useFlags) : directOnly;
    }
    case eItemCategory::Sukima: {
      const SukimaDesc* desc = GetSukimaDesc(type);
      // The choose question is answered from the sukima's own CHOOSE bit; other requests get the
      // direct-only answer whatever the description says.
      if (useFlags == kItemUseChoose && desc) return (desc->flags & static_cast<uint32_t>(eSukimaFlags::CHOOSE)) != 0;
      return directOnly;
    }
    // Orbs are chosen for, never used directly, and no description is looked up.
    case eItemCategory::Orb: return useFlags == kItemUseChoose;
    case eItemCategory::Other: {
      const OtherDesc* desc = GetOtherDesc(type);
      return desc ? HasAll(desc->flags, useFlags) : directOnly;
    }
    default: return directOnly;
  }
}

bool OrbDescHasFlags(int orbType, uint32_t orbFlags) {
  const OrbDesc* desc = GetOrbDesc(orbType);
  return desc && HasAll(desc->flags, orbFlags);
}

bool SukimaTypeHasFlags(int sukimaType, uint32_t sukimaFlags) {
  const SukimaDesc* desc = GetSukimaDesc(sukimaType);
  return desc && HasAll(desc->flags, sukimaFlags);
}

bool WeaponRankHasFlags(int weaponType, int rankIndex, uint32_t weaponFlags) {
  const EquipRankDesc* rank = GetEquipRankDesc(static_cast<int>(eItemCategory::Weapon), weaponType, rankIndex);
  return rank && HasAll(rank->flags, weaponFlags);
}

int AdjustItemPrice(const IItemImpl& item, uint32_t price) {
  constexpr uint32_t kBlessedBonus = 1000;
  // Halving comes before the bonus so that the bonus stays whole: 501, cursed and blessed, gives
  // 250 and then 1250, where the other order would give 750.
  if (item.HasFlags(ItemStateFlags::Cursed)) price >>= 1;
  if (item.HasFlags(ItemStateFlags::Blessed)) price += kBlessedBonus;
  return static_cast<int>(price);
}
