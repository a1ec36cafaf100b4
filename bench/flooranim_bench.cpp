// One floor frame of 32 floor animation objects while the camera scrolls one
// cell a second: the camera moves, the list follows it (each entry's set is
// placed at its map position under the view), the animation container
// updates the sets and their draw commands are registered and played through
// the engine renderer on the null device, with null textures for the pictures
// (goal: under 0.1 ms CPU a frame). Each set is a pulsing glow of two images,
// the kind a floor script pins to a cell.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/graphics/ispritedraw.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/camera.h"
#include "game/render/renderqueue.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "support/anim_folder.h"
#include "support/null_engine.h"
#include "unit/support/fake_texture_source.h"

namespace {

constexpr int kFloorAnimObjects = 32;
constexpr float kFloorAnimFrame = 1.0f / 60.0f;
constexpr float kScrollPerSecond = 100.0f;

const char kFloorAnimEffect[] = R"(
function setup_effect()
  AnimSys.set_priority(2)
  for i = 0, 1 do
    local img = AnimSys.regist_image(4, 223, 0, 0, 50, 3, 1)
    AnimSys.image_center(img, 0, 0)
    AnimSys.image_position(img, 610 + i * 10, 330 + i * 10)
    AnimSys.image_scale(img, 1.2 - i * 0.4, 20 - i * 6)
    AnimSys.image_color(img, 255, 200, 90, 180)
    AnimSys.image_animloop(img, 8, 6, -0.5, 0, 1.5)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
)";

struct FloorAnimBench : NullEngine {
  FloorAnimBench() : NullEngine(8 << 20), folder(kFloorAnimEffect, kFloorAnimObjects) {
    source.fileCounts[4] = 256;
    container.setSource(&source);
    container.setLowSpec(true);
    ok = ready && container.initialize() && addTextureGroups(container) &&
         anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup) &&
         anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup) &&
         anims.GetSetCount() == kFloorAnimObjects && camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    anims.SetSoundPlayer([](uint8_t, uint16_t) {});
    // Four rows of eight cells' centres around the view.
    for (int i = 0; ok && i < kFloorAnimObjects; ++i) {
      ok = objects.Add(i, static_cast<float>(1050 + (i % 8) * 200), static_cast<float>(1050 + (i / 8) * 200));
    }
  }
  ~FloorAnimBench() {
    objects.Clear();
    anims.Finalize();
    container.finalize();
  }

  // One frame: scroll, follow, update and draw.
  void Frame() {
    x += kScrollPerSecond * kFloorAnimFrame;
    if (x > 2600.0f) x = 1000.0f;
    camera.SetPosition(x, 1500.0f);
    camera.Update(kFloorAnimFrame);
    objects.Update(&camera);
    anims.Update(kFloorAnimFrame);
    frame([this] {
      queue.Clear();
      anims.Draw(queue, renderer->getSpriteDraw());
      queue.Sort();
      queue.Draw();
    });
  }

  orrin::bench::AnimFolder folder;
  orrin::test::FakeTextureSource source;
  CTextureContainer container;
  CAnimContainer anims{&container};
  AnimationObjectList objects{&anims};
  CDungeonCamera camera;
  Orrin::Graphics::QzRenderQueue queue;
  float x = 1000.0f;
  bool ok = false;
};

void BM_FloorAnimationObjectsFrame(benchmark::State& state) {
  FloorAnimBench bench;
  if (bench.folder.setup.Failed(state)) return;
  if (!bench.ok) {
    state.SkipWithError("the engine, the textures or the animation sets did not start");
    return;
  }
  // The pictures are fetched on their first draws.
  for (int i = 0; i < 120; ++i) bench.Frame();
  for (auto _ : state) bench.Frame();
  if (bench.objects.Size() != kFloorAnimObjects) state.SkipWithError("an animation object ended");
  state.counters["objects"] = kFloorAnimObjects;
  state.counters["draws"] = static_cast<double>(bench.queue.GetCount());
  state.counters["goal_ms"] = 0.1;
}
BENCHMARK(BM_FloorAnimationObjectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
