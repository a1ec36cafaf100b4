#include "game/item/otherimpl.h"

#include "game/item/itemdescqueries.h"

int COtherImpl::AdjustPrice(uint32_t price) const {
  constexpr uint32_t kBlessedBonus = 1000;
  if (HasFlags(ItemStateFlags::Cursed)) price /= 2;
  if (HasFlags(ItemStateFlags::Blessed)) price += kBlessedBonus;
  return static_cast<int>(price);
}

int COtherImpl::Price(bool buy) const { return AdjustPrice(OtherDescPrice(type_, buy)); }
