// Equipment meeting equipment: combining in the dungeon, fusion in the
// workshop, and reincarnation (a new life taken from another item).
#include <algorithm>
#include <cmath>

#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemgrowth.h"
#include "game/item/orbdata.h"

namespace {

constexpr uint64_t kMaxCombinedExp = 1000000;  // the most experience one combination moves
constexpr uint16_t kMimicRevealed = 0x8000;    // a mimic's parameter bit: it shows itself

// Added in 64 bits, so two large counters stop at kCounterLimit instead of overflowing.
int32_t AddCounter(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, kCounterLimit));
}

// Compares before adding, because an unsigned sum would wrap around to a small number.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// The limit holds on both sides: with a limit of 99, 120 becomes 99 and -120 becomes -99.
int32_t ClampAugTo(int64_t aug, int32_t limit) { return static_cast<int32_t>(std::clamp<int64_t>(aug, -limit, limit)); }

// A negative count is treated as 0 and gives 1; at kMaxReincarnation the count stays where it is.
int32_t NextLife(int32_t reincarnations) {
  return reincarnations >= kMaxReincarnation ? kMaxReincarnation : std::max(reincarnations, 0) + 1;
}

// The stat an item passes on: attack of a weapon, defence of a shield.
int32_t StatValue(const CEquipImpl& item) {
  if (item.IsCategory(eItemCategory::Weapon)) return item.attack_;
  if (item.IsCategory(eItemCategory::Shield)) return item.defense_;
  return 0;
}

uint32_t NonNegative(int32_t value) { return value < 0 ? 0u : static_cast<uint32_t>(value); }

}  // namespace

bool CEquipImpl::CanCombine(const IItemImpl* other) const {
  if (other == nullptr || other == this) return false;
  // A mimic that has not shown itself is refused as material.
  if (other->mimicKind_ >= 0 && (static_cast<uint16_t>(other->mimicParam_) & kMimicRevealed) == 0) return false;
  if (other->IsEquipment()) {
    const auto* equipment = dynamic_cast<const CEquipImpl*>(other);
    if (equipment == nullptr) return false;
    // Equipment that already went through a reincarnation can be used up only when it is flagged
    // as a rebirth source.
    const bool mayGive =
        (equipment->equipFlags_ & EquipFlags::RebirthSource) != 0 || equipment->reincarnations_ == 0;
    return mayGive && other->category_ == category_;
  }
  if (other->IsCategory(eItemCategory::Orb)) return CanAddOrb(other->GetOrbData());
  // One orb that fits is enough for the whole item; Combine then adds those that can be added.
  const auto& orbs = other->GetOrbs();
  return std::any_of(orbs.begin(), orbs.end(), [&](const auto& orb) { return CanAddOrb(orb.get()); });
}

bool CEquipImpl::Combine(IItemImpl* other) {
  if (!CanCombine(other)) return false;
  if (other->category_ == category_) {
    auto* equipment = static_cast<CEquipImpl*>(other);
    // A rebirth source at its top level starts a new life for this item instead of adding to it.
    // Below that level it is combined like any other equipment.
    if ((equipment->equipFlags_ & EquipFlags::RebirthSource) != 0 &&
        NonNegative(equipment->level_) >= equipment->GetMaxLevel()) {
      return Reincarnate(equipment);
    }
    if (equipment->exp_ > 0) {
      // Experience above the cap is lost: an item with 1,500,000 passes on 1,000,000.
      exp_ = SaturatingAdd(exp_, std::min(equipment->exp_, kMaxCombinedExp));
      UpdateLevel();
    }
    const int32_t aug = ClampAugTo(int64_t{equipment->aug_} + aug_, GetMaxAug());
    if (aug != aug_) {
      aug_ = aug;
      Refresh();
    }
    kills_ = AddCounter(kills_, equipment->kills_);
  }
  if (other->IsCategory(eItemCategory::Orb)) {
    AddOrb(other->GetOrbData());
  } else {
    // AddOrb checks each orb anew, as one just added may fill the last slot or conflict with the
    // next; those refused are dropped silently.
    for (const auto& orb : other->GetOrbs()) AddOrb(orb.get());
  }
  constexpr uint16_t kCarried = ItemStateFlags::Cursed | ItemStateFlags::Blessed | ItemStateFlags::Frozen;
  flags_ |= static_cast<uint16_t>(other->flags_ & kCarried);
  // Blessed wins when both meet, so a cursed item combined with a blessed one ends up blessed
  // only.
  if (HasFlags(ItemStateFlags::Cursed) && HasFlags(ItemStateFlags::Blessed)) {
    flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
  }
  Refresh();
  return true;
}

uint32_t CEquipImpl::InheritBonus(uint32_t value, bool sameType) const {
  const EquipRankDesc* desc = GetRankDesc();
  if (desc == nullptr) return 0;
  const double rarity = desc->rarity;
  const double term = sameType ? std::pow(rarity, 1.5) : rarity;
  const double factor = desc->exp_mag * 0.01 + (term - 1.0) * 0.25 + 1.0 + (sameType ? 4.5 : 0.0);
  const double bonus = std::trunc(factor * value * 0.01);
  // Limited before the cast, since converting a double outside the target's range is undefined.
  return bonus <= 0.0 ? 0u : bonus >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(bonus);
}

// The shared end of Fuse and Reincarnate. The abilities they gathered are kept, while resonances
// and sealed abilities of the old life go before the rebuild. The wearer is refreshed last, on the
// finished item.
void CEquipImpl::FinishNewLife() {
  resonances_.clear();
  sealedAbilities_.clear();
  RebuildFromRank();
  flags_ |= ItemStateFlags::Rescue;
  RefreshWearer(true);
}

bool CEquipImpl::Fuse(CEquipImpl* other) {
  const ItemGlobalDesc* global = GetItemGlobalDesc();
  if (other == nullptr || other == this || other->category_ != category_ || global == nullptr) return false;
  // Counts on from the higher of the two: 2 and 4 give 5.
  reincarnations_ = NextLife(std::max(reincarnations_, other->reincarnations_));
  extraOrbSlots_ = static_cast<uint8_t>(std::min<uint32_t>(uint32_t{extraOrbSlots_} + other->extraOrbSlots_,
                                                           global->MaxOrbSlot));
  kills_ = AddCounter(kills_, other->kills_);
  exp_ = SaturatingAdd(exp_, other->exp_);
  const bool sameType = type_ == other->type_;
  // The stats are read before the level is settled and the augmentation changed, so the bonus
  // rests on both items as they entered the fusion. Four 32-bit terms fit in the 64-bit sum, which
  // is then capped.
  const uint64_t bonus = uint64_t{NonNegative(inheritedBonus_)} + NonNegative(other->inheritedBonus_) +
                         InheritBonus(NonNegative(StatValue(*this)), sameType) +
                         other->InheritBonus(NonNegative(StatValue(*other)), sameType);
  inheritedBonus_ = static_cast<int32_t>(std::min<uint64_t>(bonus, kCounterLimit));
  // One rebuild for the whole fusion, in FinishNewLife.
  const bool levelMoved = SettleLevel();
  aug_ = ClampAugTo(int64_t{aug_} + other->aug_, GetMaxAug());
  for (const auto& orb : other->GetOrbs()) AddOrb(orb.get());
  for (const auto& ability : other->abilities_) {
    // Abilities passed on become fixed; one that conflicts or finds the list full is lost.
    if (!AbsorbAbility(*ability)) AppendAbility(*ability, OrbData::kFixed);
  }
  FinishNewLife();
  if (levelMoved) NoteProgress();
  return true;
}

bool CEquipImpl::Reincarnate(const CEquipImpl* source) {
  // The source must be another item, because this one's orbs and abilities are emptied below
  // before the source's are copied.
  if (source == nullptr || source == this || source->category_ != category_) return false;
  reincarnations_ = NextLife(source->reincarnations_);
  rank_ = 0;
  equipFlags_ = 0;
  exp_ = 0;
  level_ = 1;
  extraOrbSlots_ = source->extraOrbSlots_;
  kills_ = source->kills_;
  totalExp_ = source->totalExp_;
  aug_ = ClampAugTo(source->aug_, GetMaxAug());
  inheritedBonus_ = 0;
  // Only the same type passes on a bonus: a weapon with attack 250 and an inherited bonus of 30
  // gives 25 + 30 = 55. Any other type leaves 0.
  if (source->type_ == type_) {
    const uint64_t bonus = uint64_t{NonNegative(StatValue(*source))} / 10 + NonNegative(source->inheritedBonus_);
    inheritedBonus_ = static_cast<int32_t>(std::min<uint64_t>(bonus, kCounterLimit));
  }
  RemoveAllOrbs();
  // Appended directly, without the slot, merge and conflict checks of AddOrb, so the source's orbs
  // come over one for one.
  for (const auto& orb : source->GetOrbs()) AppendOrb(CloneOrbData(orb.get()));
  abilities_.clear();
  for (const auto& ability : source->abilities_) {
    if (std::unique_ptr<OrbData> copy = CloneOrbData(ability.get())) {
      // Every copied ability is fixed in the new life, whether it was in the source or not, and
      // the limit in AppendAbility is not applied.
      copy->SetFlags(copy->GetFlags() | OrbData::kFixed);
      abilities_.push_back(std::move(copy));
    }
  }
  FinishNewLife();
  return true;
}
