// The item database's start-up load on the sample content: the thirteen
// chunks of "item_desc.spk" run and read (goal: under 100 ms of the 1.5 s
// start-up).
#include <benchmark/benchmark.h>

#include <cstdlib>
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
  if (!files.createMountFileList()) std::abort();
  for (auto _ : state) {
    // A fresh start-up data state each time, as the game makes one.
    state.PauseTiming();
    ScriptManager scripts;
    if (!scripts.Initialize()) std::abort();
    scripts.OpenLibraries(ScriptManager::LibTable);
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts.GetState());
    state.ResumeTiming();
    FileId id;
    if (!LoadItemDatabase(id, scripts, 1)) std::abort();
    state.PauseTiming();
    FreeItemDatabase();
    state.ResumeTiming();
  }
  files.finalize();
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_LoadItemDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
