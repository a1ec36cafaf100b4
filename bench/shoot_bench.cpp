// A shot's target search with BroadRange on a 127 x 127 floor of fifty
// actors: the three lines (north-east, east, south-east) walked to the range
// with Lengthen, through actors (the pierce flag), listing every actor met.
// Goal: under 20 us CPU a search.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/attack/shootattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "support/actor_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kShotFloorSide = 127;
constexpr int kShotCrowd = 50;

struct ShotFloor {
  orrin::bench::ActorFloor floor{std::vector<std::string>(kShotFloorSide, std::string(kShotFloorSide, '.'))};
  orrin::test::LoadedItemDatabase database;
  std::unique_ptr<IItemImpl> weapon = std::make_unique<IItemImpl>();
  CActor* shooter = nullptr;
  int onLines = 0;

  ShotFloor() {
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    if (!floor.setup.Require(database.load(chunks), "the item database did not load")) return;
    floor.StartObjects();
    shooter = floor.Add(eActorCategory::Player, 60, 60, 1000);
    shooter->facing_ = 2;
    floor.map.SetViewer(shooter);
    if (!floor.setup.Require(weapon->Init(static_cast<int>(eItemCategory::Weapon), 0), "the weapon did not start")) {
      return;
    }
    for (const eOrbType type : {eOrbType::BroadRange, eOrbType::Lengthen}) {
      weapon->AppendOrb(CreateOrbData(static_cast<int32_t>(type)));
    }
    shooter->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = weapon.get();
    // Twelve on the three lines (every third cell), the rest scattered around.
    for (int i = 1; i < kShotCrowd; ++i) {
      int x = 0;
      int y = 0;
      if (i <= 12) {
        const int line = i % 3;         // 0 north-east, 1 east, 2 south-east
        const int step = 1 + (i / 3) * 2;  // cells 1, 3, 5, 7, 9
        x = 60 + step;
        y = 60 + (line - 1) * step;
        ++onLines;
      } else {
        x = (i * 37) % kShotFloorSide;
        y = (i * 53) % kShotFloorSide;
        if (y >= 50 && y <= 70) y += 25;
      }
      floor.Add(eActorCategory::Enemy, x, y, 1000);
    }
  }
  ~ShotFloor() {
    if (shooter != nullptr) shooter->equipment_ = {};
  }
};

void BM_ShotBroadRangeSearchOverThreeLines(benchmark::State& state) {
  ShotFloor setting;
  if (setting.floor.setup.Failed(state)) return;
  CShootAttack method;
  method.flags_ = MethodFlags::PierceActors;
  method.Prepare(setting.shooter, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(method.SelectTargets(setting.shooter, nullptr));
  const int found = static_cast<int>(method.targets_.size());
  if (found != setting.onLines) state.SkipWithError("the search missed actors on its lines");
  state.counters["targets"] = found;
}
BENCHMARK(BM_ShotBroadRangeSearchOverThreeLines);

}  // namespace
