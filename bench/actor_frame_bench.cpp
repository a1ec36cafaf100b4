// A floor's frame of 80 actors: each wears a weapon and a shield, carries
// three conditions (three icons) and is updated and drawn through the engine
// renderer on the null device, with the sample sprite sheets' frame lists read
// from the run folder (goal: under 2 ms CPU a frame). Run it with paired
// repetitions to see the median and the spread:
//   vx_bench --benchmark_filter=ActorFrame --benchmark_repetitions=10
//            --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "support/null_engine.h"
#include "support/null_textures.h"
#include "support/run_archives.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kActors = 80;
constexpr float kActorFrameStep = 1.0f / 60.0f;

struct Floor : NullEngine {
  Floor() : NullEngine(8 << 20) {
    ok = ready && archives.ok;
    if (!ok) return;
    container.setSource(&source);
    container.setLowSpec(true);
    ok = container.initialize() && addTextureGroups(container);
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[0] += "Desc[1] = { { tex = 3 } }\n";
    chunks[1] += "Desc[1] = { { tex = 2 } }\n";
    ok = ok && database.load(chunks);
    ActorServices::getInstance().textures = &container;
    const int sheets[] = {4, 6, 5, 2, 3, 1};
    for (int i = 0; ok && i < kActors; ++i) {
      auto actor = std::make_unique<CActor>();
      actor->centre_ = {0.5f, 1.0f};
      actor->SetCategory(i % 2 ? eActorCategory::Enemy : eActorCategory::Friend);
      actor->level_ = 1 + i % 20;
      actor->SetActorType(12, true);
      actor->InitAfterSpawn();
      actor->SetTexture(sheets[i % 6]);
      actor->SetVisibleShadow(true);
      actor->facing_ = i % 8;
      actor->PlayStandAnim(actor->facing_);
      actor->pixelPos_ = {float(100 + (i % 10) * 110), float(150 + (i / 10) * 70)};
      for (auto c : {eConditionType::Good, eConditionType::Strong, eConditionType::Armor}) {
        actor->conditions_.Add(static_cast<int>(c), -1, false);
      }
      for (int slot : {0, 1}) {
        std::unique_ptr<IItemImpl> item = CreateItemImpl(slot, 0);
        ok = ok && item && item->Init(slot, 0);
        if (!ok) break;
        item->SetInventoryHolder(actor.get());
        actor->Equip(slot, item.get(), true);
        items.push_back(std::move(item));
      }
      actors.push_back(std::move(actor));
    }
  }
  ~Floor() {
    items.clear();  // the items before their wearers, as the bag would
    actors.clear();
    ActorServices::getInstance() = ActorServices{};
    container.finalize();
  }

  orrin::bench::RunArchives archives;
  // Null textures of 512 x 256 for every picture the actors ask for.
  orrin::bench::NullTextures source{
      {{FileGroup::ActorTp, 7}, {FileGroup::EquipWeapon, 8}, {FileGroup::EquipShield, 8}}, {{FileGroup::ActorTp, 2}}, 512, 256};
  CTextureContainer container;
  orrin::test::LoadedItemDatabase database;
  std::vector<std::unique_ptr<CActor>> actors;
  std::vector<std::unique_ptr<IItemImpl>> items;
  bool ok = false;
};

void BM_ActorFrame(benchmark::State& state) {
  Floor floor;
  if (!floor.ok || floor.actors.front()->GetFrameTable().empty()) {
    state.SkipWithError("no engine, item data or sample sheets");
    return;
  }
  const FloatPoint camera{0.0f, 0.0f};
  for (auto _ : state) {
    for (auto& actor : floor.actors) actor->Update(kActorFrameStep);
    floor.frame([&] {
      Orrin::Graphics::IOrrinSpriteDraw* sprites = floor.renderer->getSpriteDraw();
      for (auto& actor : floor.actors) actor->Draw(sprites, camera);
    });
  }
  state.counters["actors"] = kActors;
}
BENCHMARK(BM_ActorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
