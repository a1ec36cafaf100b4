// Faldune.
// - BM_FalduneChargingFrame: one frame (1/60 s) of a partner Faldune holding
//   her charge, floating, in her pulsing aura: her update (the pulse, the
//   aura's own update, the charging pose) and draw (the aura included)
//   through the engine renderer on the null device, her sheet's frame list
//   read from the run folder. Goal: under 20 us CPU a frame.
#include <benchmark/benchmark.h>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/chars/faldune.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/effect.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "support/quiet_log.h"

namespace {

constexpr float kFalduneFrame = 1.0f / 60.0f;

void BM_FalduneChargingFrame(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("no engine or sample archives");
    return;
  }
  orrin::bench::ActorFloor floor{{".....", ".....", "....."}};
  floor.StartObjects();
  CActor* partner = floor.Add(eActorCategory::Friend, 2, 1, 100, Faldune::kActorType);
  // A sample sheet: the bench loads no status data, which names hers.
  partner->SetTexture(1);
  partner->conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
  auto* faldune = dynamic_cast<Faldune*>(partner->GetBehaviour());
  if (faldune == nullptr || partner->GetFrameTable().empty()) {
    state.SkipWithError("no behaviour or no sheet for the partner");
    return;
  }
  faldune->StartCharge();
  partner->pixelPos_ = {640.0f, 360.0f};
  const FloatPoint camera{0.0f, 0.0f};
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    partner->Update(kFalduneFrame);
    engine.frame([&] { partner->Draw(engine.renderer->getSpriteDraw(), camera); });
  }
  if (faldune->Aura() == nullptr || faldune->Aura()->IsStopAnim() || partner->curAnim_ != Faldune::kChargingAnim) {
    state.SkipWithError("the charge or its aura did not hold");
  }
}
BENCHMARK(BM_FalduneChargingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
