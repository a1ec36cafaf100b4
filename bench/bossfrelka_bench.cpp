// The frozen queen.
// - BM_BossFrelkaFreezeFloor: her card's floor freezing on a 127 x 127 hall
//   with 400 water cells, 300 floor items and the player's full bag: the
//   water turns to ice, the floor items and the bag's drugs freeze. Between
//   runs the ice goes and every item thaws (timing paused). Goal: under 2 ms.
// - BM_BossFrelkaFieldFrame: one frame (1/60 s) of her frozen field: the 25
//   tiles around her and the 25 of the field she left fading, each updated
//   and drawn through the engine renderer on the null device (null textures
//   for the effect pictures), and the cold ware moved onto her, updated and
//   drawn. Every 21 frames (0.35 s, as the last group fades out) she steps
//   to the next cell and back, untimed, so a fresh group fades. Goal: under
//   50 us a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/bossfrelka.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/render/renderqueue.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/game_anim_sets.h"
#include "support/actor_sprite_engine.h"
#include "support/enemy_turn.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kFreezeSide = 127;
constexpr int kFreezeWaterCells = 400;
constexpr int kFreezeFloorItems = 300;
constexpr float kFieldFrame = 1.0f / 60.0f;
constexpr int kFieldFramesPerStep = 21;

// Every item of the floor and of the bag thawed.
void ThawAll(CActor& player) {
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Item)) {
    if (IItemImpl* item = static_cast<CItem*>(obj)->GetImpl()) item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Frozen);
  }
  for (IItemImpl* item : player.inventory_->Items()) item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Frozen);
}

int CountFrozen(const CActor& player) {
  int frozen = 0;
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Item)) {
    const IItemImpl* item = static_cast<CItem*>(obj)->GetImpl();
    frozen += item != nullptr && item->HasFlags(ItemStateFlags::Frozen) ? 1 : 0;
  }
  for (const IItemImpl* item : player.inventory_->Items()) frozen += item->HasFlags(ItemStateFlags::Frozen) ? 1 : 0;
  return frozen;
}

void BM_BossFrelkaFreezeFloor(benchmark::State& state) {
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  CDungeonItemManager::GetInstance()->Clear();
  orrin::bench::ActorFloor floor{std::vector<std::string>(kFreezeSide, std::string(kFreezeSide, '.'))};
  AddTestRoom(floor.map, 1, 1, kFreezeSide - 2, kFreezeSide - 2);
  floor.StartObjects();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  FloorPopulation population;
  population.objects = objects;
  population.items = CDungeonItemManager::GetInstance();
  population.makeLandform = [objects](int32_t type) { return objects->CreateLandform(type); };
  floor.map.SetPopulation(population);
  GameRandom::Instance().setSeed(11);
  CActor* player = floor.Add(eActorCategory::Player, 2, 2, 1000000);
  floor.map.SetViewer(player);
  CActor* boss = floor.Add(eActorCategory::Boss, 4, 2, 1000000, BossFrelka::kActorType);
  if (floor.setup.Failed(state)) return;
  if (player->inventory_ == nullptr || boss->GetBehaviour() == nullptr) {
    state.SkipWithError("the player has no bag or the boss no behaviour");
    return;
  }
  while (!player->inventory_->IsFull()) {
    if (player->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Drug), 0) == nullptr) break;
  }
  // Water in rows of 20 across the hall's middle; the items spread below it,
  // weapons and drugs by turns.
  for (int i = 0; i < kFreezeWaterCells; ++i) {
    floor.map.GetCell(20 + (i % 20) * 4, 20 + (i / 20) * 2)->SetCellType(eCellType::Water);
  }
  for (int i = 0; i < kFreezeFloorItems; ++i) {
    const auto category = i % 2 == 0 ? eItemCategory::Weapon : eItemCategory::Drug;
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), 0);
    if (item == nullptr || !floor.map.SetGameObjCell(5 + (i % 100), 80 + (i / 100) * 3, objects->CreateItem(item))) {
      state.SkipWithError("a floor item could not be made or placed");
      return;
    }
  }
  auto* card = dynamic_cast<PerfectFreeze*>(boss->GetBehaviour()->GetAttackMethod(BossFrelka::kPerfectFreezeIndex));
  if (card == nullptr) {
    state.SkipWithError("the boss holds no card");
    return;
  }
  card->Prepare(boss, nullptr, nullptr);
  card->CanExecute();
  int frozen = 0;
  int ice = 0;
  for (auto _ : state) {
    state.PauseTiming();
    orrin::bench::RemoveAllLandforms(floor.map);  // the ice
    ThawAll(*player);
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
    card->FreezeFloor();
    state.PauseTiming();
    frozen = CountFrozen(*player);
    ice = objects->GetList(eGameObjType::Landform).count;
    state.ResumeTiming();
  }
  state.counters["frozen_items"] = frozen;
  state.counters["ice_cells"] = ice;
  state.counters["goal_ms"] = 2.0;
  if (ice != kFreezeWaterCells) state.SkipWithError("not every water cell froze");
  if (frozen < kFreezeFloorItems) state.SkipWithError("not every floor item froze");
  orrin::bench::RemoveAllLandforms(floor.map);
  MessageLog::getInstance().Clear();
  DestroyDungeonItemManager();
}
BENCHMARK(BM_BossFrelkaFreezeFloor)->Unit(benchmark::kMicrosecond);

void BM_BossFrelkaFieldFrame(benchmark::State& state) {
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("the engine or the run folder's archives did not start");
    return;
  }
  const orrin::bench::GameAnimSetsRelease release;
  if (!orrin::bench::LoadGameAnimSets(state)) return;
  CAnimContainer& anims = CAnimContainer::getInstance();
  {
    orrin::bench::ActorFloor floor{std::vector<std::string>(40, std::string(40, '.'))};
    AddTestRoom(floor.map, 1, 1, 38, 38);
    floor.StartObjects();
    GameRandom::Instance().setSeed(13);
    orrin::bench::FloorSetsCamera seen(floor.map);
    CDungeonCamera& camera = seen.camera;
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(2000.0f, 2000.0f);
    CActor* boss = floor.Add(eActorCategory::Boss, 20, 20, 1000000, BossFrelka::kActorType);
    if (floor.setup.Failed(state)) return;
    auto* field = dynamic_cast<BossFrelka*>(boss->GetBehaviour());
    if (field == nullptr) {
      state.SkipWithError("the boss has no behaviour of its own");
      return;
    }
    field->fieldTurns_ = BossFrelka::kFieldTurns;
    anims.Play(BossFrelka::kColdWareSet, 0.0f, 0.0f);
    const auto step = [&](int x) {
      floor.map.SetGameObjCell(x, 20, boss);
      boss->OnMoved();
      field->OnPositionChanged();
    };
    step(21);
    step(20);
    Orrin::Graphics::QzRenderQueue queue;
    const FloatPoint corner = camera.GetCorner();
    int frames = 0;
    int64_t fadingTiles = 0;
    for (auto _ : state) {
      if (++frames % kFieldFramesPerStep == 0) {
        state.PauseTiming();
        step(frames / kFieldFramesPerStep % 2 == 0 ? 20 : 21);
        // The released tiles go, as the floor's frame does it.
        CGameObjManager::GetInstance()->DestroyReleased(nullptr);
        state.ResumeTiming();
      }
      field->OnUpdate(kFieldFrame);
      for (CEffect* tile : field->FieldEffects()) tile->Update(kFieldFrame);
      for (const BossFrelka::FadingGroup& group : field->FadingGroups()) {
        for (CEffect* tile : group.effects) tile->Update(kFieldFrame);
        fadingTiles += static_cast<int64_t>(group.effects.size());
      }
      anims.Update(kFieldFrame);
      engine.frame([&] {
        Orrin::Graphics::IOrrinSpriteDraw* sprites = engine.renderer->getSpriteDraw();
        for (CEffect* tile : field->FieldEffects()) tile->Draw(sprites, corner);
        for (const BossFrelka::FadingGroup& group : field->FadingGroups()) {
          for (CEffect* tile : group.effects) tile->Draw(sprites, corner);
        }
        queue.Clear();
        anims.Draw(queue, sprites);
        queue.Sort();
        queue.Draw();
      });
    }
    state.counters["tiles"] = static_cast<double>(field->FieldEffects().size());
    state.counters["fading_tiles"] = benchmark::Counter(static_cast<double>(fadingTiles), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = 50;
    if (!anims.IsPlaying(BossFrelka::kColdWareSet)) state.SkipWithError("the cold ware stopped");
    if (field->FieldEffects().size() != 25) state.SkipWithError("the field lost tiles");
    field->ReleaseFieldEffects();
  }
}
BENCHMARK(BM_BossFrelkaFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
