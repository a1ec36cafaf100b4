#include "game/item/storageitemmanager.h"

#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/save/binaryio.h"
#include "game/state/gamedata.h"

namespace {
std::array<StorageItemManager*, StorageItemManager::kStorageCount> gStorageItemManagers{};
}  // namespace

StorageItemManager::StorageItemManager(int index) : index_(index) {}

StorageItemManager::~StorageItemManager() { Clear(); }

StorageItemManager* StorageItemManager::GetAt(int index) {
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(kStorageCount)) return nullptr;
  return gStorageItemManagers[static_cast<size_t>(index)];
}

StorageItemManager* StorageItemManager::GetCurrent() {
  const GameData* game = ItemServices::Get().gameData;
  return GetAt(game ? game->StorageIndex() : 0);
}

void StorageItemManager::Save(BinaryWriter& /*writer*/) {}
bool StorageItemManager::Load(BinaryReader& /*reader*/) { return true; }
void StorageItemManager::Clear() {
  entries_.clear();
  items_.DeleteAll();
}
IItemImpl* StorageItemManager::CreateItem(int /*category*/, int /*type*/) { return nullptr; }
StorageEntry* StorageItemManager::AddNew(int /*category*/, int /*type*/) { return nullptr; }
StorageEntry* StorageItemManager::Store(IItemImpl* /*item*/) { return nullptr; }
StorageEntry* StorageItemManager::StoreCopy(const IItemImpl* /*item*/) { return nullptr; }
void StorageItemManager::MergeFrom(StorageItemManager& /*other*/) {}
IItemImpl* StorageItemManager::TakeOut(IItemImpl* item) { return item; }
void StorageItemManager::RemoveItem(IItemImpl* /*item*/) {}
void StorageItemManager::RemoveCount(int /*category*/, int /*type*/, int /*n*/) {}
void StorageItemManager::RemoveEntry(StorageEntry* /*entry*/) {}
void StorageItemManager::SortAndStack() {}
StorageEntry* StorageItemManager::GetEntry(int /*n*/, int /*category*/) { return nullptr; }
StorageEntry* StorageItemManager::FindEntry(const IItemImpl* /*item*/) { return nullptr; }
bool StorageItemManager::CollectEntries(std::vector<StorageEntry*>& out, uint32_t /*categoryMask*/) {
  out.clear();
  return false;
}
int StorageItemManager::CountEntries(int /*category*/, int /*type*/) const { return 0; }
unsigned StorageItemManager::CountItems(int /*category*/, int /*type*/) const { return 0; }
bool StorageItemManager::HasItemOfType(int /*category*/, int /*type*/, bool /*includeContents*/) const { return false; }
void StorageItemManager::AdoptContents(IItemImpl* /*container*/) {}
void StorageItemManager::CopyContents(IItemImpl* /*copy*/, const IItemImpl* /*source*/) {}
void StorageItemManager::ReleaseContents(IItemImpl* /*container*/) {}

bool CompareStorageEntry(const StorageEntry& /*a*/, const StorageEntry& /*b*/) { return false; }

void CreateStorageItemManagers() {
  for (int i = 0; i < StorageItemManager::kStorageCount; ++i) {
    if (!gStorageItemManagers[static_cast<size_t>(i)]) gStorageItemManagers[static_cast<size_t>(i)] = new StorageItemManager(i);
  }
}

void DestroyStorageItemManagers() {
  for (StorageItemManager*& storage : gStorageItemManagers) {
    delete storage;
    storage = nullptr;
  }
}
