// libFuzzer target: a storage's save block (StorageItemManager::Load) over
// arbitrary bytes; the first byte gives the format version. What loads must
// keep the storage's shape (every entry a listed item in the storage, stored
// contents inside a listed bag), save and load back the same, and survive use:
// sorting, taking out, removing, merging and clearing.
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemcontainer.h"
#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

std::vector<uint8_t> SaveStorage(StorageItemManager& storage) {
  BinaryWriter writer;
  storage.Save(writer);
  return writer.Take();
}

bool Listed(const StorageItemManager& storage, const IItemImpl* item) {
  for (size_t i = 0; i < storage.GetItems().Size(); ++i) {
    if (storage.GetItems().At(i) == item) return true;
  }
  return false;
}

void CheckShape(const StorageItemManager& storage) {
  std::set<const IItemImpl*> seen;
  for (const StorageEntry& entry : storage.GetEntries()) {
    if (entry.count == 0 || !seen.insert(entry.item).second || !Listed(storage, entry.item)) __builtin_trap();
    if (entry.item->location_ != eItemLocation::Storage || entry.item->holder_ != &storage) __builtin_trap();
  }
  for (size_t i = 0; i < storage.GetItems().Size(); ++i) {
    IItemImpl* item = storage.GetItems().At(i);
    if (item->location_ == eItemLocation::Storage) {
      if (!seen.count(item)) __builtin_trap();
      continue;
    }
    if (item->location_ != eItemLocation::StoredContainer) __builtin_trap();
    auto* holder = static_cast<IItemImpl*>(item->holder_);
    IItemContainer* bag = holder ? AsItemContainer(holder) : nullptr;
    if (!bag || !Listed(storage, holder) || bag->IndexOf(item) < 0) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Skipped entries are logged; thousands of lines a second would only slow the run.
  static const bool quiet = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    return true;
  }();
  static_cast<void>(quiet);
  if (size == 0) return 0;
  GameRandom::Instance().setSeed(7);
  CDungeonItemManager::GetInstance();
  {
    StorageItemManager storage(0);
    StorageItemManager other(1);
    BinaryReader reader(std::vector<uint8_t>(data + 1, data + size), data[0]);
    storage.Load(reader);
    CheckShape(storage);

    const std::vector<uint8_t> first = SaveStorage(storage);
    const size_t entries = storage.GetEntryCount();
    const size_t items = storage.GetItems().Size();
    BinaryReader back(first, data[0]);
    other.Load(back);
    if (other.GetEntryCount() != entries || other.GetItems().Size() != items) __builtin_trap();
    if (SaveStorage(other) != first) __builtin_trap();

    storage.SortAndStack();
    CheckShape(storage);
    if (storage.GetEntryCount() > 0) {
      IItemImpl* out = storage.TakeOut(storage.GetEntries()[0].item);
      if (out && CDungeonItemManager::FindInstance()->Owns(out) == Listed(storage, out)) __builtin_trap();
      CheckShape(storage);
    }
    if (storage.GetEntryCount() > 0) {
      const IItemImpl* item = storage.GetEntries()[0].item;
      storage.RemoveCount(item->category_, item->type_, data[0]);
      CheckShape(storage);
    }
    storage.MergeFrom(other);
    CheckShape(storage);
    if (other.GetEntryCount() != 0 || other.GetItems().Size() != 0) __builtin_trap();
    storage.Clear();
  }
  DestroyDungeonItemManager();
  return 0;
}
