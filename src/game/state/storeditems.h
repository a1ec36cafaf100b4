#pragma once
// What the stored game's records ask of the live items, which the item rules
// keep: an item's saved form, the floor's item list, the item storages and the
// material items. The records name only these calls; the item rules define
// them (item/storeditems.cpp, and the saved form in item/itemrecord.cpp), so
// the data folders include no rules header. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
class BinaryWriter;
class GameData;
class IItemImpl;
class StorageItemManager;
struct ActorSnapshot;

// The saved form of one item (the record is described in item/itemrecord.h).
void WriteItemImpl(BinaryWriter& writer, const IItemImpl& item);
// A new item read from the record; an item that fails validation comes back
// as a plain (Other, 0) item; null for an identity the factory cannot make.
std::unique_ptr<IItemImpl> ReadItemImpl(BinaryReader& reader);

// The floor's item list. While there is none, no item is listed and no id
// names an item.
bool FloorListsItem(const IItemImpl* item);
IItemImpl* FindFloorItem(int32_t id);
// Deletes a listed item (nothing rescued from it).
void DeleteFloorItem(IItemImpl* item);
// Writes the list's save block; false, writing nothing, while there is none.
bool SaveFloorItems(BinaryWriter& writer);
// Reads the list's save block, making the list when there is none.
void LoadFloorItems(BinaryReader& reader);
// Forgets the names given to unidentified items (nothing without a list).
void ClearUnidentifiedItemNames();

// Writes item storage `index`'s save block as a blob; false, writing
// nothing, while the storages do not exist.
bool SaveItemStorage(int index, BinaryWriter& writer);
// Reads storage `index`'s save block; false while the storages do not exist.
bool LoadItemStorage(int index, BinaryReader& blob);
// Empties every storage that exists.
void ClearItemStorages();
// Storage `index`; null while the storages do not exist.
StorageItemManager* FindItemStorage(int index);
// Copies of what the snapshot carries into the storage; one warning counts
// the items it refused (full, or the item could not be copied).
void StoreSnapshotItems(const ActorSnapshot& snapshot, StorageItemManager& storage);
// The snapshot's behaviour order and copies of what it wears go into the
// entry of its type (made when missing), as when a partner leaves the floor.
void StoreSnapshotEquipment(GameData& game, const ActorSnapshot& snapshot);

// A material item of the type, Init'ed; null when it cannot be made.
std::unique_ptr<IItemImpl> MakeMaterialItem(uint32_t type);
// A material new to a stock counts as obtained, unless the dungeon being
// played says otherwise.
void MarkMaterialObtained(uint32_t type);
