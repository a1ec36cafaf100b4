// One floor frame of 20 landforms: each is updated and drawn in both passes
// (the ground layer, then the standing layer) through the engine renderer on
// the null device, with null textures for the landform pictures (goal: under
// 0.1 ms CPU a frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actorservices.h"
#include "game/dungeon/landform.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/state/gamerandom.h"
#include "support/null_engine.h"
#include "support/null_textures.h"

namespace {

constexpr int kLandforms = 20;
constexpr float kLandformFrame = 1.0f / 60.0f;

struct LandformFloor : NullEngine {
  LandformFloor() : NullEngine(8 << 20) {
    container.setSource(&source);
    container.setLowSpec(true);
    ok = ready && container.initialize() && addTextureGroups(container);
    ActorServices::getInstance().textures = &container;
    GameRandom::Instance().setSeed(9);
    // Kinds with a standing layer and kinds with a ground layer, half each.
    const eLandformType kinds[] = {eLandformType::Fire,    eLandformType::PoisonFog, eLandformType::ColdDraft,
                                   eLandformType::Updraft, eLandformType::Bog,       eLandformType::Poisonswamp,
                                   eLandformType::Puddle,  eLandformType::Icicle,    eLandformType::TurbulentAir,
                                   eLandformType::Deposit};
    for (int i = 0; ok && i < kLandforms; ++i) {
      auto landform = std::make_unique<CLandform>();
      landform->SetLandformType(static_cast<int>(kinds[static_cast<size_t>(i) % std::size(kinds)]));
      landform->centre_ = {0.5f, 1.0f};
      landform->Setup(nullptr);
      landform->pixelPos_ = {float(100 + (i % 10) * 110), float(150 + (i / 10) * 200)};
      landforms.push_back(std::move(landform));
    }
  }
  ~LandformFloor() {
    landforms.clear();
    ActorServices::getInstance() = ActorServices{};
    container.finalize();
  }

  // Null textures of 1024 x 1024 for every landform picture.
  orrin::bench::NullTextures source{{{FileGroup::ObjectLandform, LandformTextureEntryCount}}, {}, 1024, 1024};
  CTextureContainer container;
  std::vector<std::unique_ptr<CLandform>> landforms;
  bool ok = false;
};

void BM_LandformFrame(benchmark::State& state) {
  LandformFloor floor;
  if (!floor.ok) {
    state.SkipWithError("no engine");
    return;
  }
  const FloatPoint camera{0.0f, 0.0f};
  for (auto _ : state) {
    for (auto& landform : floor.landforms) landform->Update(kLandformFrame);
    floor.frame([&] {
      Orrin::Graphics::IOrrinSpriteDraw* sprites = floor.renderer->getSpriteDraw();
      for (auto& landform : floor.landforms) landform->DrawSprite(sprites, camera);
      for (auto& landform : floor.landforms) landform->Draw(sprites, camera);
    });
  }
  state.counters["landforms"] = kLandforms;
}
BENCHMARK(BM_LandformFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
