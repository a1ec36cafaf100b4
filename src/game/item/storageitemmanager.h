#pragma once
// StorageItemManager: a warehouse that keeps items between dungeon runs. There
// are six, one per story; the game state's storage index picks the current
// one. A storage owns its items (the items of its entries and the contents of
// stored containers) and shows them as entries: one representative item with
// a count, equal items stacking up to 999 in one entry, at most 2560 entries.
//
// Entry items have location Storage with the storage as holder; the contents
// of a stored container have location StoredContainer with the container as
// holder. Items arriving are identified and unfrozen.
//
// Save block, little-endian: the item list (ItemList::Save, ids are the
// positions), then a blob list of one 8-byte blob per entry in entry order,
// {i32 item id, i32 count}. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/item/itemmanager.h"
#include "game/state/storagelimits.h"

class BinaryReader;
class BinaryWriter;
class IItemImpl;

struct StorageEntry {
  IItemImpl* item = nullptr;  // the representative item, owned by the storage's list
  uint32_t count = 0;         // how many such items the entry stands for
};

class StorageItemManager : public CItemManager {
 public:
  static constexpr int kStorageCount = 6;
  static constexpr size_t kMaxEntries = kStorageEntryCapacity;
  static constexpr uint32_t kMaxStack = 999;

  // `index` is the storage's number in logs (-1 for a free-standing one).
  explicit StorageItemManager(int index = -1);
  ~StorageItemManager() override;

  // Storage 0..5 (unsigned comparison); null for any other index or before
  // CreateStorageItemManagers.
  static StorageItemManager* GetAt(int index);
  // The storage of the game state's current storage index; storage 0 without
  // a game state. Null before CreateStorageItemManagers.
  static StorageItemManager* GetCurrent();
  // The storage an entry item or a stored content is in; null for any other item.
  static StorageItemManager* HolderOf(const IItemImpl& item);

  void Save(BinaryWriter& writer);
  // Clears, then reads a save block and repairs it. Missing fields read as 0;
  // entries naming no item are skipped and logged; items left without a place
  // are deleted. False when any entry was skipped.
  bool Load(BinaryReader& reader);

  // Deletes every item and empties the entries and the list.
  void Clear();
  // A new item in this storage's list, placed nowhere; null when the kind
  // cannot be made.
  IItemImpl* CreateItem(int category, int type);

  // A new stored item of (category, type), stacked onto an equal plain entry
  // below 999; null for categories and types the scripts may not add and at
  // 2560 entries.
  StorageEntry* AddNew(int category, int type);
  // Moves the item in from the run (stacking deletes it); null when it is
  // already here, at 2560 entries (the item is then deleted) or for null.
  StorageEntry* Store(IItemImpl* item);
  // Stores a copy; the item stays where it is. Null at 2560 entries.
  StorageEntry* StoreCopy(const IItemImpl* item);
  // Moves every entry of `other` in (equal stacks cap at 999, the excess and
  // what does not fit is lost), then clears `other`.
  void MergeFrom(StorageItemManager& other);
  // One item out into the run's item manager: a copy while the entry holds
  // more than one, else the item itself with its contents. Null for null and
  // for an item set aside here.
  IItemImpl* TakeOut(IItemImpl* item);

  // Deletes one item: an entry above 1 only drops its count.
  void RemoveItem(IItemImpl* item);
  // Deletes n items of (category, type) from the entries in order.
  void RemoveCount(int category, int type, int n);
  // Erases the entry and deletes its item.
  void RemoveEntry(StorageEntry* entry);

  // Sorts the entries (CompareStorageEntry, stable) and joins equal stacks up to 999.
  void SortAndStack();

  // Queries. A type with bit 15 set means any type in CountEntries and CountItems.
  // The n-th entry (of the category unless it is negative).
  StorageEntry* GetEntry(int n, int category);
  // The first entry whose item is the item or equal to it.
  StorageEntry* FindEntry(const IItemImpl* item);
  // The entries whose category bit (modulo 32) is in the mask; true when any.
  bool CollectEntries(std::vector<StorageEntry*>& out, uint32_t categoryMask);
  int CountEntries(int category, int type) const;
  unsigned CountItems(int category, int type) const;
  bool HasItemOfType(int category, int type, bool includeContents) const;

  // Stored containers: the contents of a container arriving from the run move
  // into this storage; the contents of a source are copied into a stored
  // copy; the contents of a container leaving go back to the run.
  void AdoptContents(IItemImpl* container);
  void CopyContents(IItemImpl* copy, const IItemImpl* source);
  void ReleaseContents(IItemImpl* container);

  const std::vector<StorageEntry>& GetEntries() const { return entries_; }
  size_t GetEntryCount() const { return entries_.size(); }
  bool IsFull() const { return entries_.size() >= kMaxEntries; }
  // Whether Store would keep the item rather than lose it: an entry holds it
  // already, an equal entry is below 999 or an entry is free. A disguised
  // item is revealed on the way in, so at 2560 entries it finds no room.
  bool HasRoomFor(const IItemImpl& item) const;
  int GetIndex() const { return index_; }

 private:
  StorageEntry* AppendEntry(IItemImpl* item, uint32_t count);
  // The entry holding the item itself, or the first equal one below 999,
  // which counts one more.
  StorageEntry* FindStackFor(const IItemImpl& item);
  StorageEntry* FindEntryOf(const IItemImpl* item);
  bool Lists(const IItemImpl* item) const;
  // A copy as a new stored item: identified, unfrozen, with copied contents.
  IItemImpl* MakeStoredCopy(const IItemImpl& source);
  // Unlinks and deletes a listed item, a container's contents first; an item
  // not listed here is left alone.
  void DeleteOwned(IItemImpl* item);
  // The repair steps of Load after the entries are read.
  void RepairLoaded();

  int index_;
  std::vector<StorageEntry> entries_;
};

// Whether entry a sorts before entry b: category, then sort order, then the
// shown names byte by byte.
bool CompareStorageEntry(const StorageEntry& a, const StorageEntry& b);

// The six storages, made at the game-data start-up and deleted at shutdown.
void CreateStorageItemManagers();
void DestroyStorageItemManagers();

// The run item manager's rescue sink: a copy of the rescued item goes to the
// current storage (lost when it is full).
void StoreRescuedCopy(const IItemImpl& item);
// Where a dungeon's prizes and the items a party sends home go: the item
// itself into the current storage (a full storage ends it, as Store does);
// without storages it is deleted through the run's item manager, logged.
void StoreInCurrentStorage(IItemImpl* item);
