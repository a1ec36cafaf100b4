/*
 * Works out what the entries of one orb type amount to on an item, in a slot or over everything an
 * actor wears. A public lookup first turns the type into a description of the right kind, then
 * hands it to a folding helper in the unnamed namespace. The helpers reach entries through
 * ForEachEntry or ForEachTargetEntry, which alone decide what counts. Slot lookups reduce to a
 * single item through SlotItem, while equipped lookups run the same helper over ForEachWorn, so a
 * changed fold shows in every scope. The folds widen the out values they are given and do not
 * reset them, which is what lets results build up across items.
 */
#include "game/item/orbeffects.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"

namespace {

using Kind = eOrbKind;
// Held as int32_t to compare directly with the orbType arguments. RateValue tests for it, because
// this type's values are combined as bits.
constexpr int32_t kBroadRange = static_cast<int32_t>(eOrbType::BroadRange);

// The description of an orb type of the given kind; null for another kind
// (one table read, before anything else) or without a description.
const OrbDesc* DescOfKind(int32_t orbType, Kind kind) {
  // The folding helpers cast entries by kind without a test of their own, so the kind has to be
  // settled before they run.
  return IsOrbKind(orbType, kind) ? GetOrbDesc(orbType) : nullptr;
}

// Whether the description lets the item's category carry the orb type: bit
// number (category) of its eOrbFlags.
bool Contributes(const OrbDesc& desc, const IItemImpl* item) {
  // Empty slots arrive here as null from SlotItem, and this is where they drop out; the lookups
  // above do not test for them.
  if (item == nullptr) return false;
  // Category 3 tests mask 0x8. Category -1 becomes 4294967295 and fails the range test, which has
  // to stand before the shift because shifting a 32-bit value by 32 or more is undefined.
  const auto category = static_cast<uint32_t>(item->category_);  // -1 wraps past the mask
  return category < 32 && (desc.flags & (1u << category)) != 0;
}

// Calls visit(entry) for each counting entry of the item: the first enabled
// one of the type in its orb slots, its fixed abilities and its resonance.
template <class Visit>
void ForEachEntry(int32_t orbType, const OrbDesc& desc, const IItemImpl* item, Visit&& visit) {
  // Must come before the list below, which dereferences item.
  if (!Contributes(desc, item)) return;
  // The entries come back non-const even from a const item. AddCountOrb and ApplyEquippedOrbs
  // depend on that to change entries through the same walk the reads use.
  for (OrbData* entry : {item->FindOrb(orbType), item->FindAbility(orbType), item->FindResonance(orbType)}) {
    // Visitors cast the entry to the class of the orb type's kind, so the type is confirmed on the
    // entry itself. The visitor may run zero to three times, so a fold needs a start value that
    // can stand for "none".
    if (entry != nullptr && entry->IsEnabled() && entry->GetType() == orbType) visit(*entry);
  }
}

// The same for the entries of the type with the target.
template <class Visit>
void ForEachTargetEntry(int32_t orbType, int32_t target, const OrbDesc& desc, const IItemImpl* item, Visit&& visit) {
  if (!Contributes(desc, item)) return;
  for (OrbData* entry : {item->FindOrbWithTarget(orbType, target), item->FindAbilityWithTarget(orbType, target),
                         item->FindResonanceWithTarget(orbType, target)}) {
    // The target was matched by the three finders above; only the enabled state and the type are
    // checked again here.
    if (entry != nullptr && entry->IsEnabled() && entry->GetType() == orbType) visit(*entry);
  }
}

const IItemImpl* SlotItem(const CActor* actor, int32_t slot) {
  // The unsigned compare rejects both ends at once: slot -1 becomes 4294967295, which is above any
  // slot count.
  if (actor == nullptr || static_cast<uint32_t>(slot) >= static_cast<uint32_t>(EquipSlotCount)) return nullptr;
  return actor->equipment_[static_cast<size_t>(slot)];
}

// Calls visit(item) for each item the actor wears, slot 0 first.
template <class Visit>
void ForEachWorn(const CActor* actor, Visit&& visit) {
  // The ascending order matters when visitors draw random numbers: ApplyEquippedOrbs uses up the
  // generator's draws in slot order.
  for (int32_t slot = 0; slot < EquipSlotCount; ++slot) {
    if (const IItemImpl* item = SlotItem(actor, slot)) visit(item);
  }
}

// An unchecked downcast. It is valid only after the orb type's kind was matched to Orb and the
// walk has confirmed the entry's type.
template <class Orb>
const Orb& As(const OrbData& entry) {
  return static_cast<const Orb&>(entry);
}

// Kinds 1 and 5 (MinRateOrb is a RateOrb).
uint32_t HighestRate(int32_t orbType, const OrbDesc& desc, const IItemImpl* item) {
  uint32_t best = 0;
  ForEachEntry(orbType, desc, item, [&](const OrbData& e) { best = std::max(best, As<RateOrb>(e).rate); });
  return best;
}

uint32_t LowestRate(int32_t orbType, const OrbDesc& desc, const IItemImpl* item) {
  // Starts at the largest value so that the first entry replaces it: rates 30 and 20 give 20. The
  // flag is needed because without entries the start value itself would otherwise be returned
  // instead of 0.
  uint32_t best = std::numeric_limits<uint32_t>::max();
  bool any = false;
  ForEachEntry(orbType, desc, item, [&](const OrbData& e) {
    best = std::min(best, As<MinRateOrb>(e).rate);
    any = true;
  });
  return any ? best : 0;
}

uint32_t HighestValue(int32_t orbType, const OrbDesc& desc, const IItemImpl* item) {
  uint32_t best = 0;
  ForEachEntry(orbType, desc, item, [&](const OrbData& e) { best = std::max(best, As<ValueOrb>(e).value); });
  return best;
}

void RateValue(int32_t orbType, const OrbDesc& desc, const IItemImpl* item, uint32_t& rate, uint32_t& value) {
  ForEachEntry(orbType, desc, item, [&](const OrbData& e) {
    const auto& orb = As<RateValueOrb>(e);
    // Rate and value are folded separately, so the resulting pair may belong to no single entry:
    // (10, 5) and (4, 9) starting from zeros give rate 10 and value 9.
    rate = std::max<uint32_t>(rate, orb.rate);
    // For BroadRange, values 1 and 4 give 5, keeping both bits; the maximum would keep only 4.
    // Other types take the maximum.
    value = orbType == kBroadRange ? value | orb.value : std::max<uint32_t>(value, orb.value);
  });
}

// The three out values are folded independently, so a strong rate from one entry can be returned
// beside the range of another.
void Splash(int32_t orbType, const OrbDesc& desc, const IItemImpl* item, uint32_t& rate, uint32_t& damageRate,
            uint32_t& range) {
  ForEachEntry(orbType, desc, item, [&](const OrbData& e) {
    const auto& orb = As<SplashOrb>(e);
    rate = std::max<uint32_t>(rate, orb.rate);
    damageRate = std::max<uint32_t>(damageRate, orb.damage_rate);
    range = std::max(range, orb.range);
  });
}

uint32_t HighestCount(int32_t orbType, const OrbDesc& desc, const IItemImpl* item) {
  uint32_t best = 0;
  ForEachEntry(orbType, desc, item, [&](const OrbData& e) { best = std::max(best, As<CountOrb>(e).count); });
  return best;
}

// The comparison is signed, so a negative start value stays when no entry exceeds it.
void TargetRate(int32_t orbType, int32_t target, const OrbDesc& desc, const IItemImpl* item, int32_t& rate) {
  ForEachTargetEntry(orbType, target, desc, item,
                     [&](const OrbData& e) { rate = std::max<int32_t>(rate, As<TargetRateOrb>(e).rate); });
}

// Signed maximum from the caller's start value. From kOrbOutUnset an entry with mul -20 gives -20;
// from 0 it would be lost, as 0 is larger.
void Anti(int32_t orbType, int32_t target, const OrbDesc& desc, const IItemImpl* item, int32_t& mul, int32_t& add) {
  ForEachTargetEntry(orbType, target, desc, item, [&](const OrbData& e) {
    const auto& orb = As<AntiOrb>(e);
    mul = std::max<int32_t>(mul, orb.mul);
    add = std::max<int32_t>(add, orb.add);
  });
}

void AntiDrain(int32_t orbType, int32_t race, const OrbDesc& desc, const IItemImpl* item, int32_t& mul, int32_t& add) {
  ForEachEntry(orbType, desc, item, [&](const OrbData& e) {
    const auto& orb = As<AntiDrainOrb>(e);
    // The race is filtered inside the visitor, after the walk has picked its entry from each list.
    // If the picked orb has not learned the race, another orb of the type in the same list is not
    // tried instead.
    if (std::find(orb.races.begin(), orb.races.end(), race) == orb.races.end()) return;
    mul = std::max<int32_t>(mul, orb.mul);
    add = std::max<int32_t>(add, orb.add);
  });
}

// Not reset first; whether any entry was found.
bool ConditionOrbEntry(int32_t orbType, int32_t target, const OrbDesc& desc, const IItemImpl* item, int32_t& rate,
                       int32_t& turn) {
  bool any = false;
  ForEachTargetEntry(orbType, target, desc, item, [&](const OrbData& e) {
    const auto& orb = As<ConditionOrb>(e);
    rate = std::max<int32_t>(rate, orb.rate);
    // Callers start turn at -1, so an entry whose turn is 0 still shows up as 0 and differs from
    // no entry.
    turn = std::max<int32_t>(turn, orb.turn);
    any = true;
  });
  return any;
}

bool AnyEntry(int32_t orbType, const OrbDesc& desc, const IItemImpl* item) {
  bool any = false;
  ForEachEntry(orbType, desc, item, [&](const OrbData&) { any = true; });
  return any;
}

// GetItemOrbRate of a kind already known to be 1, 3 or 5.
uint32_t OrbRate(int32_t orbType, Kind kind, const OrbDesc& desc, const IItemImpl* item) {
  switch (kind) {
    case Kind::Rate: return HighestRate(orbType, desc, item);
    case Kind::MinRate: return LowestRate(orbType, desc, item);
    // Stands for Kind::RateValue, the one kind left after OrbRateDesc has filtered. Letting a
    // further kind through there needs a case here, or its entries would be cast to RateValueOrb.
    default: {
      uint32_t rate = 0;
      uint32_t value = 0;
      RateValue(orbType, desc, item, rate, value);
      return rate;
    }
  }
}

// The kind of a type that GetItemOrbRate answers for, with its description.
const OrbDesc* OrbRateDesc(int32_t orbType, Kind& kind) {
  const std::optional<Kind> k = GetOrbKind(orbType);
  // An orb type without a kind gives an empty optional and is refused here too. In that case kind
  // is not written, so callers must test the returned pointer before they use it.
  if (!k || (*k != Kind::Rate && *k != Kind::RateValue && *k != Kind::MinRate)) return nullptr;
  kind = *k;
  return GetOrbDesc(orbType);
}

// GetItemOrbValue of a kind already known to be 2 or 3.
uint32_t OrbValue(int32_t orbType, Kind kind, const OrbDesc& desc, const IItemImpl* item) {
  if (kind == Kind::Value) return HighestValue(orbType, desc, item);
  uint32_t rate = 0;
  uint32_t value = 0;
  RateValue(orbType, desc, item, rate, value);
  return value;
}

// The counterpart of OrbRateDesc for the two kinds that carry a value; OrbValue relies on it,
// since it treats everything but Kind::Value as RateValue.
const OrbDesc* OrbValueDesc(int32_t orbType, Kind& kind) {
  const std::optional<Kind> k = GetOrbKind(orbType);
  if (!k || (*k != Kind::Value && *k != Kind::RateValue)) return nullptr;
  kind = *k;
  return GetOrbDesc(orbType);
}

// Only the exact marker changes: -32768 becomes 0, while -5 stays -5.
void ClearUnset(int32_t& value) {
  if (value == kOrbOutUnset) value = 0;
}

}  // namespace

// Item lookups.

uint32_t GetItemOrbRate(int32_t orbType, const IItemImpl* item) {
  Kind kind{};
  const OrbDesc* desc = OrbRateDesc(orbType, kind);
  return desc ? OrbRate(orbType, kind, *desc, item) : 0;
}

uint32_t GetItemMinRateOrb(int32_t orbType, const IItemImpl* item) {
  const OrbDesc* desc = DescOfKind(orbType, Kind::MinRate);
  return desc ? LowestRate(orbType, *desc, item) : 0;
}

uint32_t GetItemOrbValue(int32_t orbType, const IItemImpl* item) {
  Kind kind{};
  const OrbDesc* desc = OrbValueDesc(orbType, kind);
  return desc ? OrbValue(orbType, kind, *desc, item) : 0;
}

void GetItemRateValueOrb(int32_t orbType, const IItemImpl* item, uint32_t& rate, uint32_t& value) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::RateValue)) RateValue(orbType, *desc, item, rate, value);
}

uint32_t GetItemRateValueOrbRate(int32_t orbType, const IItemImpl* item) {
  // Both start at 0 because the call leaves them untouched for another kind, and that start value
  // is then the answer.
  uint32_t rate = 0;
  uint32_t value = 0;
  GetItemRateValueOrb(orbType, item, rate, value);
  return rate;
}

uint32_t GetItemRateValueOrbValue(int32_t orbType, const IItemImpl* item) {
  uint32_t rate = 0;
  uint32_t value = 0;
  GetItemRateValueOrb(orbType, item, rate, value);
  return value;
}

void GetItemSplashOrb(int32_t orbType, const IItemImpl* item, uint32_t& rate, uint32_t& damageRate, uint32_t& range) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::Splash)) Splash(orbType, *desc, item, rate, damageRate, range);
}

uint32_t GetItemSplashOrbRate(int32_t orbType, const IItemImpl* item) {
  uint32_t rate = 0;
  uint32_t damageRate = 0;
  uint32_t range = 0;
  GetItemSplashOrb(orbType, item, rate, damageRate, range);
  return rate;
}

bool HasActiveOrbEffect(int32_t orbType, const IItemImpl* item) {
  // Any type that has a kind will do, since AnyEntry only notes the visit and does not cast the
  // entry.
  const OrbDesc* desc = GetOrbKind(orbType) ? GetOrbDesc(orbType) : nullptr;
  return desc && AnyEntry(orbType, *desc, item);
}

// Equipped lookups.

uint32_t GetEquippedOrbRate(int32_t orbType, const CActor* actor) {
  Kind kind{};
  const OrbDesc* desc = OrbRateDesc(orbType, kind);
  uint32_t best = 0;
  if (desc) {
    // The maximum is taken between items whatever the kind. For a min-rate type each item first
    // gives its own lowest rate: items at 20 and 30 answer 30 here, while GetEquippedMinRateOrb
    // answers 20.
    ForEachWorn(actor, [&](const IItemImpl* item) { best = std::max(best, OrbRate(orbType, kind, *desc, item)); });
  }
  return best;
}

uint32_t GetEquippedOrbValue(int32_t orbType, const CActor* actor) {
  Kind kind{};
  const OrbDesc* desc = OrbValueDesc(orbType, kind);
  uint32_t best = 0;
  if (desc) {
    ForEachWorn(actor, [&](const IItemImpl* item) { best = std::max(best, OrbValue(orbType, kind, *desc, item)); });
  }
  return best;
}

uint32_t GetEquippedMinRateOrb(int32_t orbType, const CActor* actor) {
  const OrbDesc* desc = DescOfKind(orbType, Kind::MinRate);
  uint32_t best = 0;
  if (desc) {
    ForEachWorn(actor, [&](const IItemImpl* item) {
      const uint32_t rate = LowestRate(orbType, *desc, item);
      // A 0 from an item means it has nothing to offer, and a best of 0 means nothing was found
      // yet. Items giving 0, 30 and 20 leave best at 0, then 30, then 20; a plain minimum would
      // stick at 0.
      if (rate != 0 && (best == 0 || rate < best)) best = rate;
    });
  }
  return best;
}

void GetEquippedRateValueOrb(int32_t orbType, const CActor* actor, uint32_t& rate, uint32_t& value) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::RateValue)) {
    // The same two references go through every worn item, so each item continues from the previous
    // one's result.
    ForEachWorn(actor, [&](const IItemImpl* item) { RateValue(orbType, *desc, item, rate, value); });
  }
}

uint32_t GetEquippedRateValueOrbRate(int32_t orbType, const CActor* actor) {
  uint32_t rate = 0;
  uint32_t value = 0;
  GetEquippedRateValueOrb(orbType, actor, rate, value);
  return rate;
}

uint32_t GetEquippedRateValueOrbValue(int32_t orbType, const CActor* actor) {
  uint32_t rate = 0;
  uint32_t value = 0;
  GetEquippedRateValueOrb(orbType, actor, rate, value);
  return value;
}

void GetEquippedSplashOrb(int32_t orbType, const CActor* actor, uint32_t& rate, uint32_t& damageRate, uint32_t& range) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::Splash)) {
    ForEachWorn(actor, [&](const IItemImpl* item) { Splash(orbType, *desc, item, rate, damageRate, range); });
  }
}

uint32_t GetEquippedSplashOrbRate(int32_t orbType, const CActor* actor) {
  uint32_t rate = 0;
  uint32_t damageRate = 0;
  uint32_t range = 0;
  GetEquippedSplashOrb(orbType, actor, rate, damageRate, range);
  return rate;
}

uint32_t GetEquippedCountOrb(int32_t orbType, const CActor* actor) {
  const OrbDesc* desc = DescOfKind(orbType, Kind::Count);
  uint32_t best = 0;
  if (desc) {
    ForEachWorn(actor, [&](const IItemImpl* item) { best = std::max(best, HighestCount(orbType, *desc, item)); });
  }
  return best;
}

void GetEquippedTargetRateOrb(int32_t orbType, const CActor* actor, int32_t target, int32_t& rate) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::TargetRate)) {
    ForEachWorn(actor, [&](const IItemImpl* item) { TargetRate(orbType, target, *desc, item, rate); });
  }
}

void GetEquippedAntiOrb(int32_t orbType, const CActor* actor, int32_t target, int32_t& mul, int32_t& add) {
  // The kind is tested apart from the description so that another kind returns before ClearUnset
  // and leaves the out values alone, while a matching kind without a description still gets its
  // markers cleared.
  if (!IsOrbKind(orbType, Kind::Anti)) return;
  if (const OrbDesc* desc = GetOrbDesc(orbType)) {
    ForEachWorn(actor, [&](const IItemImpl* item) { Anti(orbType, target, *desc, item, mul, add); });
  }
  // Has to wait until the whole walk is done. If an empty first item turned the marker into 0, a
  // -20 on a later item could no longer win the maximum.
  ClearUnset(mul);
  ClearUnset(add);
}

void GetEquippedAntiDrainOrb(int32_t orbType, const CActor* actor, int32_t race, int32_t& mul, int32_t& add) {
  // The same split as in GetEquippedAntiOrb: only a matching kind reaches the clearing at the end.
  if (!IsOrbKind(orbType, Kind::AntiDrain)) return;
  if (const OrbDesc* desc = GetOrbDesc(orbType)) {
    ForEachWorn(actor, [&](const IItemImpl* item) { AntiDrain(orbType, race, *desc, item, mul, add); });
  }
  ClearUnset(mul);
  ClearUnset(add);
}

bool GetEquippedConditionOrb(int32_t orbType, const CActor* actor, int32_t target, int32_t& rate, int32_t& turn) {
  if (!IsOrbKind(orbType, Kind::Condition)) return false;
  // The reset follows the kind test, so for another kind the caller's values survive along with
  // the false answer.
  rate = 0;
  turn = -1;
  const OrbDesc* desc = GetOrbDesc(orbType);
  bool any = false;
  if (desc) {
    ForEachWorn(actor,
                [&](const IItemImpl* item) { any = ConditionOrbEntry(orbType, target, *desc, item, rate, turn) || any; });
  }
  return any;
}

uint32_t GetEquippedConditionOrbRate(int32_t orbType, const CActor* actor, int32_t target) {
  int32_t rate = 0;
  int32_t turn = -1;
  GetEquippedConditionOrb(orbType, actor, target, rate, turn);
  // The rate starts at 0 and is only ever raised, so the cast does not meet a negative number.
  return static_cast<uint32_t>(rate);
}

bool HasEquippedOrbEffect(int32_t orbType, const CActor* actor) {
  for (int32_t slot = 0; slot < EquipSlotCount; ++slot) {
    if (HasSlotOrbEffect(orbType, actor, slot)) return true;
  }
  return false;
}

// Slot lookups.

uint32_t GetSlotOrbRate(int32_t orbType, const CActor* actor, int32_t slot) {
  // An invalid slot, an empty slot or a null actor all become a null item, for which the item
  // lookup answers 0. The other slot lookups lean on the same path.
  return GetItemOrbRate(orbType, SlotItem(actor, slot));
}

uint32_t GetSlotOrbValue(int32_t orbType, const CActor* actor, int32_t slot) {
  return GetItemOrbValue(orbType, SlotItem(actor, slot));
}

uint32_t GetSlotMinRateOrb(int32_t orbType, const CActor* actor, int32_t slot) {
  return GetItemMinRateOrb(orbType, SlotItem(actor, slot));
}

void GetSlotRateValueOrb(int32_t orbType, const CActor* actor, int32_t slot, uint32_t& rate, uint32_t& value) {
  GetItemRateValueOrb(orbType, SlotItem(actor, slot), rate, value);
}

uint32_t GetSlotRateValueOrbRate(int32_t orbType, const CActor* actor, int32_t slot) {
  return GetItemRateValueOrbRate(orbType, SlotItem(actor, slot));
}

uint32_t GetSlotRateValueOrbValue(int32_t orbType, const CActor* actor, int32_t slot) {
  return GetItemRateValueOrbValue(orbType, SlotItem(actor, slot));
}

void GetSlotSplashOrbParams(int32_t orbType, const CActor* actor, int32_t slot, uint32_t& rate, uint32_t& damageRate,
                            uint32_t& range) {
  GetItemSplashOrb(orbType, SlotItem(actor, slot), rate, damageRate, range);
}

uint32_t GetSlotSplashOrb(int32_t orbType, const CActor* actor, int32_t slot) {
  return GetItemSplashOrbRate(orbType, SlotItem(actor, slot));
}

void GetSlotTargetRateOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t target, int32_t& rate) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::TargetRate)) {
    TargetRate(orbType, target, *desc, SlotItem(actor, slot), rate);
  }
}

void GetSlotAntiOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t target, int32_t& mul, int32_t& add) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::Anti))
    Anti(orbType, target, *desc, SlotItem(actor, slot), mul, add);
}

void GetSlotAntiDrainOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t race, int32_t& mul, int32_t& add) {
  if (const OrbDesc* desc = DescOfKind(orbType, Kind::AntiDrain)) {
    AntiDrain(orbType, race, *desc, SlotItem(actor, slot), mul, add);
  }
}

bool GetSlotConditionOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t target, int32_t& rate,
                         int32_t& turn) {
  if (!IsOrbKind(orbType, Kind::Condition)) return false;
  rate = 0;
  turn = -1;
  const OrbDesc* desc = GetOrbDesc(orbType);
  // An empty slot still leaves rate 0 and turn -1 behind, with false as the answer.
  return desc && ConditionOrbEntry(orbType, target, *desc, SlotItem(actor, slot), rate, turn);
}

bool HasSlotOrbEffect(int32_t orbType, const CActor* actor, int32_t slot) {
  return HasActiveOrbEffect(orbType, SlotItem(actor, slot));
}

// What orbs do by themselves.

bool AddCountOrb(int32_t orbType, const CActor* /*actor*/, IItemImpl* item, uint32_t threshold, uint32_t delta) {
  const OrbDesc* desc = DescOfKind(orbType, Kind::Count);
  if (desc == nullptr) return false;
  bool reached = false;
  ForEachEntry(orbType, *desc, item, [&](OrbData& e) {
    auto& orb = static_cast<CountOrb&>(e);
    // Added before the comparison, so count 8 with delta 2 reaches a threshold of 10 in this call.
    // The text is rebuilt after the count has changed.
    orb.count += delta;
    orb.RebuildText();
    // Only the comparison is short-circuited; later entries still receive their delta after one
    // has reached the threshold.
    reached = reached || orb.count >= threshold;
  });
  return reached;
}

void ApplyEquippedOrbs(int32_t orbType, const CActor* actor, const CActor& other) {
  const OrbDesc* desc = DescOfKind(orbType, Kind::AntiDrain);
  if (desc == nullptr) return;
  ForEachWorn(actor, [&](const IItemImpl* item) {
    // Each entry makes its own draw, so two worn orbs of the type may learn different races from
    // the same actor.
    ForEachEntry(orbType, *desc, item, [&](OrbData& e) { LearnRace(static_cast<AntiDrainOrb&>(e), other); });
  });
}

void LearnRace(AntiDrainOrb& orb, const CActor& other) {
  // Bit n stands for race n: a mask of 0x12 offers races 1 and 4.
  const uint32_t mask = other.raceBits_;
  if (mask == 0) return;
  // Races the orb does not know yet, lowest first.
  std::array<uint8_t, 32> candidates{};
  // Cannot pass 32, the size of candidates, as each of the 32 bits adds at most one race.
  uint32_t count = 0;
  for (uint8_t race = 0; race < 32; ++race) {
    if ((mask & (1u << race)) == 0) continue;
    if (std::find(orb.races.begin(), orb.races.end(), race) != orb.races.end()) continue;
    candidates[count++] = race;
  }
  // Leaving here keeps the oldest race and uses no random draw when there is nothing to learn. It
  // also keeps the modulo below from dividing by zero.
  if (count == 0) return;
  // New races go to the back, so the front is the oldest: with slot 3, races 1, 4, 6 learning 2
  // become 4, 6, 2. The empty test protects the erase when slot is 0. The candidates were
  // collected earlier, so the race forgotten here cannot be drawn again in this call.
  if (!orb.races.empty() && orb.races.size() >= orb.slot) orb.races.erase(orb.races.begin());
  const uint32_t draw = GameRandom::Instance().nextUInt32();
  // With three candidates a draw of 7 picks index 1.
  orb.races.push_back(candidates[draw % count]);
  orb.RebuildText();
}
