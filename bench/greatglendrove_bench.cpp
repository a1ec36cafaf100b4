// The great angel.
// - BM_GreatGlendroveTurn: one turn of the angel among 49 other actors,
//   unseen: three attackers strike it from afar (two below it, answered by
//   the beam, one above, by the pillar), its counters are worked out and
//   played, and its earthquake strikes every foe of the room. Between turns
//   HP, augments and the angel's state are put back (timing paused). Goal:
//   0.1 ms.
// - BM_GreatGlendroveBodyFrame: one frame (1/60 s) of the angel's body kept
//   over it while the camera scrolls (support/screen_bodies_frame.h). Goal:
//   under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/greatglendrove.h"
#include "game/actor/damagerecords.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/script/drawenums.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/screen_bodies_frame.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kAngelSide = 60;
constexpr int kAngelOthers = 46;
constexpr int32_t kBenchHp = 1000000000;

// The method at the index used by the angel on the target, unseen, to its end.
void UseUnseen(CActor& angel, int index, CActor* target) {
  CAttackMethod* method = angel.GetBehaviour()->GetAttackMethod(index);
  CCommandController steps;
  method->Prepare(&angel, target, &steps);
  if (!method->CanExecute()) return;
  method->shown_ = false;
  method->Execute();
  charsteps::RunStepsNow(steps, "GreatGlendroveAngel");
}

void BM_GreatGlendroveTurn(benchmark::State& state) {
  orrin::bench::ActorFloor floor{std::vector<std::string>(kAngelSide, std::string(kAngelSide, '.'))};
  AddTestRoom(floor.map, 1, 1, kAngelSide - 2, kAngelSide - 2);
  floor.StartObjects();
  GameRandom::Instance().setSeed(23);
  CActor* player = floor.Add(eActorCategory::Player, 30, 40, kBenchHp);
  floor.map.SetViewer(player);
  CActor* angel = floor.Add(eActorCategory::Boss, 30, 10, kBenchHp, GreatGlendroveAngel::kActorType);
  std::vector<CActor*> attackers = {player, floor.Add(eActorCategory::Friend, 33, 14, kBenchHp),
                                    floor.Add(eActorCategory::Friend, 30, 5, kBenchHp)};
  std::vector<CActor*> everyone = attackers;
  for (int i = 0; i < kAngelOthers; ++i) {
    const eActorCategory category = i < 10 ? eActorCategory::Friend : eActorCategory::Enemy;
    everyone.push_back(floor.Add(category, 5 + (i % 10) * 5, 20 + (i / 10) * 7, kBenchHp));
  }
  if (floor.setup.Failed(state)) return;
  auto* behaviour = dynamic_cast<GreatGlendroveAngel*>(angel->GetBehaviour());
  if (behaviour == nullptr) {
    state.SkipWithError("the angel has no behaviour");
    return;
  }
  int64_t struck = 0;
  for (auto _ : state) {
    for (CActor* attacker : attackers) {
      DamageResult r = DamageResult::Initial(true, false, 0, 0.0f);
      r.attacker = attacker;
      r.target = angel;
      r.damage = 10;
      behaviour->OnDamaged(r);
    }
    for (CActor* attacker : attackers) {
      const bool beam = angel->GetBehaviour()->GetAttackMethod(GreatGlendroveAngel::kSparkIndex)->CanTarget(angel, attacker);
      UseUnseen(*angel, beam ? GreatGlendroveAngel::kSparkIndex : GreatGlendroveAngel::kCounterOnbashiraIndex, attacker);
    }
    behaviour->quakeCounter_ = 3;
    UseUnseen(*angel, GreatGlendroveAngel::kQuakeIndex, nullptr);
    state.PauseTiming();
    for (CActor* actor : everyone) {
      struck += actor->hp_ < actor->maxHp_ ? 1 : 0;
      actor->hp_ = actor->maxHp_;
    }
    if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().ClearReactions();
    behaviour->Setup();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["struck_per_turn"] = benchmark::Counter(static_cast<double>(struck), benchmark::Counter::kAvgIterations);
  state.counters["goal_us"] = 100;
  if (struck == 0) state.SkipWithError("nobody was struck");
}
BENCHMARK(BM_GreatGlendroveTurn)->Unit(benchmark::kMicrosecond);

void BM_GreatGlendroveBodyFrame(benchmark::State& state) {
  orrin::bench::RunScreenBodiesFrame(state, {{GreatGlendroveAngel::kActorType, 15, 15}},
                                     static_cast<unsigned>(eAnim::GreatGlendroveAngel_Idle));
}
BENCHMARK(BM_GreatGlendroveBodyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
