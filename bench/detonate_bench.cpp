// One explosion of radius 1 over eight actors (the centre and seven of the
// square's cells), the user among them: every hit worked out and applied,
// the summary and per-actor lines written, the square's items and puddles
// looked for (goal: under 50 us CPU). The blast is measured in its unseen
// form, the one that does all the work at once; the actors' HP is restored
// between blasts.
#include <benchmark/benchmark.h>


#include "game/action/detonateaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kBlastActors = 8;

class DetonateFloor {
 public:
  DetonateFloor() {
    BuildFloor(map, {"......", "......", "......", "......", "......"});
    // A dark floor without a viewer: the blast is unseen.
    map.SetDark(true);
    const int cells[kBlastActors][2] = {{2, 2}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}};
    for (int i = 0; i < kBlastActors; ++i) {
      CActor& actor = actors[i];
      actor.category_ = eActorCategory::Enemy;
      actor.level_ = 10;
      actor.floorMap_ = &map;
      map.PutGameObj(cells[i][0], cells[i][1], &actor);
    }
    Restore();
  }
  ~DetonateFloor() {
    for (CActor& actor : actors) actor.floorMap_ = nullptr;
  }
  void Restore() {
    for (CActor& actor : actors) actor.hp_ = actor.maxHp_ = 500;
  }

  CDungeonMap map;
  CActor actors[kBlastActors];
};

void BM_DetonateOverEightActors(benchmark::State& state) {
  DetonateFloor floor;
  CCell* centre = floor.map.GetCell(2, 2);
  if (centre == nullptr) {
    state.SkipWithError("the floor has no centre cell");
    return;
  }
  int standing = 0;
  for (auto _ : state) {
    floor.Restore();
    CDetonateAction blast(&floor.actors[0], centre, 1, 468, nullptr, nullptr, 70);
    blast.SetMap(&floor.map);
    benchmark::DoNotOptimize(blast.Start());
    standing = 0;
    for (const CActor& actor : floor.actors) standing += actor.IsAlive() ? 1 : 0;
  }
  if (standing != 0) state.SkipWithError("the blast left actors standing");
  MessageLog::getInstance().Clear();
}
BENCHMARK(BM_DetonateOverEightActors);

}  // namespace
