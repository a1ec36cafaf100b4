// Equipment's own record, its checks after loading, copying and comparing.
//
// Record, after the item base, little-endian: u8 rank, i32 level, i32 aug,
// u8 extraOrbSlots, i32 reincarnations, i32 kills, u64 exp, a blob list of
// the fixed abilities (orb records), u8 equipFlags, i32 inheritedBonus, u64
// totalExp, string customName, a blob list of the sealed abilities, i32
// fixedTextureType, i32 fixedHitEffectType, i16 fixedTextureRank, i16
// fixedHitEffectRank. The rank's own abilities and the resonance entries are
// not stored: loading rebuilds them from the rank and level, as it derives
// the orb slots and the stats.
#include <algorithm>

#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemgrowth.h"
#include "game/item/itemnamechars.h"
#include "game/item/orbdata.h"
#include "game/files/binaryio.h"

namespace {

std::vector<std::vector<uint8_t>> OrbBlobs(const CEquipImpl::OrbList& list, bool fixedOnly) {
  std::vector<std::vector<uint8_t>> blobs;
  BinaryWriter writer;
  for (const auto& orb : list) {
    if (fixedOnly && (orb->GetFlags() & OrbData::kFixed) == 0) continue;
    writer.Clear();
    orb->Save(writer);
    blobs.push_back(writer.Data());
  }
  return blobs;
}

void ReadOrbBlobs(BinaryReader& reader, CEquipImpl::OrbList& out, bool fixedOnly) {
  std::vector<BinaryReader> blobs;
  reader.ReadBlobArray(blobs);
  for (BinaryReader& blob : blobs) {
    std::unique_ptr<OrbData> orb = ReadOrbData(blob);
    if (orb && (!fixedOnly || (orb->GetFlags() & OrbData::kFixed) != 0)) out.push_back(std::move(orb));
  }
}

bool EqualLists(const CEquipImpl::OrbList& a, const CEquipImpl::OrbList& b, bool sameTypeOnly) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (sameTypeOnly ? !a[i]->IsSameType(*b[i]) : !a[i]->Equals(*b[i])) return false;
  }
  return true;
}

void CloneList(const CEquipImpl::OrbList& from, CEquipImpl::OrbList& to, uint16_t addFlags) {
  to.clear();
  for (const auto& orb : from) {
    if (std::unique_ptr<OrbData> copy = CloneOrbData(orb.get())) {
      copy->SetFlags(copy->GetFlags() | addFlags);
      to.push_back(std::move(copy));
    }
  }
}

// The last orb type; an entry above it names no orb.
constexpr int kLastOrbType = kOrbTypeCount - 1;

}  // namespace

void CEquipImpl::Save(BinaryWriter& writer) const {
  writer.WriteU8(rank_);
  writer.WriteI32(level_);
  writer.WriteI32(aug_);
  writer.WriteU8(extraOrbSlots_);
  writer.WriteI32(reincarnations_);
  writer.WriteI32(kills_);
  writer.WriteU64(exp_);
  writer.WriteBlobArray(OrbBlobs(abilities_, true));
  writer.WriteU8(equipFlags_);
  writer.WriteI32(inheritedBonus_);
  writer.WriteU64(totalExp_);
  writer.WriteString(customName_);
  writer.WriteBlobArray(OrbBlobs(sealedAbilities_, false));
  writer.WriteI32(fixedTextureType_);
  writer.WriteI32(fixedHitEffectType_);
  writer.WriteI16(fixedTextureRank_);
  writer.WriteI16(fixedHitEffectRank_);
}

void CEquipImpl::Load(BinaryReader& reader) {
  ClearAbilities();
  rank_ = reader.ReadU8();
  level_ = reader.ReadI32();
  aug_ = reader.ReadI32();
  extraOrbSlots_ = reader.ReadU8();
  reincarnations_ = reader.ReadI32();
  kills_ = reader.ReadI32();
  exp_ = reader.ReadU64();
  ReadOrbBlobs(reader, abilities_, true);
  equipFlags_ = reader.ReadU8();
  inheritedBonus_ = reader.ReadI32();
  totalExp_ = reader.ReadU64();
  reader.ReadString(customName_);
  KeepWholeUtf8(customName_);  // a damaged name shows up to its last whole character
  ReadOrbBlobs(reader, sealedAbilities_, false);
  fixedTextureType_ = reader.ReadI32();
  fixedHitEffectType_ = reader.ReadI32();
  fixedTextureRank_ = reader.ReadI16();
  fixedHitEffectRank_ = reader.ReadI16();
  RebuildFromRank();
}

bool CEquipImpl::Validate() {
  // A negative count is as damaged as one past the limit.
  if (!IItemImpl::Validate() || reincarnations_ < 0 || reincarnations_ > kMaxReincarnation) return false;
  // More orbs than slots is damage with or without the item constants: the
  // next load would drop the extra orbs.
  if (GetOrbs().size() > orbSlots_) return false;
  if (const ItemGlobalDesc* global = GetItemGlobalDesc()) {
    if (orbSlots_ > global->MaxOrbSlot || abilities_.size() > global->MaxAbilities) return false;
  }
  if (!IsAmulet()) {
    const uint32_t categoryBit = 1u << static_cast<uint32_t>(category_);
    for (size_t i = GetOrbs().size(); i > 0; --i) {
      const OrbData& orb = *GetOrbs()[i - 1];
      const OrbDesc* desc = orb.GetDesc();
      const bool allowed = desc != nullptr && (desc->flags & categoryBit) != 0;
      if (!allowed || orb.GetType() == static_cast<int>(eOrbType::GrowStopper)) RemoveOrbAt(static_cast<int>(i - 1));
    }
  }
  const auto unknown = [](const std::unique_ptr<OrbData>& orb) { return orb->GetType() > kLastOrbType; };
  std::erase_if(abilities_, unknown);
  std::erase_if(resonances_, unknown);
  return true;
}

bool CEquipImpl::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  const auto* from = dynamic_cast<const CEquipImpl*>(&other);
  if (from == nullptr) return true;
  orbSlots_ = from->orbSlots_;
  extraOrbSlots_ = from->extraOrbSlots_;
  rank_ = from->rank_;
  equipFlags_ = from->equipFlags_;
  level_ = from->level_;
  aug_ = from->aug_;
  attack_ = from->attack_;
  defense_ = from->defense_;
  reincarnations_ = from->reincarnations_;
  inheritedBonus_ = from->inheritedBonus_;
  kills_ = from->kills_;
  exp_ = from->exp_;
  totalExp_ = from->totalExp_;
  fixedTextureType_ = from->fixedTextureType_;
  fixedHitEffectType_ = from->fixedHitEffectType_;
  fixedTextureRank_ = from->fixedTextureRank_;
  fixedHitEffectRank_ = from->fixedHitEffectRank_;
  displayName_ = from->displayName_;
  customName_ = from->customName_;
  CloneList(from->abilities_, abilities_, 0);
  CloneList(from->sealedAbilities_, sealedAbilities_, 0);
  CloneList(from->resonances_, resonances_, OrbData::kDisabled);
  return true;
}

bool CEquipImpl::IsSameItem(const IItemImpl& other) const {
  if (!IItemImpl::IsSameItem(other)) return false;
  const auto* o = dynamic_cast<const CEquipImpl*>(&other);
  if (o == nullptr) return false;
  const bool sameFields =
      rank_ == o->rank_ && level_ == o->level_ && aug_ == o->aug_ && attack_ == o->attack_ &&
      defense_ == o->defense_ && orbSlots_ == o->orbSlots_ && extraOrbSlots_ == o->extraOrbSlots_ &&
      reincarnations_ == o->reincarnations_ && inheritedBonus_ == o->inheritedBonus_ && kills_ == o->kills_ &&
      exp_ == o->exp_ && totalExp_ == o->totalExp_ && equipFlags_ == o->equipFlags_ &&
      fixedTextureType_ == o->fixedTextureType_ && fixedHitEffectType_ == o->fixedHitEffectType_ &&
      fixedTextureRank_ == o->fixedTextureRank_ && fixedHitEffectRank_ == o->fixedHitEffectRank_;
  return sameFields && customName_.empty() && o->customName_.empty() && EqualLists(abilities_, o->abilities_, false) &&
         EqualLists(resonances_, o->resonances_, false) && EqualLists(sealedAbilities_, o->sealedAbilities_, true);
}
