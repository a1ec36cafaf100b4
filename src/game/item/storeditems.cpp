// The stored records' item calls (state/storeditems.h): the floor's item
// list, the storages and the material items, as the item rules keep them.
#include "game/state/storeditems.h"

#include <algorithm>
#include <cstddef>

#include "game/dictionaries/routedesc.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "vx/system/logging.h"

namespace {
constexpr int kStoredMaterialCategory = static_cast<int>(eItemCategory::Material);
}  // namespace

// Without a floor item manager no item counts as listed, so callers need not check for a running
// floor first.
bool FloorListsItem(const IItemImpl* item) {
  const CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  return manager != nullptr && manager->Owns(item);
}

IItemImpl* FindFloorItem(int32_t id) {
  const CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  return manager ? manager->GetItems().FindById(id) : nullptr;
}

void DeleteFloorItem(IItemImpl* item) {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) manager->DeleteItem(item, false);
}

// False means there is no floor manager and nothing was written, so the caller can tell a missing
// floor from one with an empty list.
bool SaveFloorItems(BinaryWriter& writer) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (!manager) return false;
  manager->Save(writer);
  return true;
}

// Unlike the other floor calls, which use FindInstance and accept a missing manager, this one uses
// GetInstance's result unchecked.
void LoadFloorItems(BinaryReader& reader) { CDungeonItemManager::GetInstance()->Load(reader); }

void ClearUnidentifiedItemNames() {
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) items->GetUnidentifiedInfo().Clear();
}

bool SaveItemStorage(int index, BinaryWriter& writer) {
  // The storage is looked up before the blob is begun, so a false return leaves the writer
  // untouched.
  StorageItemManager* storage = StorageItemManager::GetAt(index);
  if (!storage) return false;
  const size_t blob = writer.BeginBlob();
  storage->Save(writer);
  writer.EndBlob(blob);
  return true;
}

// False only means that no such storage exists. A storage that dropped damaged entries still
// counts as loaded, and the warning is the only trace of the loss.
bool LoadItemStorage(int index, BinaryReader& blob) {
  StorageItemManager* storage = StorageItemManager::GetAt(index);
  if (!storage) return false;
  if (!storage->Load(blob)) {
    VX_LOG_WARNING << "Game data: storage " << index << " loaded in part (see the entries above)";
  }
  return true;
}

void ClearItemStorages() {
  for (int s = 0; s < GameData::kStorageCount; ++s) {
    if (StorageItemManager* storage = StorageItemManager::GetAt(s)) storage->Clear();
  }
}

StorageItemManager* FindItemStorage(int index) { return StorageItemManager::GetAt(index); }

// The snapshot keeps its own items, since only copies go in. Null slots are skipped without
// counting as refused, yet they do count in the total the warning gives.
void StoreSnapshotItems(const ActorSnapshot& snapshot, StorageItemManager& storage) {
  size_t refused = 0;
  for (const IItemImpl* item : snapshot.items) {
    if (item && !storage.StoreCopy(item)) ++refused;
  }
  if (refused > 0) {
    VX_LOG_WARNING << "Storage " << storage.GetIndex() << " kept no copy of " << refused << " of the "
                   << snapshot.items.size() << " items carried (full, or the item could not be copied)";
  }
}

// The item joins no item list; the returned pointer is its only owner. Both creation and Init must
// succeed, and an item whose Init fails is freed here.
std::unique_ptr<IItemImpl> MakeMaterialItem(uint32_t type) {
  std::unique_ptr<IItemImpl> item = CreateItemImpl(kStoredMaterialCategory, static_cast<int>(type));
  if (!item || !item->Init(kStoredMaterialCategory, static_cast<int>(type))) return nullptr;
  return item;
}

void MarkMaterialObtained(uint32_t type) {
  const ItemServices& services = ItemServices::getInstance();
  if (services.gameData == nullptr) return;
  // Only a current route that forbids obtaining items blocks the mark; with no route at all the
  // material is still marked.
  const RouteDesc* route = services.currentRoute ? services.currentRoute() : nullptr;
  if (route && route->invalidItemObtaining) return;
  services.gameData->SetItemFlag(kStoredMaterialCategory, static_cast<int>(type));
}
