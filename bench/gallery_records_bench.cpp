// The gallery's records screen on the null device with the bench fonts and
// no pictures: ten dungeons, each with ten ranked runs, over four
// characters' play records; one frame of update and draw:
// - BM_GalleryRecordsFrame: the open screen, nothing moving (the totals are
//   summed again, as every frame);
// - BM_GalleryRecordsMoveFrame: the dungeon cursor steps on each frame, so
//   the twelve rows and the ranking panel's five rows are bound again.
// Goal: under 0.5 ms each. The "allocations" counter reports allocations per
// frame when the build can count them (-1 when it cannot).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/playrecord.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gallery/rankingmenu.h"
#include "support/craft_bench.h"
#include "unit/support/allocation_count.h"
#include "unit/support/ranking_tables.h"

namespace {

using Orrin::UI::VCRankingMenu;
using Orrin::UI::VendalmoorChroniclesRoot;

constexpr int kRecordsBenchDungeons = 10;

struct GalleryBenchRecords : craft_bench::Engine {
  GalleryBenchRecords() {
    if (!ok) return;
    ok = false;
    if (!scripts.Initialize()) return;
    scripts.OpenLibraries(ScriptManager::LibTable);
    std::string chunk = "RouteDescTable = {\n";
    for (int i = 0; i < kRecordsBenchDungeons; ++i) {
      chunk += "{ name = \"Dungeon " + std::to_string(i) + "\", order = " + std::to_string(kRecordsBenchDungeons - i) +
               ", difficulty = " + std::to_string(i % 6) + ", floor_count = {4, 4}, caution_turn_count = {0, 0, 0} },\n";
    }
    chunk += "}\n";
    if (!routes.LoadChunk(&scripts, chunk.data(), chunk.size(), "routes")) return;
    std::vector<uint16_t> dungeons;
    for (int i = 0; i < kRecordsBenchDungeons; ++i) dungeons.push_back(static_cast<uint16_t>(i));
    orrin::test::FillRankingTable(play.Ranking(), dungeons, 10, 1);
    for (int32_t actor = 1; actor <= 4; ++actor) {
      CharacterPlayRecord& r = play.FindOrAddCharacterPlayRecord(actor);
      r.playTime = 3600 * actor + 59;
      r.turns = 1000 * actor;
      r.clears = actor;
    }
    GameServices::getInstance().playRecord = &play;
    screen = new VCRankingMenu([this] { return &routes; });
    root = new VendalmoorChroniclesRoot({screen, nullptr, nullptr});
    tree.SetRoot(root);
    root->Show();
    // Straight to the open screen, as the top menu hands over once its panel has left.
    root->GetTopMenu()->Hide();
    screen->Show();
    screen->Open();
    for (int i = 0; i < 60; ++i) step();
    ok = screen->IsOpen() && screen->GetDungeonList()->Entries().size() == kRecordsBenchDungeons &&
         screen->GetRankingList()->Records().size() == 5;
  }
  ~GalleryBenchRecords() {
    tree.Destroy();
    GameServices::getInstance().playRecord = nullptr;
  }

  ScriptManager scripts;
  RouteDescSet routes;
  PlayRecord play;
  VCRankingMenu* screen = nullptr;
  VendalmoorChroniclesRoot* root = nullptr;
};

void BM_GalleryRecordsFrame(benchmark::State& state) {
  GalleryBenchRecords f;
  if (!f.ok) {
    state.SkipWithError("the null renderer, the bench fonts or the route table did not start, or the screen did not open");
    return;
  }
  long allocations = 0;
  for (auto _ : state) {
    orrin::test::AllocationCount count;
    f.step();
    allocations += count.allocations();
  }
  state.counters["drawn"] = static_cast<double>(f.tree.GetDrawList().size());
  craft_bench::ReportAllocations(state, allocations, false);
}
BENCHMARK(BM_GalleryRecordsFrame)->Unit(benchmark::kMicrosecond);

void BM_GalleryRecordsMoveFrame(benchmark::State& state) {
  GalleryBenchRecords f;
  if (!f.ok) {
    state.SkipWithError("the null renderer, the bench fonts or the route table did not start, or the screen did not open");
    return;
  }
  Orrin::UI::VCDungeonNameList& list = *f.screen->GetDungeonList();
  long allocations = 0;
  for (auto _ : state) {
    orrin::test::AllocationCount count;
    list.CursorDown();
    list.Refresh();
    f.step();
    allocations += count.allocations();
  }
  state.counters["drawn"] = static_cast<double>(f.tree.GetDrawList().size());
  craft_bench::ReportAllocations(state, allocations, false);
}
BENCHMARK(BM_GalleryRecordsMoveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
