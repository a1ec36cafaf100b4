// The boss Faldune's lunalight cannon across a 127 x 127 floor with 50
// actors: 40 on its five lanes to the east, 10 off them. One shot collects
// the lanes' actors and works out and applies each one's fixed damage.
// Unseen (a dark floor without a viewer), so no presentation is built; the
// actors' HP is high enough that none dies. Goal: under 100 us CPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/actor/chars/faldune.h"
#include "game/actor/chars/faldunecannon.h"
#include "game/dungeon/messagelog.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"

namespace {

constexpr int kCannonFloorSize = 127;
constexpr int kCannonRow = 63;
constexpr int kCannonOnLanes = 40;
constexpr int kCannonOffLanes = 10;
constexpr int32_t kCannonTargetHp = 2000000000;

void BM_FalduneCannonFiveLanes(benchmark::State& state) {
  const std::vector<std::string> rows(kCannonFloorSize, std::string(kCannonFloorSize, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(11);
  CActor* boss = floor.Add(eActorCategory::Boss, 1, kCannonRow, 1000, Faldune::kActorType);
  boss->facing_ = 2;  // East
  for (int i = 0; i < kCannonOnLanes; ++i) {
    floor.Add(eActorCategory::Player, 4 + 3 * (i / 5), kCannonRow - 2 + i % 5, kCannonTargetHp);
  }
  for (int i = 0; i < kCannonOffLanes; ++i) floor.Add(eActorCategory::Player, 4 + 11 * i, 10, kCannonTargetHp);
  auto* cannon = dynamic_cast<LunalightCannon*>(boss->GetBehaviour()->GetAttackMethod(Faldune::kCannonIndex));
  if (cannon == nullptr) {
    state.SkipWithError("the boss has no cannon");
    return;
  }
  size_t targets = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    cannon->Prepare(boss, nullptr, nullptr);
    cannon->shown_ = false;
    cannon->CanExecute();
    targets = cannon->targets_.size();
    cannon->Execute();
    state.PauseTiming();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  if (targets != static_cast<size_t>(kCannonOnLanes)) state.SkipWithError("the lanes did not hold every target");
  state.counters["targets"] = static_cast<double>(targets);
}
BENCHMARK(BM_FalduneCannonFiveLanes);

}  // namespace
