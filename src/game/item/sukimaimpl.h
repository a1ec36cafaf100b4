#pragma once
// CSukimaImpl: a gap bag (category Sukima), an item that holds other items in
// up to nine slots. The bag only lists its contents: each stays owned by the
// item list that owns the bag and names the bag as its holder (location
// Container). The kinds (game/item/sukimakinds.h) add their effects through
// the hooks OnInsert, OnShatter and ApplyToContents and the item hooks Use,
// CalcThrowDamage and OnThrowHit.
//
// Kind state, little-endian: u8 capacity, u32 count n, n × i32 content ids
// (their positions in the same item list), the player's name as a u32 byte
// length and its bytes. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/dungeon/qzpoint.h"
#include "game/item/item.h"
#include "game/item/itemcontainer.h"

struct ItemTableEntry;
struct SukimaDesc;

class CSukimaImpl : public IItemImpl, public IItemContainer {
 public:
  static constexpr uint8_t kMaxCapacity = 9;

  CSukimaImpl() = default;
  // The contents the run's item manager still owns go with the bag.
  ~CSukimaImpl() override;
  CSukimaImpl(const CSukimaImpl&) = delete;
  CSukimaImpl& operator=(const CSukimaImpl&) = delete;

  void Save(BinaryWriter& writer) const override;
  // Empties the bag, then keeps the saved ids until ResolveReferences.
  void Load(BinaryReader& reader) override;
  // The saved ids become the run item manager's items, in saved order. An id
  // that names no item, an item already placed elsewhere and an item that
  // would put the bag inside itself are dropped, the last two logged.
  void ResolveReferences() override;
  // The same, finding the ids through `find` (a storage's own list).
  void ResolveReferencesIn(const std::function<IItemImpl*(int32_t id)>& find);
  // The base checks, a capacity of at most 9 and no more contents than slots.
  bool Validate() override;
  // The base copy, then capacity and name; contents are the copier's job.
  bool CopyFrom(const IItemImpl& other) override;
  // Equal only while both are empty, unnamed and of one capacity.
  bool IsSameItem(const IItemImpl& other) const override;
  // The shown name: base name and "(free/capacity)".
  void Refresh() override;
  // An unidentified bag names its whole type; a known one only itself.
  void Rename(const char* name) override;
  const char* GetCustomName() const override { return customName_.empty() ? nullptr : customName_.c_str(); }
  const char* GetNameText() const override { return displayName_.c_str(); }
  std::string GetYomi() const override;
  std::string GetCaption() const override;
  bool CanRename() const override { return true; }
  // Unpaid when the bag itself is, or when anything inside is.
  bool IsShopItem() const override;
  bool CanBeShopItem() const override;
  bool SetShopFlag() override;
  void ClearShopFlag() override;
  // What the player owes (the bag when unpaid, unpaid contents) and gets
  // (the bag when paid, paid contents).
  int GetBuyPrice() const override;
  int GetSellPrice() const override;
  unsigned GetSortOrder() const override;
  // The description's fixed orbs; always true.
  bool LoadDesc() override;
  void ReleaseContent(IItemImpl* content) override;

  // The hook of an insertion: the insert action has queued the Insert on
  // `sequence` and calls this right after.
  virtual void OnInsert(CCommandController& /*sequence*/, CActor* /*actor*/, IItemImpl* /*item*/, float /*delay*/) {}
  // The hook of a thrown bag breaking on `cell`, before its contents spill.
  virtual void OnShatter(CCommandController& /*sequence*/, CActor* /*thrower*/, Orrin::Primitive::QzPoint /*cell*/,
                         float /*delay*/) {}

  // The carrier changed floor (called for every gap bag of an inventory).
  virtual void ApplyToContents(int /*oldFloor*/, int /*newFloor*/, int /*turn*/) {}

  // IItemContainer.
  int GetCount() const override { return static_cast<int>(contents_.size()); }
  IItemImpl* GetAt(int index) const override;
  // Detaches the item and appends it; false for a null item, a full bag, or
  // the bag itself or one holding it (a bag never holds itself).
  bool Insert(IItemImpl* item) override;
  IItemImpl* RemoveAt(int index) override;
  int IndexOf(const IItemImpl* item) const override;
  // Puts the item at the index and answers the one that was there, its place
  // untouched; a bad index or null item answers the given item.
  IItemImpl* ReplaceAt(IItemImpl* item, int index);
  // A new item through the run's item manager, inserted; deleted again when
  // the bag takes it not.
  IItemImpl* CreateAndInsert(int category, int type);
  IItemImpl* CreateFromDescAndInsert(const ItemTableEntry& entry);
  // Deletes every content through the run's item manager.
  void DeleteContents();
  const std::vector<IItemImpl*>& Contents() const { return contents_; }

  int GetCapacity() const { return capacity_; }
  // Within the contents and 9.
  void SetCapacity(int n);
  bool ExpandCapacity();
  // One free slot fewer; false when none is free.
  bool ConsumeSlot();
  bool IsFull() const { return GetCount() >= capacity_; }

  // Searches: a negative category matches everything, a negative type every
  // type of the category.
  int CountItemsOfType(int category, int type) const;
  bool ContainsItemOfType(int category, int type, bool recursive) const;
  // Exact matches in order, a nested bag's right after it.
  void CollectItemsOfType(std::vector<IItemImpl*>& out, int category, int type) const;
  // Whether the description shares a bit with the eSukimaFlags.
  bool HasSukimaFlags(uint32_t sukimaFlags) const;

  uint32_t GetOwnBuyPrice() const;
  uint32_t GetOwnSellPrice() const;
  uint32_t GetSlotBuyPrice() const;
  uint32_t GetSlotSellPrice() const;
  // The bag and everything in it, whatever is paid.
  uint32_t GetBuyPriceTotal() const;
  uint32_t GetSellPriceTotal() const;

 protected:
  const SukimaDesc* FindDesc() const;

 private:
  // Whether putting `item` here would put the bag inside itself.
  bool WouldHoldItself(const IItemImpl* item) const;

  uint8_t capacity_ = 0;
  std::string customName_;
  std::string displayName_;
  std::vector<IItemImpl*> contents_;
  // Content ids read by Load, until ResolveReferences.
  std::vector<int32_t> savedIds_;
};

// The gap-bag side of an item; null for every other item.
CSukimaImpl* AsSukima(IItemImpl* item);
const CSukimaImpl* AsSukima(const IItemImpl* item);

// Flag 0x02 of any item on or off; the kinds bind them into deferred calls.
void SetItemCursed(IItemImpl* item);
void ClearItemCursed(IItemImpl* item);
