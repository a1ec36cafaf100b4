#pragma once
// The category tabs of the item lists (the inventory and the merchandise
// menu): tab 0 lists every category, tabs 1 to 10 one category each, in the
// order the tab icons stand; the Other tab takes orbs too, and tab 10 is the
// material stock. Main thread only.
#include <array>
#include <cstdint>

#include "game/item/item.h"

inline constexpr int kItemTabCount = 11;
inline constexpr uint8_t kItemOtherTab = 9;
inline constexpr uint8_t kItemMaterialTab = 10;

// The category each tab lists; kEveryItemCategory on tab 0.
inline constexpr int kEveryItemCategory = 15;
inline constexpr std::array<int, kItemTabCount> kItemTabCategories = {
    kEveryItemCategory,
    static_cast<int>(eItemCategory::Weapon),
    static_cast<int>(eItemCategory::Shield),
    static_cast<int>(eItemCategory::Amulet),
    static_cast<int>(eItemCategory::Tag),
    static_cast<int>(eItemCategory::Drug),
    static_cast<int>(eItemCategory::Card),
    static_cast<int>(eItemCategory::Food),
    static_cast<int>(eItemCategory::Sukima),
    static_cast<int>(eItemCategory::Other),
    static_cast<int>(eItemCategory::Material),
};

// Whether the item belongs on the tab; false for no item or no such tab.
inline bool ItemOnTab(const IItemImpl* item, uint8_t tab) {
  if (item == nullptr || tab >= kItemTabCategories.size()) return false;
  const int category = kItemTabCategories[tab];
  if (category == kEveryItemCategory) return true;
  if (tab == kItemOtherTab && item->IsCategory(eItemCategory::Orb)) return true;
  return item->category_ == category;
}
