#pragma once
// CDungeonItemManager: the one owner of every item of a dungeon run, wherever
// the item is (on the floor, in an inventory, in a container, set aside for a
// later floor). Items are created, copied and ended only through it; it holds
// the run's identification state and writes all of it as one section of the
// run record.
//
// A process-wide object made by GetInstance on first use and deleted by
// DestroyDungeonItemManager, both at the game manager's start-up and
// shutdown. While it exists it answers the item core's createItem,
// deleteItem, identifyType and setCustomName hooks and lends it the run's
// identification state (ItemServices). The current dungeon's description
// comes through ItemServices::currentRoute; without one nothing is made
// unidentified and nothing is rescued.
//
// Save section, little-endian: the item list (ItemList::Save numbers the
// items 0, 1, ... into their ids); u32 count of set-aside entries, each a
// blob of {i32 item id, u32 floor}; one blob with UnidentifiedInfo's data.
// Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/item/itemmanager.h"
#include "game/item/unidentifiedinfo.h"

class BinaryReader;
class BinaryWriter;
class IItemImpl;
struct ItemTableEntry;

// An item set aside: it comes back on the first floor at or after `floor`.
// The entry is the item's holder (location Held) while it waits.
struct ReservedItem {
  IItemImpl* item = nullptr;
  uint32_t floor = 0;
};

class CDungeonItemManager : public CItemManager {
 public:
  // The class maker; CreateItemImpl unless replaced.
  using ItemMaker = std::function<std::unique_ptr<IItemImpl>(int category, int type)>;
  // Receives a copy-to-be of each deleted item the rescue rules save; the
  // storage installs it. Without one a rescued deletion only deletes.
  using RescueSink = std::function<void(const IItemImpl& item)>;

  static CDungeonItemManager* GetInstance();
  // The instance when one exists; never creates it.
  static CDungeonItemManager* FindInstance();

  ~CDungeonItemManager() override;

  // A registered item of (category, type), appended to the list. A pair
  // without a class of its own becomes an Other-class item carrying it; a
  // pair Init refuses becomes (Other, 0). Made unidentified when the current
  // dungeon's mask has the category's bit. Null only when (Other, 0) fails.
  IItemImpl* CreateItem(int category, int type);
  // A placement row: the item, the row's orbs, and one draw in [min, max]
  // applied by category.
  IItemImpl* CreateFromItemDesc(const ItemTableEntry& entry);
  // A registered copy of the source with its state, orbs and contents.
  IItemImpl* CreateCopy(const IItemImpl* source);
  void CopyContents(IItemImpl* copy, const IItemImpl* source);

  // Unregisters and destroys the item, a container's contents first (last
  // first, each with the same rescue flag). An item the manager does not
  // list is left untouched.
  void DeleteItem(IItemImpl* item, bool rescue);
  // The last step of every deletion: detaches the item, offers it to the
  // rescue sink when the rules allow, deletes it. The caller has unlinked it.
  void DestroyItem(IItemImpl* item, bool rescue);
  // Whether deleting the item with the rescue flag keeps a copy in storage:
  // rescue asked, no skin dive, not unpaid shop goods, the item's rescue mark.
  static bool IsRescued(const IItemImpl& item, bool rescue);

  // Destroys every item and drops the run's identification tables.
  void Clear();
  // Deletes every set-aside item, rescue on (the end of a run).
  void ClearReserved();
  // Detaches the item and sets it aside until the floor; true.
  bool AddReserved(IItemImpl* item, uint32_t floor);
  // Hands back, in order, the set-aside items due by the floor (unsigned
  // comparison); they are placed nowhere afterwards.
  void CollectReserved(std::vector<IItemImpl*>& out, uint32_t floor);
  size_t GetReservedCount() const { return reserved_.size(); }
  const std::list<ReservedItem>& GetReserved() const { return reserved_; }

  // The change of floor: items in containers lying on the floor are taken
  // out; everything not carried, stored or set aside is destroyed (with what
  // it holds at any depth); with the flag the rest loses its shop and frozen
  // marks; forgotten types and items are recollected.
  void PurgeLooseItems(bool clearShopAndFrozen);

  // Identification: each changes the run's tables, then refreshes the items
  // concerned.
  bool IdentifyCategory(int category);
  bool IdentifyType(int category, int type);
  void IdentifyAll();
  bool UnidentifyType(int category, int type);
  void UnidentifyAll();
  void SetCustomName(int category, int type, const std::string& text);
  void ForgetAll();
  void RecollectAll();
  // The start of a run: mask 0 identifies everything; otherwise everything
  // starts unknown and categories 0..7 whose bit is clear are identified.
  void SetupRunIdentification(uint16_t unidentifiedItems);
  // A run that ends with a result: everything identified, mimics revealed.
  void FinishRunWithResult();

  // Every disguised mimic becomes a mimic item in its place.
  void RevealAllMimics();

  void Save(BinaryWriter& writer);
  // Clear, then the section; never fails (short data reads as zeros).
  void Load(BinaryReader& reader);

  // Whether the item is one of the manager's; the pointer is only compared.
  bool Owns(const IItemImpl* item) const;
  UnidentifiedInfo& GetUnidentifiedInfo() { return info_; }
  void SetItemMaker(ItemMaker maker);
  void SetRescueSink(RescueSink sink) { rescueSink_ = std::move(sink); }

 private:
  CDungeonItemManager();
  friend void DestroyDungeonItemManager();

  std::unique_ptr<IItemImpl> MakeObject(int category, int type) const;
  void RefreshItems(int category, int type);
  void AttachReserved(IItemImpl* item, uint32_t floor);

  std::list<ReservedItem> reserved_;
  UnidentifiedInfo info_;
  ItemMaker maker_;
  RescueSink rescueSink_;
};

// Deletes the manager when one exists.
void DestroyDungeonItemManager();
