#pragma once
// CEquipImpl: every weapon, shield and amulet. Equipment grows while it is
// used: experience raises its level along the experience curve of its rank's
// exp_mag, the level walks it up its type's rank table (a new name, looks,
// stats and abilities), and its augment is bounded by a limit that grows with
// the level. Besides the orb slots of IItemImpl it carries three lists of
// owned orbs: abilities (given by the rank from a level on, or fixed for good
// by reincarnation, fusion and crafting), resonance entries (in force only
// while another worn item answers them) and sealed abilities (taken away, and
// never given back by the rank). Two pieces of equipment combine in the
// dungeon, fuse in the workshop, or one is reborn from another.
//
// Growth is in equipimpl.cpp; orbs, abilities and resonance in
// equipabilities.cpp; combining, fusion and reincarnation in equipfusion.cpp;
// wearing, names and looks in equipwear.cpp; the record in equiprecord.cpp.
// The wearer is the CActor holding the item in its inventory; what the actor
// core does for a wearer (RecalcStatus, the appearance refresh) goes through
// ItemServices; the dictionary's best rank and level go to
// the game state's equipment records. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/item/item.h"

class CActor;
struct EquipEffectDesc;
struct EquipRankDesc;
struct ItemGlobalDesc;

// The bits of CEquipImpl::equipFlags_.
namespace EquipFlags {
inline constexpr uint8_t RebirthSource = 0x01;   // combining it into its category reincarnates the target
inline constexpr uint8_t FixedTexture = 0x02;    // fixedTexture* choose the looks
inline constexpr uint8_t FixedHitEffect = 0x04;  // fixedHitEffect* choose the hit effect
}  // namespace EquipFlags

// The equipment slot an item goes to on a wearer whose slots hold what
// `worn` says (null for empty): an amulet 2, a shield 1; a weapon stays in
// slot 0 or 1 when it already is there, else takes slot 0 when that is empty
// or it is two-handed, else slot 1. -1 for other categories.
int ChooseEquipSlot(const IItemImpl& item, const std::array<IItemImpl*, EquipSlotCount>& worn);

class CEquipImpl : public IItemImpl {
 public:
  using OrbList = std::vector<std::unique_ptr<OrbData>>;

  CEquipImpl();
  ~CEquipImpl() override;
  CEquipImpl(const CEquipImpl&) = delete;
  CEquipImpl& operator=(const CEquipImpl&) = delete;

  // Growth.
  // Adds to exp_ and totalExp_ (saturating); UpdateLevel applies it.
  void AddExp(uint64_t amount);
  void AddKillCount(uint32_t n);
  // Level and rank from exp_; whether anything changed.
  bool UpdateLevel();
  // UpdateLevel's level and rank change without the rebuild and the wearer's
  // refresh; true when the level changed (Fuse rebuilds once afterwards).
  bool SettleLevel();
  void AddLevel(int32_t delta);
  bool SetRank(uint32_t rank);
  void ClearExp();
  uint64_t GetNecessaryExp(uint32_t level) const;
  // The way from this level's experience to the next level's, in whole
  // percent (truncated); 0 at a threshold or outside the two.
  uint32_t GetLevelProgressPercent() const;
  uint32_t GetMaxLevel() const;
  int32_t GetMaxAug() const;
  // Clamped to ±GetMaxAug(); false when the stored value stays.
  bool SetAug(int32_t value);
  uint32_t GetMaxRank() const;
  bool IsMaxRank() const;
  void RecomputeStats();
  void RecomputeOrbSlots();
  float GetAttackFactor() const;
  float GetDefenseFactor() const;
  uint32_t GetRarityMaxAttack() const;
  uint32_t GetRarityMaxDefense() const;
  uint32_t GetRarityMaxAug() const;
  // Any bit of the mask (eWeaponFlags) in the weapon rank's flags.
  bool HasWeaponFlag(uint8_t mask) const;
  // The current rank's entry and the type's table; null without.
  const EquipRankDesc* GetRankDesc() const;
  const std::vector<EquipRankDesc>* GetRankTable() const;

  // Orb slots and abilities.
  bool AddOrb(const OrbData* orb);
  void ExpandOrbSlot(uint32_t n);
  bool TryAddAbility(const OrbData* orb);
  bool HasAbilityConflict(const OrbData* orb) const;
  bool RemoveResonanceAt(int index);
  void ClearSealedAbilities();
  void ClearAbilities();
  void RefreshRankAbilities();
  const OrbList& GetAbilities() const { return abilities_; }
  const OrbList& GetResonances() const { return resonances_; }
  const OrbList& GetSealedAbilities() const { return sealedAbilities_; }
  int GetNumResonances() const { return static_cast<int>(resonances_.size()); }
  // Puts each resonance entry of the wearer's worn items in force or out of it.
  static void UpdateResonances(CActor* wearer);

  // Combining, fusion, reincarnation.
  bool Fuse(CEquipImpl* other);
  bool Reincarnate(const CEquipImpl* source);
  uint32_t InheritBonus(uint32_t value, bool sameType) const;

  // Looks.
  void SetFixedTexture(int32_t type, int32_t rank);
  void ResetFixedTexture();
  void SetFixedHitEffect(int32_t type, int32_t rank);
  void ResetFixedHitEffect();
  int32_t GetTexture() const;
  const EquipEffectDesc* GetHitEffectRankDesc() const;

  // The wearer: the actor whose inventory holds the item; null elsewhere.
  CActor* GetHolderActor() const;
  // Held in an inventory with a wearer and worn.
  bool IsWorn() const;

  // IItemImpl.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  bool Validate() override;
  bool CopyFrom(const IItemImpl& other) override;
  bool IsSameItem(const IItemImpl& other) const override;
  bool Combine(IItemImpl* other) override;
  bool CanCombine(const IItemImpl* other) const override;
  bool CanAddOrb(const OrbData* orb) const override;
  int GetMaxOrbSlot() const override { return orbSlots_; }
  bool HasOrbWithTarget(int orbType, int target) const override;
  bool HasOrbInAllSlots(int orbType) const override;
  void SetOrbs(const std::vector<const OrbData*>& orbs) override;
  int GetNumAbilities() const override { return static_cast<int>(abilities_.size()); }
  OrbData* GetAbilityAt(int index) const override;
  int GetAbilityType(int index) const override;
  OrbData* FindAbilityWithTarget(int orbType, int target) const override;
  OrbData* FindAbility(int orbType) const override;
  OrbData* FindResonance(int orbType) const override;
  OrbData* FindResonanceWithTarget(int orbType, int target) const override;
  bool SealAbility(OrbData* ability) override;
  bool RemoveAbilityAt(int index) override;
  bool RemoveAbility(int orbType) override;
  void RemoveAllAbilities() override;
  void Equip() override;
  void Unequip() override;
  void Refresh() override;
  void Rename(const char* name) override;
  const char* GetCustomName() const override { return customName_.empty() ? nullptr : customName_.c_str(); }
  const char* GetNameText() const override { return displayName_.c_str(); }
  std::string GetRealName() const override;
  std::string GetYomi() const override;
  std::string GetCaption() const override;
  bool CanRename() const override;
  int GetBuyPrice() const override;
  int GetSellPrice() const override;
  void MakeUnidentified() override;
  void Forget() override;
  void Recollect() override;
  bool IsCurseable() const override;
  unsigned GetSortOrder() const override;
  bool LoadDesc() override;
  void OnOrbsChanged() override;

  uint8_t orbSlots_ = 0;
  uint8_t extraOrbSlots_ = 0;
  uint8_t rank_ = 0;
  uint8_t equipFlags_ = 0;
  int32_t level_ = 1;
  int32_t aug_ = 0;
  int32_t attack_ = 0;
  int32_t defense_ = 0;
  int32_t reincarnations_ = 0;
  int32_t inheritedBonus_ = 0;
  int32_t kills_ = 0;
  uint64_t exp_ = 0;
  uint64_t totalExp_ = 0;
  int32_t fixedTextureType_ = 0;
  int32_t fixedHitEffectType_ = 0;
  int16_t fixedTextureRank_ = 0;
  int16_t fixedHitEffectRank_ = 0;

 private:
  bool IsAmulet() const { return IsCategory(eItemCategory::Amulet); }
  // The current rank's exp_mag, 100 without an entry.
  uint32_t CurrentExpMag() const;
  // The row of the rarity lists for the current rank; false without the
  // constants or the rank entry.
  bool RarityRow(const ItemGlobalDesc*& global, const EquipRankDesc*& desc) const;
  // Drops the abilities that are not fixed and every resonance entry.
  void DropRankAbilities();
  // After a change of level, rank or life: stats, slots, rank abilities, name.
  void RebuildFromRank();
  // Asks the wearer (when worn) to recompute its status.
  void RecalcWearer() const;
  // The wearer's appearance refresh (when `looks`), resonances and one status
  // recalculation, when worn.
  void RefreshWearer(bool looks) const;
  void RefreshAppearance() const;
  // The fixed-looks setters: another (type, rank) pair's looks, or the own again.
  void BorrowLooks(uint8_t flag, int32_t& typeField, int16_t& rankField, int32_t type, int32_t rank);
  void ReturnLooks(uint8_t flag, int32_t& typeField, int16_t& rankField);
  // A clone of the orb appended to the abilities, with `flags` added, when
  // the list has room and nothing in it conflicts; false otherwise.
  bool AppendAbility(const OrbData& orb, uint16_t flags);
  // An ability that merges or equals the orb.
  bool AbsorbAbility(const OrbData& orb);
  bool AbilitiesConflictWith(const OrbData& orb) const;
  bool IsSealed(const OrbData& orb) const;
  // Keeps the dictionary's best rank and level of the type up to date.
  void NoteProgress() const;
  void ClampAug();
  bool MoveToSealed(size_t index);
  // Shared by Fuse and Reincarnate: the new life's derived state.
  void FinishNewLife();
  bool rankChangedInSettle_ = false;  // what the last SettleLevel did to the rank

  std::string displayName_;
  OrbList abilities_;
  OrbList resonances_;
  OrbList sealedAbilities_;
  std::string customName_;
};

// The item as equipment: null for null and for other kinds of item.
CEquipImpl* AsEquipment(IItemImpl* item);
const CEquipImpl* AsEquipment(const IItemImpl* item);

// CEquipImpl::HasWeaponFlag of any item: false for null and for other kinds of item.
bool HasWeaponFlag(const IItemImpl* item, uint8_t mask);
