// Equipment's orbs beyond the plain slots: which orbs it takes, its
// abilities (from the rank, fixed, sealed) and its resonance entries.
#include <algorithm>

#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemgrowth.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"

namespace {

// Whether the orb type's description lets the category carry it.
bool AllowsCategory(int orbType, int category) {
  // The range check stands before the shift because shifting by a negative count or by 32 and more
  // is undefined. Category 3 tests bit 0x8; a type without a description is refused for every
  // category.
  const OrbDesc* desc = GetOrbDesc(orbType);
  return desc != nullptr && category >= 0 && category < 32 && (desc->flags & (1u << category)) != 0;
}

// Looks one way only: the list belongs to the orb being added, and the conflict list of the orb
// already on the item is not consulted.
bool InConflictList(const OrbDesc& desc, int orbType) {
  return std::find(desc.conflict.begin(), desc.conflict.end(), orbType) != desc.conflict.end();
}

bool AnyTypeIn(const CEquipImpl::OrbList& list, const OrbDesc& desc) {
  return std::any_of(list.begin(), list.end(), [&](const auto& o) { return InConflictList(desc, o->GetType()); });
}

// Without a loaded global description the limit is the default a fresh ItemGlobalDesc carries.
uint32_t MaxAbilities() {
  const ItemGlobalDesc* global = GetItemGlobalDesc();
  return global ? global->MaxAbilities : ItemGlobalDesc{}.MaxAbilities;
}

// Disabled orbs are passed over, so a resonance entry that is not in force is not found. The
// pointer still belongs to the list and is good only while the entry stays there.
OrbData* FirstEnabled(const CEquipImpl::OrbList& list, int orbType) {
  for (const auto& orb : list) {
    if (orb->GetType() == orbType && orb->IsEnabled()) return orb.get();
  }
  return nullptr;
}

OrbData* FirstEnabledWithTarget(const CEquipImpl::OrbList& list, int orbType, int target) {
  for (const auto& orb : list) {
    if (orb->GetType() == orbType && orb->IsEnabled() && orb->GetTarget() == target) return orb.get();
  }
  return nullptr;
}

}  // namespace

// A merge is accepted before slots and conflicts are looked at, since it takes no new slot: an
// item with every slot filled still takes an orb that one of its own can merge with.
bool CEquipImpl::CanAddOrb(const OrbData* orb) const {
  if (orb == nullptr || !AllowsCategory(orb->GetType(), category_)) return false;
  for (const auto& slot : GetOrbs()) {
    if (slot->CanMerge(*orb)) return true;
  }
  const OrbDesc* desc = orb->GetDesc();
  if (GetOrbs().size() >= orbSlots_ || desc == nullptr) return false;
  for (const auto& slot : GetOrbs()) {
    if (InConflictList(*desc, slot->GetType())) return false;
  }
  return !AnyTypeIn(abilities_, *desc) && !AnyTypeIn(resonances_, *desc);
}

// Takes nothing from the caller: the orb is either merged into the first slot that accepts it or
// cloned into a new one.
bool CEquipImpl::AddOrb(const OrbData* orb) {
  if (!CanAddOrb(orb)) return false;
  for (const auto& slot : GetOrbs()) {
    if (slot->MergeFrom(*orb)) {
      OnOrbsChanged();
      return true;
    }
  }
  AppendOrb(CloneOrbData(orb));
  return true;
}

void CEquipImpl::SetOrbs(const std::vector<const OrbData*>& orbs) {
  IItemImpl::SetOrbs(orbs);
  RecomputeOrbSlots();
}

void CEquipImpl::ExpandOrbSlot(uint32_t n) {
  const uint32_t limit = GetItemGlobalDesc() ? GetMaxOrbSlotLimit() : UINT8_MAX;
  // The sum is made in 64 bits so that a huge n cannot wrap around before the limit applies. With
  // 3 extra slots, n = 4 and a limit of 5, the result is 5.
  extraOrbSlots_ = static_cast<uint8_t>(std::min<uint64_t>(uint64_t{extraOrbSlots_} + n, limit));
  RecomputeOrbSlots();
}

bool CEquipImpl::HasOrbInAllSlots(int orbType) const {
  return FindOrb(orbType) || FindAbility(orbType) || FindResonance(orbType);
}

bool CEquipImpl::HasOrbWithTarget(int orbType, int target) const {
  // Resonance entries answer for any target.
  return FindOrbWithTarget(orbType, target) || FindAbilityWithTarget(orbType, target) || FindResonance(orbType);
}

// An index out of range gives null, which GetAbilityType turns into -1.
OrbData* CEquipImpl::GetAbilityAt(int index) const {
  return index >= 0 && index < GetNumAbilities() ? abilities_[static_cast<size_t>(index)].get() : nullptr;
}

int CEquipImpl::GetAbilityType(int index) const {
  const OrbData* ability = GetAbilityAt(index);
  return ability ? ability->GetType() : -1;
}

OrbData* CEquipImpl::FindAbility(int orbType) const { return FirstEnabled(abilities_, orbType); }
OrbData* CEquipImpl::FindAbilityWithTarget(int orbType, int target) const {
  return FirstEnabledWithTarget(abilities_, orbType, target);
}
OrbData* CEquipImpl::FindResonance(int orbType) const { return FirstEnabled(resonances_, orbType); }
OrbData* CEquipImpl::FindResonanceWithTarget(int orbType, int target) const {
  return FirstEnabledWithTarget(resonances_, orbType, target);
}

// The index must be valid; the callers check it. The orb is moved out before the erase, which
// would otherwise destroy it, and it lives on in the sealed list, where RefreshRankAbilities finds
// it and does not add the ability again.
bool CEquipImpl::MoveToSealed(size_t index) {
  sealedAbilities_.push_back(std::move(abilities_[index]));
  abilities_.erase(abilities_.begin() + static_cast<std::ptrdiff_t>(index));
  OnOrbsChanged();
  RecalcWearer();
  return true;
}

// Matches the very object, not its type; a pointer that is not in the list changes nothing and
// gives false.
bool CEquipImpl::SealAbility(OrbData* ability) {
  const auto it = std::find_if(abilities_.begin(), abilities_.end(), [&](const auto& a) { return a.get() == ability; });
  return it != abilities_.end() && MoveToSealed(static_cast<size_t>(it - abilities_.begin()));
}

bool CEquipImpl::RemoveAbilityAt(int index) {
  return index >= 0 && index < GetNumAbilities() && MoveToSealed(static_cast<size_t>(index));
}

// Removes the first ability of the type, enabled or not; further ones of that type stay.
bool CEquipImpl::RemoveAbility(int orbType) {
  const auto it =
      std::find_if(abilities_.begin(), abilities_.end(), [&](const auto& a) { return a->GetType() == orbType; });
  return it != abilities_.end() && MoveToSealed(static_cast<size_t>(it - abilities_.begin()));
}

// Nothing goes to the sealed list here, so RefreshRankAbilities may add the rank's abilities back,
// unlike after RemoveAbility.
void CEquipImpl::RemoveAllAbilities() {
  abilities_.clear();
  OnOrbsChanged();
  RecalcWearer();
}

// Resonance entries have no sealed list: a removed one can return with the next
// RefreshRankAbilities if the rank still grants it.
bool CEquipImpl::RemoveResonanceAt(int index) {
  if (index < 0 || index >= GetNumResonances()) return false;
  resonances_.erase(resonances_.begin() + index);
  OnOrbsChanged();
  RecalcWearer();
  return true;
}

// Afterwards nothing keeps RefreshRankAbilities from adding the formerly sealed abilities again.
void CEquipImpl::ClearSealedAbilities() { sealedAbilities_.clear(); }

// Only empties the three lists; unlike RemoveAllAbilities it neither calls OnOrbsChanged nor
// recalculates the wearer, which is left to the caller.
void CEquipImpl::ClearAbilities() {
  abilities_.clear();
  resonances_.clear();
  sealedAbilities_.clear();
}

// Differs from CanAddOrb in that free slots do not matter. A null orb is no conflict, but a
// category the orb does not allow and a missing description both count as one. An orb that merges
// with a slot never conflicts.
bool CEquipImpl::HasAbilityConflict(const OrbData* orb) const {
  if (orb == nullptr) return false;
  if (!AllowsCategory(orb->GetType(), category_)) return true;
  for (const auto& slot : GetOrbs()) {
    if (slot->CanMerge(*orb)) return false;
  }
  const OrbDesc* desc = orb->GetDesc();
  if (desc == nullptr) return true;
  for (const auto& slot : GetOrbs()) {
    if (InConflictList(*desc, slot->GetType())) return true;
  }
  return AnyTypeIn(abilities_, *desc) || AnyTypeIn(resonances_, *desc);
}

// A missing description counts as no conflict here, the opposite of HasAbilityConflict.
bool CEquipImpl::AbilitiesConflictWith(const OrbData& orb) const {
  const OrbDesc* desc = orb.GetDesc();
  return desc != nullptr && AnyTypeIn(abilities_, *desc);
}

bool CEquipImpl::IsSealed(const OrbData& orb) const {
  return std::any_of(sealedAbilities_.begin(), sealedAbilities_.end(),
                     [&](const auto& sealed) { return sealed->IsSameType(orb); });
}

// True means the orb needs no entry of its own: an ability merged with it, or an equal one is
// already there. Callers append only on false, which keeps duplicates out.
bool CEquipImpl::AbsorbAbility(const OrbData& orb) {
  for (const auto& ability : abilities_) {
    if (ability->MergeFrom(orb)) return true;
  }
  return std::any_of(abilities_.begin(), abilities_.end(), [&](const auto& a) { return a->Equals(orb); });
}

bool CEquipImpl::AppendAbility(const OrbData& orb, uint16_t flags) {
  if (abilities_.size() >= MaxAbilities() || AbilitiesConflictWith(orb)) return false;
  std::unique_ptr<OrbData> copy = CloneOrbData(&orb);
  if (!copy) return false;
  // The source's own fixed bit is dropped and the caller's flags decide: 0 gives an ordinary
  // ability, kFixed a fixed one. The other flags are copied as they are.
  copy->SetFlags(static_cast<uint16_t>((copy->GetFlags() & ~OrbData::kFixed) | flags));
  abilities_.push_back(std::move(copy));
  return true;
}

// Only an item with at least one reincarnation takes an ability this way. The sealed list is not
// asked, so a type that was sealed can be added again as a fixed ability.
bool CEquipImpl::TryAddAbility(const OrbData* orb) {
  if (orb == nullptr || reincarnations_ <= 0 || !AllowsCategory(orb->GetType(), category_) ||
      HasAbilityConflict(orb)) {
    return false;
  }
  if (!AbsorbAbility(*orb) && !AppendAbility(*orb, OrbData::kFixed)) return false;
  OnOrbsChanged();
  RecalcWearer();
  return true;
}

// Grants what the rank gives up to the current level: an entry with lv 10 is skipped at level 9
// and taken at level 10. Entries already held are merged or matched, not added twice.
void CEquipImpl::RefreshRankAbilities() {
  const EquipRankDesc* desc = GetRankDesc();
  if (desc == nullptr) return;
  for (const LeveledOrb& entry : desc->resonance) {
    if (!entry.orb || level_ < entry.lv) continue;
    const bool held = std::any_of(resonances_.begin(), resonances_.end(),
                                  [&](const auto& r) { return r->MergeFrom(*entry.orb) || r->Equals(*entry.orb); });
    if (held) continue;
    if (std::unique_ptr<OrbData> copy = CloneOrbData(entry.orb.get())) {
      // A new entry starts disabled; UpdateResonances enables it once another worn item answers
      // it.
      copy->SetFlags(copy->GetFlags() | OrbData::kDisabled);
      resonances_.push_back(std::move(copy));
    }
  }
  for (const LeveledOrb& entry : desc->abilities) {
    // A full list or a conflict makes AppendAbility refuse; the result is ignored, so the ability
    // is simply left out and tried again on the next call.
    if (!entry.orb || level_ < entry.lv || AbsorbAbility(*entry.orb) || IsSealed(*entry.orb)) continue;
    AppendAbility(*entry.orb, 0);
  }
}

// An entry is in force while another worn item carries an entry of the same type. Disabled entries
// of the other item count as well, so the outcome does not depend on the order of the slots.
void CEquipImpl::UpdateResonances(CActor* wearer) {
  if (wearer == nullptr) return;
  const auto& worn = wearer->equipment_;
  for (size_t s = 0; s < worn.size(); ++s) {
    CEquipImpl* r = AsEquipment(worn[s]);
    if (r == nullptr) continue;
    for (const auto& entry : r->resonances_) {
      bool inForce = false;
      for (size_t p = 0; p < worn.size() && !inForce; ++p) {
        const CEquipImpl* other = AsEquipment(worn[p]);
        // Two copies of the same item do not answer each other: two weapons of type 5 leave their
        // entries disabled, while a weapon of type 5 and a shield of type 5 differ in category and
        // can resonate.
        if (p == s || other == nullptr || (other->category_ == r->category_ && other->type_ == r->type_)) continue;
        // It is enough that the orb allows one of the two categories; the pair is skipped only
        // when it allows neither.
        if (!AllowsCategory(entry->GetType(), other->category_) && !AllowsCategory(entry->GetType(), r->category_)) {
          continue;
        }
        inForce = std::any_of(other->resonances_.begin(), other->resonances_.end(),
                              [&](const auto& e) { return entry->IsSameType(*e); });
      }
      const uint16_t flags = entry->GetFlags();
      entry->SetFlags(inForce ? static_cast<uint16_t>(flags & ~OrbData::kDisabled)
                              : static_cast<uint16_t>(flags | OrbData::kDisabled));
    }
  }
}

// Does nothing for an item nobody wears, or while no recalcStatus service is set.
void CEquipImpl::RecalcWearer() const {
  if (!IsWorn()) return;
  if (const auto& recalc = ItemServices::getInstance().recalcStatus) recalc(GetHolderActor());
}

void CEquipImpl::RefreshAppearance() const {
  if (!IsWorn()) return;
  if (const auto& refresh = ItemServices::getInstance().refreshEquipAppearance) refresh(GetHolderActor());
}

void CEquipImpl::RefreshWearer(bool looks) const {
  if (!IsWorn()) return;
  if (looks) RefreshAppearance();
  // Has to come before the recalculation, so that the wearer's status is worked out with the
  // resonances that are now in force.
  UpdateResonances(GetHolderActor());
  RecalcWearer();
}
