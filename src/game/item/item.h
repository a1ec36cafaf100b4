#pragma once
// IItemImpl (an item wherever it is) and CItem (its object on the floor).
//
// Every item of the game is one object of a class derived from IItemImpl, made
// by CreateItemImpl (game/item/itemfactory.h) and set up by Init. The base
// holds the identity (category and type), the place and holder, the state
// flags, an optional mimic disguise, the orb slots, the save id and the cached
// log name, and gives the virtual operations their base behaviour; the kinds
// override what they do differently. An item is owned by one item list
// (ItemList, game/item/itemrecord.h), which alone deletes it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/itemcategory.h"
#include "game/dungeon/gameobj.h"
#include "game/item/itemhandles.h"
#include "game/resource/texturehandle.h"

class BinaryReader;
class BinaryWriter;
class CActor;
class CCommandController;
class CDungeonMap;
class CItem;
class CTextureContainer;
class ItemList;
struct ItemThrowHit;
class OrbData;

inline constexpr uint16_t TrapTypeWarp = 17;

enum class eItemLocation : uint8_t { None = 0, Floor = 1, Inventory = 2, Container = 3, Storage = 4, StoredContainer = 5, Held = 6 };

// The bits of IItemImpl::flags_.
namespace ItemStateFlags {
inline constexpr uint16_t Unidentified = 0x01;
inline constexpr uint16_t Cursed = 0x02;
inline constexpr uint16_t Blessed = 0x04;
inline constexpr uint16_t Frozen = 0x08;
inline constexpr uint16_t Kept = 0x10;  // kept and compared, not read by the item core
inline constexpr uint16_t Equipped = 0x20;
inline constexpr uint16_t ShopItem = 0x40;
inline constexpr uint16_t Forgotten = 0x80;
inline constexpr uint16_t Rescue = 0x100;
inline constexpr uint16_t All = 0x1FF;
}  // namespace ItemStateFlags

// Types per category; 0 outside 0..14.
int GetItemTypeCount(int category);

class IItemImpl {
 public:
  IItemImpl();
  // A copy takes the identity, flags, disguise and clones of the orbs; a new
  // copy is placed nowhere and has no id, an assigned one keeps its own.
  IItemImpl(const IItemImpl& other);
  IItemImpl& operator=(const IItemImpl& other);
  virtual ~IItemImpl();

  // The item's handle for as long as it lives (itemhandles.h); an assigned
  // item keeps its own.
  ItemHandle GetItemHandle() const { return handle_; }

  // Virtual operations, with the base behaviour.
  virtual void Save(BinaryWriter& /*writer*/) const {}
  virtual void Load(BinaryReader& /*reader*/) {}
  virtual void ResolveReferences() {}
  virtual bool Validate();
  virtual bool CopyFrom(const IItemImpl& other);
  virtual bool IsSameItem(const IItemImpl& other) const;
  virtual bool Combine(IItemImpl* /*other*/) { return false; }
  virtual bool CanCombine(const IItemImpl* /*other*/) const { return false; }
  virtual bool CanAddOrb(const OrbData* /*orb*/) const { return false; }
  virtual int GetMaxOrbSlot() const { return static_cast<int>(orbs_.size()); }
  virtual bool HasOrbWithTarget(int orbType, int target) const { return FindOrbWithTarget(orbType, target) != nullptr; }
  virtual bool HasOrbInAllSlots(int orbType) const { return FindOrb(orbType) != nullptr; }
  virtual void SetOrbs(const std::vector<const OrbData*>& orbs);
  virtual int GetNumAbilities() const { return 0; }
  virtual OrbData* GetAbilityAt(int /*index*/) const { return nullptr; }
  virtual int GetAbilityType(int /*index*/) const { return -1; }
  virtual OrbData* FindAbilityWithTarget(int /*orbType*/, int /*target*/) const { return nullptr; }
  virtual OrbData* FindAbility(int /*orbType*/) const { return nullptr; }
  // Moves an ability to the sealed ones; whether one moved.
  virtual bool SealAbility(OrbData* /*ability*/) { return false; }
  virtual bool RemoveAbilityAt(int /*index*/) { return false; }
  virtual bool RemoveAbility(int /*orbType*/) { return false; }
  virtual void RemoveAllAbilities() {}
  // Equipment's resonance entries: the first enabled one of the type (and target).
  virtual OrbData* FindResonance(int /*orbType*/) const { return nullptr; }
  virtual OrbData* FindResonanceWithTarget(int /*orbType*/, int /*target*/) const { return nullptr; }
  virtual void Equip() {}
  virtual void Unequip() {}
  virtual void Refresh() {}
  virtual void Rename(const char* name);
  virtual const char* GetCustomName() const { return nullptr; }
  // The shown name, owned by the item or the item texts ("" without one) and
  // valid until either changes: what the menus draw every frame without
  // allocating. GetName copies it.
  virtual const char* GetNameText() const;
  std::string GetName() const { return GetNameText(); }
  virtual std::string GetRealName() const;
  virtual std::string GetYomi() const;
  virtual std::string GetCaption() const;
  virtual bool CanRename() const;
  virtual bool IsShopItem() const { return (flags_ & ItemStateFlags::ShopItem) != 0; }
  virtual bool CanBeShopItem() const;
  virtual bool SetShopFlag();
  virtual void ClearShopFlag() { flags_ &= static_cast<uint16_t>(~ItemStateFlags::ShopItem); }
  virtual int GetBuyPrice() const { return 0; }
  virtual int GetSellPrice() const { return 0; }
  // The item used by `user` (on `chosenItem` where the use picks one): queues
  // its effect on the action's sequence, `delay` seconds in.
  virtual void Use(CCommandController& /*sequence*/, CActor* /*user*/, IItemImpl* /*chosenItem*/, float /*delay*/) {}
  // A thrown item reached `target` in the throw action's hit step, `delay` seconds in.
  virtual void OnThrowHit(CCommandController& /*sequence*/, CActor* /*thrower*/, IGameObj* /*target*/, uint8_t /*throwFlags*/, float /*delay*/) {}
  // A thrown item hitting an actor: fills the record's hit outcome and, when
  // the answer is true, the damage the throw action applies; false: no damage
  // here, OnThrowHit acts instead (game/item/itemthrow.h).
  virtual bool CalcThrowDamage(ItemThrowHit& hit);
  virtual void MakeUnidentified() {}
  virtual void Forget() {}
  virtual void Recollect() {}
  virtual bool IsCurseable() const { return true; }
  virtual bool IsBakeable() const { return false; }
  // The food type a food kind turns into when baked or when it spoils; -1: none.
  virtual int GetBakedType() const { return -1; }
  virtual int GetSpoiledType() const { return -1; }
  virtual void SetMimicInfo(int16_t kind, int16_t param) {
    mimicKind_ = kind;
    mimicParam_ = param;
  }
  virtual void ClearMimicInfo() { IItemImpl::SetMimicInfo(-1, -1); }
  virtual unsigned GetSortOrder() const { return static_cast<unsigned>(type_); }
  virtual bool LoadDesc() { return true; }
  virtual void OnOrbsChanged() {}
  // A container stops listing an item it holds; other kinds hold none.
  virtual void ReleaseContent(IItemImpl* /*content*/) {}
  // The orb an orb item carries; null for every other kind.
  virtual const OrbData* GetOrbData() const { return nullptr; }

  // Set-up of a new object: identity, a clean state, the kind's description,
  // Refresh. False for an identity outside the tables or a failed LoadDesc.
  bool Init(int category, int type);
  // Clean state; category and type stay.
  void ResetState();

  eItemCategory GetCategory() const { return static_cast<eItemCategory>(category_); }
  bool IsCategory(eItemCategory category) const { return category_ == static_cast<int8_t>(category); }
  // Weapons, shields and amulets.
  bool IsEquipment() const { return category_ >= 0 && category_ <= static_cast<int8_t>(eItemCategory::Amulet); }
  bool HasFlags(uint16_t bits) const { return (flags_ & bits) != 0; }
  bool IsDisguised() const { return mimicKind_ >= 0 && mimicParam_ >= 0; }

  // Place: both fields together, nothing else.
  void SetHolder(eItemLocation location, void* holder) {
    location_ = location;
    holder_ = holder;
  }
  void SetMapHolder(CItem* mapItem) { SetHolder(eItemLocation::Floor, mapItem); }
  void SetInventoryHolder(CActor* actor) { SetHolder(eItemLocation::Inventory, actor); }
  void SetContainerHolder(IItemImpl* container) { SetHolder(eItemLocation::Container, container); }
  void ClearHolder() { SetHolder(eItemLocation::None, nullptr); }
  // Takes the item out of its place, telling the holder, and clears the place.
  void Detach();

  // Orb slots. An orb is enabled while its disabled flag is clear.
  OrbData* FindOrb(int orbType) const;
  OrbData* FindOrbWithTarget(int orbType, int target) const;
  int IndexOfOrbType(int orbType) const;
  void AppendOrb(std::unique_ptr<OrbData> orb);
  void RemoveAllOrbs();
  void RemoveOrbAt(int index);
  bool RemoveOrb(const OrbData* orb);
  bool RemoveOrbByType(int orbType);
  // Breaks the first enabled orb of the type (any target when target < 0):
  // charges an unpaid item's orb price to the shop, logs the break.
  bool BreakOrb(int orbType, int target);
  const std::vector<std::unique_ptr<OrbData>>& GetOrbs() const { return orbs_; }

  // Records the item in the player's dictionary of obtained items when it is
  // the player's (bag, a container in it, storage), unless the dungeon
  // forbids it; equipment notes its rank and level too
  // (game/item/itemdictionary.cpp).
  void RegisterInDictionary();

  // The wearer's slot (0 weapon, 1 shield, 2 amulet) that holds this worn
  // item; -1 when it is not worn (game/item/equipwear.cpp).
  int GetEquipSlot() const;

  // Names and identification (game/item/itemnames.cpp).
  bool IsUnidentified() const;
  // Marks the item unidentified whatever its kind, and refreshes its name.
  void SetUnidentified() {
    flags_ |= ItemStateFlags::Unidentified;
    Refresh();
  }
  void Identify();
  // The message form of the name: icon tag and colour tags around GetName.
  const std::string& GetLogName();

  eItemLocation location_ = eItemLocation::None;
  int8_t category_ = -1;
  int16_t type_ = -1;
  uint16_t flags_ = 0;
  void* holder_ = nullptr;
  int16_t mimicKind_ = -1;
  int16_t mimicParam_ = -1;
  int32_t id_ = -1;
  std::string logName_;

 private:
  void CopyStateFrom(const IItemImpl& other);
  void ClearOrbs();

  std::vector<std::unique_ptr<OrbData>> orbs_;
  ItemHandle handle_ = kNoItemHandle;
};

// Exchanges the places of two items (nothing when either is in storage or set aside).
void SwapItems(IItemImpl* a, IItemImpl* b);
// A disguised item becomes the mimic it hides: a new MimicItem (Other 3) with
// the disguise takes the item's place (not in storage or set aside, where
// the caller places it) and the item is deleted; returns the mimic. Any other
// item, or one whose mimic cannot be made, is returned as it is.
inline constexpr int16_t kMimicItemType = 3;
IItemImpl* RevealMimic(IItemImpl* item);

// Whether every flag in useFlags applies to the type (eItemUseFlags: DIRECT 1, CHOOSE 2).
inline constexpr uint32_t kItemUseDirect = 1;
inline constexpr uint32_t kItemUseChoose = 2;
bool HasItemUseFlags(int category, int type, uint32_t useFlags);
bool OrbDescHasFlags(int orbType, uint32_t orbFlags);
bool SukimaTypeHasFlags(int sukimaType, uint32_t sukimaFlags);
bool WeaponRankHasFlags(int weaponType, int rankIndex, uint32_t weaponFlags);
// The black list and the dungeon's solo and skin-dive card rules.
bool IsItemBlacklisted(int category, int type);

// The floor object of an item: it occupies a cell, draws the item's sprite
// from the item sheets (mapitemsheet.h), saves a reference to the item and,
// for traps, reacts when an actor steps on the cell. The item stays owned by
// the floor's item list; the map item only points to it, and the item names
// the map item as its holder (location Floor). A map item deletes the item it
// carries when it is given another one (SetImpl, DestroyImpl) and when it
// goes; ExchangeImpl and LeaveFloor let go of it without deleting.
class CItem : public IGameObj {
 public:
  explicit CItem(IItemImpl* impl, CTextureContainer* textures = nullptr);
  ~CItem() override;

  eGameObjType GetGameObjType() const override { return eGameObjType::Item; }
  // The carried item's names; empty without one.
  std::string GetName() const override;
  std::string GetLogName() const override;
  // Animated items run their 0.8 s loop.
  void Update(float frameTime) override;
  // The standing layer of animated items, drawn in the depth pass.
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& cameraCorner) override;
  // The frame's rectangle placed by the object's anchor.
  void GetBounds(BoundsRect& out, const FloatPoint& position) const override;
  bool IsStopAnim() const override { return true; }
  void SetAnim(int) override {}

  // The ground part of the item's drawing; drawn before the depth pass.
  virtual void DrawItem(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& cameraCorner);
  // Whether the item is drawn and noticed: every item but a trap; a trap when
  // forced or detected.
  virtual bool IsShown(bool forced) const;
  // An object entered the cell: a trap may act on an actor there (forced: it
  // always goes through the trap's action). True when a trap action was queued.
  bool OnStep(IGameObj* stepper, bool forced);

  // The floor the object belongs to; animated items take their frame time and size.
  void AttachToMap(CDungeonMap* map);
  CDungeonMap* GetMap() const { return map_; }

  IItemImpl* GetImpl() const { return impl_; }
  // Deletes the carried item (through the floor's item manager), then carries
  // `impl` with the draw scale and sheet of its kind.
  void SetImpl(IItemImpl* impl);
  // Carries `impl` (may be null) and returns the previous item, neither
  // deleted nor detached; the sheet stays as it was.
  IItemImpl* ExchangeImpl(IItemImpl* impl);
  // Deletes the carried item and lets go of the sheet.
  void DestroyImpl();
  // The item leaves the floor: the object lets go of it (not deleted), leaves
  // its cell and is released to the object manager.
  void LeaveFloor();

  // The object's part of the floor record: the carried item's id (-1 for
  // none). Load resolves the id in `items` and takes the item only when it
  // lies nowhere else (logged and left out otherwise).
  void Save(BinaryWriter& writer) const;
  void Load(BinaryReader& reader, const ItemList& items);

  // The cell of the item sheet the item shows (mapitemsheet::Cells); -1 for none.
  static int GetSpriteCell(const IItemImpl& impl);
  bool IsAnimated() const;
  const TextureHandlePtr& GetTexture() const { return texture_; }
  int GetFrameWidth() const { return frameWidth_; }
  int GetFrameHeight() const { return frameHeight_; }

 private:
  // Lets go of the carried item and deletes it; the sheet stays.
  void DeleteImpl();
  void TakeImpl(IItemImpl* impl);
  bool ViewerTrips() const;

  CDungeonMap* map_ = nullptr;
  CTextureContainer* textures_;  // where the sheet comes from; null: no picture
  TextureHandlePtr texture_;
  IItemImpl* impl_ = nullptr;
  int16_t frameWidth_ = 100;
  int16_t frameHeight_ = 100;
};
