#pragma once
// The storage hand-over: where the shop's services put an item made or freed
// for the storage. Nothing is lost for lack of room: the item goes into the
// storage when it can take it, else into the player's bag, else it drops at
// the player's cell. Main thread only.
class CActor;
class IItemImpl;
class StorageItemManager;

// Where a handed-over item went.
enum class eStorageHandOver {
  Stored,   // into the storage (stacked or in a new entry)
  InBag,    // the storage had no room: into the player's bag
  Dropped,  // neither had room: a drop at the player's cell was queued
  Lost,     // nowhere to put it (no player, no floor or no action queue); deleted, logged
};

// Which of the storage and the bag is tried first; the floor comes last.
enum class eHandOverOrder { StorageFirst, BagFirst };

// Hands a run item over: the storage when StorageItemManager::HasRoomFor
// says it fits, else the player's bag (or the bag first, then the storage),
// else a CDropItemAction at the player's cell. A null item is Lost without
// a log.
eStorageHandOver HandOverToStorage(IItemImpl* item, StorageItemManager* storage, CActor* player,
                                   eHandOverOrder order = eHandOverOrder::StorageFirst);
