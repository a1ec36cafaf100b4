// Saving a slot: building its image on the main thread (both records
// serialised and compressed) for a game with full storages, also with full
// ranking tables, the play record's write and read with those tables alone,
// and the save thread's write of the three files, with the time spent in
// fsync reported apart (counters "fsync_ms" and "write_ms" per save).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/storageitemmanager.h"
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/save/savemanager.h"
#include "game/state/gamedata.h"
#include "game/files/binaryio.h"
#include "game/state/playrecord.h"
#include "unit/support/ranking_tables.h"
#include "vx/system/logging.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Fills a storage with `entries` distinct entries of goods, each a stack of
// `count`; entries differ in type and in an undisguised mimic parameter.
void fillSaveBenchStorage(StorageItemManager& storage, size_t entries, uint32_t count) {
  constexpr int kOtherGoods = static_cast<int>(eItemCategory::Other);
  for (size_t n = storage.GetEntryCount(); n < entries; ++n) {
    std::unique_ptr<IItemImpl> model = CreateInitializedItem(kOtherGoods, 13 + static_cast<int>(n % 40));
    if (!model) return;
    model->mimicParam_ = static_cast<int16_t>(n);
    StorageEntry* entry = storage.StoreCopy(model.get());
    if (entry) entry->count = count;
  }
}

struct FullGame {
  PlayRecord play;
  GameData data{play, [] { return 7u; }};
  GameSetting setting;
  GameKeyConfigSetting keys;
  fs::path folder;
  // Put back when the game goes: the user-data folder and the log threshold.
  std::optional<std::string> previousData;
  int previousThreshold = vx::Logging::getThreshold();

  FullGame() {
    if (const char* data = std::getenv("XDG_DATA_HOME")) previousData = data;
    const std::string stamp = std::to_string(Clock::now().time_since_epoch().count());
    folder = fs::temp_directory_path() / ("orrin-save-bench-" + stamp);
    fs::create_directories(folder);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    vx::Logging::setThreshold(vx::LogError);
    data.Reset();
    for (int c = 1; c <= 40; ++c) play.FindOrAddCharacterPlayRecord(c).playTime = 1000 * c;
    CreateStorageItemManagers();
    for (int s = 0; s < GameData::kStorageCount; ++s) fillSaveBenchStorage(*StorageItemManager::GetAt(s), 999, 999);
    // Every material type, each stock full.
    for (uint32_t type = 0; type < MaterialStock::kTypeCount; ++type) {
      for (MaterialStock& stock : data.materialStocks) stock.Add(type, MaterialStock::kStoryMaxCount);
      data.carriedMaterials.Add(type, MaterialStock::kDefaultMaxCount);
    }
  }
  ~FullGame() {
    DestroyStorageItemManagers();
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (previousData) {
      ::setenv("XDG_DATA_HOME", previousData->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    vx::Logging::setThreshold(previousThreshold);
  }
  FullGame(const FullGame&) = delete;
  FullGame& operator=(const FullGame&) = delete;
  std::unique_ptr<CSaveManager> manager() {
    return std::make_unique<CSaveManager>(CSaveManager::GameState{play, data, setting, keys}, CSaveManager::Services{});
  }
};

void BM_BuildSlotImage(benchmark::State& state) {
  FullGame game;
  auto m = game.manager();
  for (auto _ : state) {
    if (!m->SerializeSlot(CSaveManager::Slot1, false, false)) state.SkipWithError("the image was not built");
  }
  state.counters["image_bytes"] = static_cast<double>(m->GetWriteImage(CSaveManager::Slot1).Size());
}
BENCHMARK(BM_BuildSlotImage)->Unit(benchmark::kMillisecond);

// Ten results for every sample dungeon (d000 to d008), each with the player
// and two partners wearing all three slots: nine item records a result.
constexpr size_t kSaveBenchPartners = 2;
const std::vector<uint16_t> kSaveBenchDungeons{0, 1, 2, 3, 4, 5, 6, 7, 8};

void fillSaveBenchRankings(PlayRecord& play) {
  orrin::test::FillRankingTable(play.Ranking(), kSaveBenchDungeons, RankingGroup::kMaxResults, kSaveBenchPartners);
}

void BM_BuildSlotImageWithRankings(benchmark::State& state) {
  FullGame game;
  fillSaveBenchRankings(game.play);
  auto m = game.manager();
  for (auto _ : state) {
    if (!m->SerializeSlot(CSaveManager::Slot1, false, false)) state.SkipWithError("the image was not built");
  }
  state.counters["image_bytes"] = static_cast<double>(m->GetWriteImage(CSaveManager::Slot1).Size());
}
BENCHMARK(BM_BuildSlotImageWithRankings)->Unit(benchmark::kMillisecond);

void BM_PlayRecordWriteWithRankings(benchmark::State& state) {
  PlayRecord play;
  fillSaveBenchRankings(play);
  size_t bytes = 0;
  for (auto _ : state) {
    BinaryWriter writer;
    play.Write(writer);
    bytes = writer.Size();
    benchmark::DoNotOptimize(writer.Data().data());
  }
  state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlayRecordWriteWithRankings)->Unit(benchmark::kMicrosecond);

void BM_PlayRecordReadWithRankings(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  {
    PlayRecord play;
    fillSaveBenchRankings(play);
    BinaryWriter writer;
    play.Write(writer);
    bytes = writer.Take();
  }
  PlayRecord copy;
  for (auto _ : state) {
    BinaryReader reader(bytes, 5);
    copy.Read(reader);
    benchmark::DoNotOptimize(copy.Ranking().Groups().data());
  }
  if (copy.Ranking().CountResults(8) != RankingGroup::kMaxResults) state.SkipWithError("the table did not read back");
  state.counters["record_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlayRecordReadWithRankings)->Unit(benchmark::kMicrosecond);

void BM_WriteSlotFiles(benchmark::State& state) {
  FullGame game;
  auto m = game.manager();
  if (!m->SerializeSlot(CSaveManager::Slot1, false, false)) state.SkipWithError("the image was not built");
  double syncSeconds = 0.0;
  Clock::time_point stepStart{};
  CSaveManager::SetWriteFaultHook([&](int32_t, CSaveManager::WriteStep step) {
    const Clock::time_point now = Clock::now();
    // The new file's sync runs from SyncNew to the next step; the folder's from SyncFolder to the end.
    if (step == CSaveManager::WriteStep::SyncNew || step == CSaveManager::WriteStep::SyncFolder) {
      stepStart = now;
    } else if (stepStart != Clock::time_point{}) {
      syncSeconds += std::chrono::duration<double>(now - stepStart).count();
      stepStart = {};
    }
    return 0;
  });
  double totalSeconds = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    m->ExecuteRequest({CSaveManager::WriteSlot, CSaveManager::Slot1, 0, CSaveManager::NoSlot});
    const Clock::time_point end = Clock::now();
    // The last file's folder sync ends with the request.
    if (stepStart != Clock::time_point{}) {
      syncSeconds += std::chrono::duration<double>(end - stepStart).count();
      stepStart = {};
    }
    totalSeconds += std::chrono::duration<double>(end - start).count();
    if (m->LastSaveFailed()) state.SkipWithError("the write failed");
  }
  CSaveManager::SetWriteFaultHook({});
  const double saves = static_cast<double>(state.iterations());
  state.counters["fsync_ms"] = syncSeconds * 1000.0 / saves;
  state.counters["write_ms"] = (totalSeconds - syncSeconds) * 1000.0 / saves;
}
BENCHMARK(BM_WriteSlotFiles)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
