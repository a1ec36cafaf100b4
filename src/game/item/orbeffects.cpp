#include "game/item/orbeffects.h"

#include <algorithm>
#include <array>

#include "game/dungeon/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"

namespace {

// The counting entries of an item for an orb type (at most one per list);
// none when the item does not contribute.
struct Entries {
  std::array<const OrbData*, 3> orb{};
  int count = 0;
};

Entries CountingEntries(int32_t orbType, const IItemImpl* item) {
  Entries out;
  if (item == nullptr) return out;
  const OrbDesc* desc = GetOrbDesc(orbType);
  const auto category = static_cast<uint32_t>(item->category_);
  if (desc == nullptr || category >= 32 || (desc->flags & (1u << category)) == 0) return out;
  const std::array<const OrbData*, 3> lists = {item->FindOrb(orbType), item->FindAbility(orbType),
                                                item->FindResonance(orbType)};
  for (const OrbData* entry : lists) {
    if (entry != nullptr && entry->IsEnabled() && entry->GetType() == orbType) out.orb[out.count++] = entry;
  }
  return out;
}

void RateValueParts(int32_t orbType, const IItemImpl* item, uint32_t& rate, uint32_t& value) {
  if (!IsOrbKind(orbType, eOrbKind::RateValue)) return;
  const Entries entries = CountingEntries(orbType, item);
  for (int i = 0; i < entries.count; ++i) {
    const auto* orb = static_cast<const RateValueOrb*>(entries.orb[i]);
    rate = std::max<uint32_t>(rate, orb->rate);
    value = orbType == static_cast<int32_t>(eOrbType::BroadRange) ? value | orb->value
                                                                  : std::max<uint32_t>(value, orb->value);
  }
}

}  // namespace

uint32_t GetItemOrbValue(int32_t orbType, const IItemImpl* item) {
  if (IsOrbKind(orbType, eOrbKind::Value)) {
    uint32_t best = 0;
    const Entries entries = CountingEntries(orbType, item);
    for (int i = 0; i < entries.count; ++i) best = std::max(best, static_cast<const ValueOrb*>(entries.orb[i])->value);
    return best;
  }
  uint32_t rate = 0;
  uint32_t value = 0;
  RateValueParts(orbType, item, rate, value);
  return value;
}

uint32_t GetItemRateValueOrbRate(int32_t orbType, const IItemImpl* item) {
  uint32_t rate = 0;
  uint32_t value = 0;
  RateValueParts(orbType, item, rate, value);
  return rate;
}
