// The six storages: loading them full (2560 entries each, every entry a
// stack of goods) from their save blocks, and merging one full storage into
// another. Goal: all six loaded in under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "support/quiet_log.h"

namespace {

constexpr int kBenchStorages = StorageItemManager::kStorageCount;
constexpr uint32_t kBenchSaveVersion = 5;

// Distinct entries: goods of 40 types, told apart by an undisguised mimic
// parameter starting at `first`; each entry a stack of 999.
void FillBenchStorage(StorageItemManager& storage, int first) {
  constexpr int kGoodsCategory = static_cast<int>(eItemCategory::Other);
  for (size_t n = 0; n < StorageItemManager::kMaxEntries; ++n) {
    std::unique_ptr<IItemImpl> model = CreateInitializedItem(kGoodsCategory, 13 + static_cast<int>(n % 40));
    if (!model) return;
    model->mimicParam_ = static_cast<int16_t>(first + static_cast<int>(n));
    if (StorageEntry* entry = storage.StoreCopy(model.get())) entry->count = StorageItemManager::kMaxStack;
  }
}

std::vector<uint8_t> FullBlock(int first) {
  StorageItemManager storage;
  FillBenchStorage(storage, first);
  BinaryWriter writer;
  storage.Save(writer);
  return writer.Take();
}

void BM_StorageLoadSixFull(benchmark::State& state) {
  // The skipped-entry warnings (none are expected) stay out of the timing.
  QuietLog quiet;
  std::vector<std::vector<uint8_t>> blocks;
  for (int s = 0; s < kBenchStorages; ++s) blocks.push_back(FullBlock(s * 100));
  std::vector<std::unique_ptr<StorageItemManager>> storages;
  for (int s = 0; s < kBenchStorages; ++s) storages.push_back(std::make_unique<StorageItemManager>(s));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<BinaryReader> readers;
    for (const auto& block : blocks) readers.emplace_back(block, kBenchSaveVersion);
    state.ResumeTiming();
    for (int s = 0; s < kBenchStorages; ++s) {
      if (!storages[static_cast<size_t>(s)]->Load(readers[static_cast<size_t>(s)])) state.SkipWithError("a block failed");
    }
  }
  if (storages[0]->GetEntryCount() != StorageItemManager::kMaxEntries) state.SkipWithError("entries were lost");
  state.counters["entries"] = static_cast<double>(storages[0]->GetEntryCount());
}
BENCHMARK(BM_StorageLoadSixFull)->Unit(benchmark::kMillisecond);

// Half of the other storage's entries match (and cap at 999), the other half
// finds the storage full and is lost.
void BM_StorageMergeTwoFull(benchmark::State& state) {
  QuietLog quiet;
  const std::vector<uint8_t> ours = FullBlock(0);
  const std::vector<uint8_t> theirs = FullBlock(static_cast<int>(StorageItemManager::kMaxEntries / 2));
  StorageItemManager storage(0);
  StorageItemManager other(1);
  for (auto _ : state) {
    state.PauseTiming();
    BinaryReader a(ours, kBenchSaveVersion);
    BinaryReader b(theirs, kBenchSaveVersion);
    storage.Load(a);
    other.Load(b);
    state.ResumeTiming();
    storage.MergeFrom(other);
  }
  state.counters["entries"] = static_cast<double>(storage.GetEntryCount());
}
BENCHMARK(BM_StorageMergeTwoFull)->Unit(benchmark::kMillisecond);

}  // namespace
