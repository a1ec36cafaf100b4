// The bosses drawn as screen sets.
// - BM_ScreenBodiesFrame: one frame (1/60 s) of two such bodies kept over
//   their bosses while the camera scrolls: the camera moves on by a few
//   pixels, each boss moves its body to its screen offset, the game's own
//   sets update, and the playing sets are registered and drawn through the
//   engine renderer on the null device. Both bodies are winged bosses for
//   now. Goal: under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/bossbramvelle.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/render/renderqueue.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr float kBodiesFrame = 1.0f / 60.0f;
constexpr float kBodiesScroll = 7.0f;  // pixels a frame, back and forth over 600

void BM_ScreenBodiesFrame(benchmark::State& state) {
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("the engine or the run folder's archives did not start");
    return;
  }
  CAnimContainer& anims = CAnimContainer::getInstance();
  anims.SetSoundPlayer([](uint8_t, uint16_t) {});
  ScriptManager* scripts = anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup);
  if (scripts != nullptr) {
    lua_State* L = scripts->GetState();
    PublishDrawPriorityEnum(L);
    PublishBlendModeEnum(L);
    LuaExportEffectTex(L);
    LuaExportSEType(L);
    LuaExportJingle(L);
    LuaExportVoiceEnums(L);
  }
  if (scripts == nullptr ||
      !anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup)) {
    state.SkipWithError("the animation sets did not load");
    return;
  }
  const auto body = static_cast<unsigned>(eAnim::BossBramvelleWait);
  {
    orrin::bench::ActorFloor floor{std::vector<std::string>(40, std::string(40, '.'))};
    AddTestRoom(floor.map, 1, 1, 38, 38);
    floor.StartObjects();
    GameRandom::Instance().setSeed(17);
    CDungeonCamera camera;
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(1500.0f, 1500.0f);
    floor.map.SetCamera(&camera);
    CActor* first = floor.Add(eActorCategory::Boss, 12, 15, 1000000, BossBramvelle::kActorType);
    CActor* second = floor.Add(eActorCategory::Boss, 22, 18, 1000000, BossBramvelle::kActorType);
    if (first->GetBehaviour() == nullptr || second->GetBehaviour() == nullptr) {
      state.SkipWithError("a boss has no behaviour");
      return;
    }
    Orrin::Graphics::QzRenderQueue queue;
    float x = 1500.0f;
    float step = kBodiesScroll;
    if (floor.setup.Failed(state)) return;
    for (auto _ : state) {
      x += step;
      if (x > 1800.0f || x < 1200.0f) step = -step;
      camera.SetPosition(x, 1500.0f);
      camera.Update(kBodiesFrame);
      first->GetBehaviour()->OnUpdate(kBodiesFrame);
      second->GetBehaviour()->OnUpdate(kBodiesFrame);
      anims.Update(kBodiesFrame);
      engine.frame([&] {
        queue.Clear();
        anims.Draw(queue, engine.renderer->getSpriteDraw());
        queue.Sort();
        queue.Draw();
      });
    }
    state.counters["playing_sets"] = static_cast<double>(anims.GetPlayingList().size());
    state.counters["goal_us"] = 100;
    if (!anims.IsPlaying(body)) state.SkipWithError("the body stopped");
    floor.map.SetCamera(nullptr);
    anims.StopAll();
  }
  anims.Finalize();
}
BENCHMARK(BM_ScreenBodiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
