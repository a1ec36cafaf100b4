// Equipment on its wearer and before the player: slots, putting on and
// taking off, names, identification, renaming, looks and the set-up from the
// rank table.
#include <algorithm>
#include <string>

#include "game/files/textkeyhash.h"
#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemservices.h"
#include "game/item/itemtext.h"
#include "game/item/orbdata.h"
#include "game/item/unidentifiedinfo.h"
#include "game/state/consttext.h"

namespace {

// Settles which slot a piece of equipment takes, moves it on and off its wearer, builds the name
// shown for it and loads its values from the rank table. Putting on and taking off is a round
// trip: the item asks the wearer to change `equipment_`, the wearer calls the same method again,
// and that second pass changes the item's own flag and resonances. The wearer's slots and the
// Equipped flag must therefore agree, and GetEquipSlot checks both.
constexpr int kWeaponSlot = 0;
constexpr int kShieldSlot = 1;
constexpr int kAmuletSlot = 2;
constexpr int kUncurseableAmulet = 14;

std::string ConstText(uint32_t hash) {
  const char* text = GetConstText(hash);
  return text ? text : "";
}

// The run's identification state of the item's type.
bool IsTypeUnidentified(const IItemImpl& item) {
  // Without an identification state the type counts as identified, so a true answer also proves
  // that `unidentified` is set; Rename relies on that.
  const UnidentifiedInfo* info = ItemServices::getInstance().unidentified;
  return info && info->IsUnidentified(item.category_, item.type_);
}

}  // namespace

int ChooseEquipSlot(const IItemImpl& item, const std::array<IItemImpl*, EquipSlotCount>& worn) {
  switch (item.GetCategory()) {
    case eItemCategory::Amulet: return kAmuletSlot;
    case eItemCategory::Shield: return kShieldSlot;
    case eItemCategory::Weapon: break;
    default: return -1;
  }
  // A weapon already worn keeps its slot. Otherwise a one-handed weapon goes to slot 1 as soon as
  // another weapon fills slot 0, even if slot 1 is taken as well, while a two-handed one claims
  // slot 0 whatever it holds.
  if (worn[kWeaponSlot] == &item) return kWeaponSlot;
  if (worn[kShieldSlot] == &item) return kShieldSlot;
  const auto* weapon = dynamic_cast<const CEquipImpl*>(&item);
  const bool twoHanded = weapon && weapon->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
  return worn[kWeaponSlot] == nullptr || twoHanded ? kWeaponSlot : kShieldSlot;
}

int IItemImpl::GetEquipSlot() const {
  if (!HasFlags(ItemStateFlags::Equipped) || location_ != eItemLocation::Inventory || holder_ == nullptr) return -1;
  const auto& worn = static_cast<const CActor*>(holder_)->equipment_;
  for (size_t slot = 0; slot < worn.size(); ++slot) {
    if (worn[slot] == this) return static_cast<int>(slot);
  }
  return -1;
}

CActor* CEquipImpl::GetHolderActor() const {
  return location_ == eItemLocation::Inventory ? static_cast<CActor*>(holder_) : nullptr;
}

bool CEquipImpl::IsWorn() const { return HasFlags(ItemStateFlags::Equipped) && GetHolderActor() != nullptr; }

// The wearer's Equip and Unequip put the item into its slot and take it out,
// and call these hooks back with the slot already set: the item then settles
// its own state, and the wearer recalculates its status once.
void CEquipImpl::Equip() {
  CActor* wearer = GetHolderActor();
  if (wearer == nullptr) return;
  const auto& worn = wearer->equipment_;
  // First pass: the item is in no slot, so it picks one and asks the wearer. Second pass, called
  // back by the wearer: it finds itself here, sets the flag and stops, which ends the recursion.
  if (std::find(worn.begin(), worn.end(), this) != worn.end()) {
    flags_ |= ItemStateFlags::Equipped;
    UpdateResonances(wearer);
    return;
  }
  const int slot = ChooseEquipSlot(*this, worn);
  if (slot >= 0) wearer->Equip(slot, this, true);
}

void CEquipImpl::Unequip() {
  CActor* wearer = GetHolderActor();
  if (wearer == nullptr || !HasFlags(ItemStateFlags::Equipped)) return;
  const auto& worn = wearer->equipment_;
  const auto it = std::find(worn.begin(), worn.end(), this);
  // Still in a slot means the wearer has not let go yet, so the request goes to it. It has to
  // empty the slot before calling back, or this branch would be taken again. The flag stays set
  // until then because the guard above would turn the second pass away.
  if (it != worn.end()) {
    wearer->Unequip(static_cast<int>(it - worn.begin()), true);
    return;
  }
  flags_ &= static_cast<uint16_t>(~ItemStateFlags::Equipped);
  // The item's own resonances are switched off before the wearer's are updated; afterwards the orb
  // hook runs for this item, which has left `worn`, and for those still in it.
  for (const auto& entry : GetResonances()) entry->SetFlags(entry->GetFlags() | OrbData::kDisabled);
  UpdateResonances(wearer);
  OnOrbsChanged();
  for (IItemImpl* still : worn) {
    if (still) still->OnOrbsChanged();
  }
}

void CEquipImpl::Refresh() {
  // A fake name of the run wins over the custom name, and that over the table name.
  if (const char* fake = FindRunFakeName(*this)) {
    displayName_ = fake;
  } else if (!customName_.empty()) {
    displayName_ = customName_;
  } else {
    displayName_ = GetRealName();
  }
  if (!IsUnidentified() && aug_ != 0) {
    constexpr uint32_t kPlus = HashFnv1String("EquipImpl_911");
    constexpr uint32_t kMinus = HashFnv1String("EquipImpl_914");
    // Widened before the sign is turned, so even the lowest value has a positive size: -3 gives 3
    // with the minus text.
    const int64_t size = aug_ > 0 ? int64_t{aug_} : -int64_t{aug_};
    displayName_ += FormatItemText(ConstText(aug_ > 0 ? kPlus : kMinus), {std::to_string(size)});
  }
}

namespace {

const ItemTextRecord* RankText(const IItemImpl& item, int rank) {
  return GetItemText(item.category_, item.type_, rank);
}

}  // namespace

std::string CEquipImpl::GetRealName() const {
  const ItemTextRecord* text = RankText(*this, rank_);
  return text ? text->name : std::string{};
}

std::string CEquipImpl::GetYomi() const {
  if (IsAmulet() && IsTypeUnidentified(*this)) return ConstText(HashFnv1String("const_g_pszUnidentifiedItemYomi_0"));
  const ItemTextRecord* text = RankText(*this, rank_);
  return text ? text->yomi : std::string{};
}

std::string CEquipImpl::GetCaption() const {
  if (IsAmulet() && IsTypeUnidentified(*this)) {
    return ConstText(HashFnv1String("const_g_pszUnidentifiedItemCaption_0"));
  }
  const ItemTextRecord* text = RankText(*this, rank_);
  return text ? text->caption : std::string{};
}

bool CEquipImpl::CanRename() const { return reincarnations_ > 0 || (IsAmulet() && IsTypeUnidentified(*this)); }

void CEquipImpl::Rename(const char* name) {
  if (IsAmulet() && IsTypeUnidentified(*this)) {
    // The name belongs to the whole type: the item manager renames it and
    // refreshes the type's items; without one the run's identification keeps it.
    const ItemServices& services = ItemServices::getInstance();
    if (name && services.setCustomName) {
      services.setCustomName(category_, type_, name);
    } else if (name) {
      // `unidentified` needs no test: IsTypeUnidentified has just returned true, which it can't
      // without one.
      services.unidentified->SetCustomName(category_, type_, name);
    }
  } else if (reincarnations_ > 0 && !IsUnidentified()) {
    // Null clears the custom name, whereas for an unidentified amulet null leaves the stored name
    // as it was.
    customName_ = name ? name : "";
  }
  Refresh();
}

void CEquipImpl::MakeUnidentified() {
  if (IsAmulet() || HasFlags(ItemStateFlags::Equipped)) return;
  flags_ |= ItemStateFlags::Unidentified;
  Refresh();
}

void CEquipImpl::Forget() {
  if (IsAmulet() || HasFlags(ItemStateFlags::Equipped)) return;
  flags_ |= ItemStateFlags::Forgotten;
  Refresh();
}

void CEquipImpl::Recollect() {
  if (IsAmulet()) return;
  flags_ &= static_cast<uint16_t>(~ItemStateFlags::Forgotten);
  Refresh();
}

bool CEquipImpl::IsCurseable() const { return !(IsAmulet() && type_ == kUncurseableAmulet); }

// The reference parameters are the item's own type and rank fields for texture or hit effect, so
// one routine serves both. A pair the rank table lacks in this item's category changes nothing,
// and asking for the item's own type and rank drops the loan instead of recording it.
void CEquipImpl::BorrowLooks(uint8_t flag, int32_t& typeField, int16_t& rankField, int32_t type, int32_t rank) {
  if (IsAmulet() || GetEquipRankDesc(category_, type, rank) == nullptr) return;
  if (type == type_ && rank == rank_) {
    ReturnLooks(flag, typeField, rankField);
    return;
  }
  equipFlags_ |= flag;
  typeField = type;
  rankField = static_cast<int16_t>(rank);
  RefreshAppearance();
}

void CEquipImpl::ReturnLooks(uint8_t flag, int32_t& typeField, int16_t& rankField) {
  equipFlags_ &= static_cast<uint8_t>(~flag);
  typeField = 0;
  rankField = 0;
  RefreshAppearance();
}

void CEquipImpl::SetFixedTexture(int32_t type, int32_t rank) {
  BorrowLooks(EquipFlags::FixedTexture, fixedTextureType_, fixedTextureRank_, type, rank);
}
void CEquipImpl::ResetFixedTexture() { ReturnLooks(EquipFlags::FixedTexture, fixedTextureType_, fixedTextureRank_); }
void CEquipImpl::SetFixedHitEffect(int32_t type, int32_t rank) {
  BorrowLooks(EquipFlags::FixedHitEffect, fixedHitEffectType_, fixedHitEffectRank_, type, rank);
}
void CEquipImpl::ResetFixedHitEffect() {
  ReturnLooks(EquipFlags::FixedHitEffect, fixedHitEffectType_, fixedHitEffectRank_);
}

int32_t CEquipImpl::GetTexture() const {
  const EquipRankDesc* desc = (equipFlags_ & EquipFlags::FixedTexture) != 0
                                  ? GetEquipRankDesc(category_, fixedTextureType_, fixedTextureRank_)
                                  : GetRankDesc();
  return desc ? desc->tex : -1;
}

const EquipEffectDesc* CEquipImpl::GetHitEffectRankDesc() const {
  const EquipRankDesc* desc = (equipFlags_ & EquipFlags::FixedHitEffect) != 0
                                  ? GetEquipRankDesc(category_, fixedHitEffectType_, fixedHitEffectRank_)
                                  : GetRankDesc();
  return desc ? &desc->hit : nullptr;
}

bool CEquipImpl::LoadDesc() {
  // Emptied first, so that loading again replaces the orbs instead of adding a second set.
  RemoveAllOrbs();
  ClearAbilities();
  const EquipRankDesc* desc = GetRankDesc();
  attack_ = desc ? desc->attack : 0;
  defense_ = desc ? desc->defense : 0;
  if (desc) {
    // The item gets clones, because the description's orbs belong to the table and serve other
    // items of the rank.
    for (const OrbDataPtr& orb : desc->orbs) AppendOrb(CloneOrbData(orb.get()));
  }
  RecomputeOrbSlots();
  RefreshRankAbilities();
  return true;
}
