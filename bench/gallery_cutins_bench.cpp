// The gallery's cut-in grid on the null device with the bench fonts and no
// pictures, every one of the 93 cut-ins seen, one frame of update and draw:
// - BM_GalleryCutInGridFrame: the open grid, nothing moving;
// - BM_GalleryCutInGridMoveFrame: the cursor steps on each frame and the
//   twelve cells are bound again (names and thumbnails), as a held key does.
// Goal: under 0.5 ms each. The "allocations" counter reports allocations per
// frame when the build can count them (-1 when it cannot).
#include <benchmark/benchmark.h>

#include "game/services/gameservices.h"
#include "game/state/playrecord.h"
#include "game/ui/gallery/cutinmenu.h"
#include "game/ui/gallery/cutintables.h"
#include "game/ui/gallery/galleryroot.h"
#include "support/craft_bench.h"
#include "unit/support/allocation_count.h"

namespace {

using Orrin::UI::VCCutInsMenu;
using Orrin::UI::VendalmoorChroniclesRoot;

struct GalleryBenchGrid : craft_bench::Engine {
  GalleryBenchGrid() {
    if (!ok) return;
    for (int32_t id : Orrin::UI::cutins::kDisplayOrder) play.SetProgressBit(id);
    GameServices::getInstance().playRecord = &play;
    screen = new VCCutInsMenu();
    root = new VendalmoorChroniclesRoot({nullptr, nullptr, screen});
    tree.SetRoot(root);
    root->Show();
    // Straight to the open grid, as the top menu hands over once its panel has left.
    root->GetTopMenu()->Hide();
    screen->Show();
    screen->Open();
    for (int i = 0; i < 60; ++i) step();
    ok = screen->GetState() == VCCutInsMenu::Shown && screen->GetList()->Entries().size() == 93 &&
         screen->GetList()->Entries()[0].unlocked;
  }
  ~GalleryBenchGrid() { tree.Destroy(); }

  PlayRecord play;
  VCCutInsMenu* screen = nullptr;
  VendalmoorChroniclesRoot* root = nullptr;
};

void BM_GalleryCutInGridFrame(benchmark::State& state) {
  GalleryBenchGrid f;
  if (!f.ok) {
    state.SkipWithError("the null renderer or the bench fonts did not start, or the grid did not open");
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
BENCHMARK(BM_GalleryCutInGridFrame)->Unit(benchmark::kMicrosecond);

void BM_GalleryCutInGridMoveFrame(benchmark::State& state) {
  GalleryBenchGrid f;
  if (!f.ok) {
    state.SkipWithError("the null renderer or the bench fonts did not start, or the grid did not open");
    return;
  }
  Orrin::UI::VCCutInList& list = *f.screen->GetList();
  long allocations = 0;
  for (auto _ : state) {
    orrin::test::AllocationCount count;
    list.Step(1, true);
    list.Refresh();
    f.step();
    allocations += count.allocations();
  }
  state.counters["drawn"] = static_cast<double>(f.tree.GetDrawList().size());
  craft_bench::ReportAllocations(state, allocations, false);
}
BENCHMARK(BM_GalleryCutInGridMoveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
