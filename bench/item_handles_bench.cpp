// The item handle look-up behind every item argument of the script libraries:
// FindLiveItem over a registry of a full run's items plus six full storages
// (about 16,000 items), for live and ended items' handles; and the whole call
// Item.get_category from a Lua loop, 10,000 calls per iteration, as a floor
// script would make them. Goal: the look-up well under 50 ns.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/item.h"
#include "game/item/itemhandles.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"

namespace {

constexpr int kBenchLiveItems = 16000;

class LiveItemPopulation {
 public:
  LiveItemPopulation() {
    for (int i = 0; i < kBenchLiveItems; ++i) items_.push_back(std::make_unique<IItemImpl>());
    // Probe handles in a scattered order, as scripts hold them.
    std::mt19937 random(5);
    for (int i = 0; i < 4096; ++i) probes_.push_back(items_[random() % items_.size()]->GetItemHandle());
  }
  const std::vector<ItemHandle>& Probes() const { return probes_; }
  IItemImpl* Any() const { return items_.front().get(); }

 private:
  std::vector<std::unique_ptr<IItemImpl>> items_;
  std::vector<ItemHandle> probes_;
};

void BM_LiveItemCheckOfALiveItem(benchmark::State& state) {
  LiveItemPopulation population;
  const std::vector<ItemHandle>& probes = population.Probes();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindLiveItem(probes[i]));
    i = (i + 1) & (probes.size() - 1);
  }
}
BENCHMARK(BM_LiveItemCheckOfALiveItem);

void BM_LiveItemCheckOfAnEndedItem(benchmark::State& state) {
  LiveItemPopulation population;
  std::vector<ItemHandle> ended;
  for (int i = 0; i < 4096; ++i) ended.push_back(std::make_unique<IItemImpl>()->GetItemHandle());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindLiveItem(ended[i]));
    i = (i + 1) & (ended.size() - 1);
  }
}
BENCHMARK(BM_LiveItemCheckOfAnEndedItem);

// 10,000 calls of Item.get_category on a live item from Lua.
void BM_ItemGetCategoryFromLua(benchmark::State& state) {
  LiveItemPopulation population;
  ScriptManager scripts;
  scripts.AddCommand(new ItemCommand());
  scripts.Initialize();
  lua_State* L = scripts.GetState();
  const std::string code =
      "function categories(item) local s = 0 for i = 1, 10000 do s = s + Item.get_category(item) end return s end";
  scripts.RunChunk(code.data(), code.size(), "=bench");
  for (auto _ : state) {
    lua_getglobal(L, "categories");
    ScriptPushItemRef(L, population.Any());
    lua_call(L, 1, 1);
    benchmark::DoNotOptimize(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ItemGetCategoryFromLua);

}  // namespace
