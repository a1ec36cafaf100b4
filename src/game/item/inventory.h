#pragma once
// CInventory: an actor's bag, an ordered list of items with the actor as
// their holder (location Inventory). The bag holds pointers only: the items
// stay owned by the run's item manager (CDungeonItemManager) and are created
// and deleted through it; without one the bag creates and deletes nothing.
// Equipped items are ordinary entries with the Equipped state flag.
//
// The size limit is the current dungeon's inventory capacity, looked up at
// each test; only the operations that add one item test it (Append and the
// create-and-append forms), whole-list transfers do not. Saved as the save
// ids of the items, so the manager's item list is saved first and loaded
// first. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

class BinaryReader;
class BinaryWriter;
class CActor;
class IItemImpl;
class ItemList;
struct ItemTableEntry;

class CInventory {
 public:
  explicit CInventory(CActor* owner) : owner_(owner) {}
  // Deletes every item it holds.
  ~CInventory();
  CInventory(const CInventory&) = delete;
  CInventory& operator=(const CInventory&) = delete;

  // i32 count, then each item's i32 save id.
  void Save(BinaryWriter& writer) const;
  // Empties the bag (deleting its items), then takes the saved ids' items
  // from the run item manager's list (or the given list). An id that resolves to nothing is skipped; an
  // item that is already placed somewhere (another bag, the floor, a reserved
  // entry) is left where it is and logged: loading never puts an item in two
  // places. The items keep their saved flags (equipped items stay equipped).
  void Load(BinaryReader& reader);
  void Load(BinaryReader& reader, const ItemList& items);

  // The current dungeon's capacity: 20 without a dungeon or in a skin-dive
  // dungeon, else its inventory capacity, at most 30.
  static int GetCapacity();
  bool IsFull() const;
  // Detaches the item from wherever it is and appends it; null (and the item
  // stays where it was) for a null item or a full bag.
  IItemImpl* Append(IItemImpl* item);
  // Appends every item of the source in order, whatever the capacity: a
  // whole-list transfer (a carried bag given back keeps all it held). The
  // source is emptied.
  void AppendAll(std::vector<IItemImpl*>& source);
  // A new item through the manager, appended; deleted again when the bag is full.
  IItemImpl* CreateAndAppend(int category, int type);
  IItemImpl* CreateFromDescAndAppend(const ItemTableEntry& desc);

  // Empties the bag (deleting its items), then takes every item of the
  // source in order without telling their old holders; the source is emptied.
  void TakeAll(std::vector<IItemImpl*>& source);
  // Unequips and lets go of every item; the target becomes this list (its
  // old entries dropped, not deleted; the caller sets the holders) and this
  // bag is emptied.
  void TransferTo(std::vector<IItemImpl*>& target);
  // The target becomes a copy of this list; nothing else changes.
  void AssignItems(std::vector<IItemImpl*>& target) const;
  // Unequips, lets go of and deletes (without rescue) every item.
  void DeleteAll();
  // Unequips and lets go of every item without deleting any.
  void ReleaseAll();
  // Empties the bag into the current storage; unpaid shop items are deleted
  // instead. Without storages the bag is left as it is.
  void MoveAllToStorage();

  int Size() const { return static_cast<int>(items_.size()); }
  const std::vector<IItemImpl*>& Items() const { return items_; }
  CActor* GetOwner() const { return owner_; }
  int IndexOf(const IItemImpl* item) const;
  // Null for an index outside the bag.
  IItemImpl* GetAt(int index) const;
  // Unequips, lets go of and takes out the item when it is here; answers the
  // item in every case.
  IItemImpl* Remove(IItemImpl* item);
  IItemImpl* RemoveAt(int index);
  // Takes out and deletes with the rescue request; nothing for a bad index
  // or an item that is not here.
  void DeleteAt(int index);
  void DeleteItem(IItemImpl* item);
  // Puts the item at the index (its holder becomes the owner) and answers the
  // item that was there, its place untouched for the caller to settle; for a
  // bad index or a null item the given item comes back and nothing changes.
  IItemImpl* ReplaceAt(IItemImpl* item, int index);

  // Items of the category (every item for a negative category), and of the
  // type unless it is negative.
  int CountItems(int category, int type) const;
  // The same plus the matching contents of the gap bags in the bag (one
  // level down: bags are never put in bags in play).
  int CountItemsDeep(int category, int type) const;
  // For a negative category: whether the bag holds anything. Else whether an
  // item has the category, the type (unless negative) and, unless the rank
  // is negative, is a weapon or shield of that rank index; with `deep` the
  // gap bags in the bag are searched too, at any depth.
  bool HasItem(int category, int type, bool deep, int rank) const;
  // Whether an item carries the orb type, is an orb item of it or a bag with one.
  bool HasOrbType(int orbType) const;
  // The items whose category bit (1 << category, modulo 32) is in the mask,
  // in bag order; true when any.
  bool CollectByCategoryMask(std::vector<IItemImpl*>& out, uint32_t mask) const;
  void IdentifyAll();
  // Deletes (without rescue) the first `count` items of exactly that
  // category and type in bag order, a gap bag's matching contents (at any
  // depth) right after it; answers how many.
  int DeleteItems(int category, int type, int count);
  // Deletes (without rescue) every unpaid shop item in the bag, unpaid
  // contents of gap bags included (taken out first, so a paid bag stays).
  void DeleteShopItems();
  void ClearShopFlags();

  // Turns a bakeable item of this bag into its baked food in the same place:
  // food by its own baked type, bamboo shoots and mushrooms (Other 5 and 7)
  // into their baked foods. An unpaid item's buy price goes to the shop's
  // debt; the new food is not a shop item. False when nothing was baked.
  bool BakeItem(IItemImpl* item);
  // The same for a food of this bag that spoils into another food. False when
  // nothing spoiled, also when the spoiled food could not be made (nothing
  // then changes).
  bool SpoilFood(IItemImpl* item);
  // Clears the frozen flag of every item (bags' contents too); true when any had it.
  bool ThawAll();
  bool ThawItem(IItemImpl* item);

  // Sorts in place by CompareItemOrder, keeping equivalent items in order.
  void Sort();

 private:
  // Puts an item the bag now holds under the owner.
  void Hold(IItemImpl* item);
  // Takes the item from wherever it is onto the end of the bag, held and
  // known to the encyclopedia; no capacity test.
  void Put(IItemImpl* item);
  // Unequips, lets go of without notice and takes out the entry.
  IItemImpl* TakeOut(size_t index);
  // Replaces the entry at index by a new food made for it; see BakeItem.
  bool Exchange(size_t index, IItemImpl* old, int foodType);

  std::vector<IItemImpl*> items_;
  CActor* owner_ = nullptr;
};

// The bag order: equipped items first (equipment in slot order), then by
// category, identified items before unidentified ones, by sort order, then by
// name (bytes compared unsigned, a prefix first). False when either is null
// or when neither comes first.
bool CompareItemOrder(const IItemImpl* a, const IItemImpl* b);
