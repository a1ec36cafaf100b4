// The item records of a save: 2,000 items (plain goods, a third of them with
// two orbs) written as an item list and read back. Goal: under 2 ms for both.
#include <benchmark/benchmark.h>

#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/orbdata.h"
#include "game/files/binaryio.h"

namespace {

constexpr int kRecordItems = 2000;

void fill(ItemList& list) {
  for (int i = 0; i < kRecordItems; ++i) {
    IItemImpl* item = list.Append(CreateInitializedItem(9, 13 + i % 40));
    item->flags_ = static_cast<uint16_t>(i % 3 == 0 ? ItemStateFlags::Blessed : 0);
    if (i % 3 == 1) {
      item->AppendOrb(CreateOrbData(i % 137));
      item->AppendOrb(CreateOrbData((i * 7) % 137));
    }
  }
}

void BM_ItemRecordsWriteThenRead(benchmark::State& state) {
  ItemList list;
  fill(list);
  for (auto _ : state) {
    BinaryWriter writer;
    list.Save(writer);
    ItemList loaded;
    BinaryReader reader(writer.Take(), 0);
    loaded.Load(reader);
    benchmark::DoNotOptimize(loaded.Size());
  }
  state.SetItemsProcessed(state.iterations() * kRecordItems);
}
BENCHMARK(BM_ItemRecordsWriteThenRead)->Unit(benchmark::kMillisecond);

}  // namespace
