// The item database's start-up load on the sample content: the thirteen
// chunks of "item_desc.spk" run and read (goal: under 100 ms of the 1.5 s
// start-up).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/app/gamemanager.h"
#include "game/files/filesystem.h"
#include "game/item/itemdatabase.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"

namespace {

void BM_LoadItemDatabase(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(ORRIN_RUN_DIR);
  FileSystem& files = FileSystem::Instance();
  files.finalize();
  addStandardMounts(files, 1, false);
  if (!files.createMountFileList()) {
    state.SkipWithError("the run folder's archives did not mount");
    std::filesystem::current_path(previous);
    return;
  }
  for (auto _ : state) {
    // A fresh start-up data state each time, as the game makes one.
    state.PauseTiming();
    ScriptManager scripts;
    if (!scripts.Initialize()) {
      state.SkipWithError("the script state did not start");
      break;
    }
    scripts.OpenLibraries(ScriptManager::LibTable);
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts.GetState());
    state.ResumeTiming();
    FileId id;
    if (!LoadItemDatabase(id, scripts, 1)) {
      state.SkipWithError("the item database did not load");
      break;
    }
    state.PauseTiming();
    FreeItemDatabase();
    state.ResumeTiming();
  }
  files.finalize();
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_LoadItemDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
