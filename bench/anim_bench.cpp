// The animation container's frame: the update of 64 playing effect sets of
// 8 images each (every image with looping tracks on position, scale and
// alpha, a cell animation and a sound cue per set), then the registration of
// their draw commands in the render queue, against the 4 ms frame budget.
// The sets are defined by Lua effect files in an "animation.spk" written to
// a temporary run folder, as start-up loads them.
#include <benchmark/benchmark.h>

#include "game/anim/animcontainer.h"
#include "game/render/renderqueue.h"
#include "game/resource/texturecontainer.h"
#include "support/anim_folder.h"

namespace {

constexpr int kSets = 64;
constexpr int kImagesPerSet = 8;

const char kEffect[] = R"(
function setup_effect()
  for i = 0, 7 do
    local img = AnimSys.regist_image(4, 223, 0, 0, 50, 3, 1)
    AnimSys.image_position(img, 100 + i * 40, 200)
    AnimSys.image_priority(img, i % 3)
    AnimSys.image_animloop(img, 0, 1, 30, 0, 1.5)
    AnimSys.image_animloop(img, 3, 4, 0.5, 0.1 * i, 0.8)
    AnimSys.image_animloop(img, 8, 6, -0.5, 0, 0.4)
    AnimSys.image_animplay(img, 0, true, 0)
    AnimSys.image_cellanim(img, 10, 3, 0, 4, 0.05)
    AnimSys.image_cellanimplay(img, 0, true, 0)
  end
  AnimSys.se_play(1, 0.5)
end
)";

void BM_AnimContainerFrame(benchmark::State& state) {
  orrin::bench::AnimFolder folder(kEffect, kSets);
  if (folder.setup.Failed(state)) return;
  CTextureContainer textures;
  CAnimContainer anims(&textures);
  anims.SetSoundPlayer([](uint8_t, uint16_t) {});
  if (!anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup) ||
      !anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup) ||
      anims.GetSetCount() != kSets || anims.GetSet(0)->GetImageCount() != kImagesPerSet) {
    state.SkipWithError("the animation sets did not load");
    return;
  }
  for (unsigned i = 0; i < kSets; ++i) anims.Play(i, static_cast<float>(i), 0.0f);
  Orrin::Graphics::QzRenderQueue queue;
  for (auto _ : state) {
    anims.Update(1.0f / 60.0f);
    queue.Clear();
    anims.Draw(queue, nullptr);
    benchmark::DoNotOptimize(queue.GetCount());
  }
  if (anims.GetPlayingList().size() != kSets) state.SkipWithError("a set stopped");
  state.counters["sets"] = kSets;
  state.counters["images"] = kSets * kImagesPerSet;
  state.counters["budget_ms"] = 4.0;
}
BENCHMARK(BM_AnimContainerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
