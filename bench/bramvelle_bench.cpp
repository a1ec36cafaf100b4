// The bosses drawn as screen sets.
// - BM_ScreenBodiesFrame: one frame (1/60 s) of two such bodies kept over
//   their bosses while the camera scrolls: the camera moves on by a few
//   pixels, each boss moves its body to its screen offset, the game's own
//   sets update, and the playing sets are registered and drawn through the
//   engine renderer on the null device. Both bodies are winged bosses for
//   now. Goal: under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include "game/actor/chars/bossbramvelle.h"
#include "game/script/drawenums.h"
#include "support/screen_bodies_frame.h"

namespace {

void BM_ScreenBodiesFrame(benchmark::State& state) {
  orrin::bench::RunScreenBodiesFrame(state, {{BossBramvelle::kActorType, 12, 15}, {BossBramvelle::kActorType, 22, 18}},
                                     static_cast<unsigned>(eAnim::BossBramvelleWait));
}
BENCHMARK(BM_ScreenBodiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
