// The tree boss and its fruits.
// - BM_DevilTreantDrawsOnAFullFloor/<skill>: the room-cell draws of its call
//   of Tirnessas (0), its nails (1) and a fruit's flowering (2) preparing on
//   a 127 x 127 floor whose one room has no free cell left (every cell a wall
//   but the users'): each gives up (the nails keep the target's own cell,
//   the one free cell near it; the others are refused). Goal: under 1 ms each.
// - BM_DevilTreantTurn: one turn of the tree and its two fruits among 47
//   other actors (those past the fruits' count of twenty are bystanders of
//   neither side, so that the fruits may flower), unseen: the tree's start
//   hook, its attack (the floor eye on every foe in the room) and its end
//   hook, and each fruit's flowering
//   from the floor's enemy table. Between turns the flowers' monsters go
//   again and the floor eye is due once more (timing paused). Goal: 0.1 ms.
// - BM_DevilTreantBodyFrame: one frame (1/60 s) of the tree's body and fruits
//   kept over it while the camera scrolls (support/screen_bodies_frame.h).
//   Goal: under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/deviltreant.h"
#include "game/actor/chars/forbiddenfruits.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/screen_bodies_frame.h"
#include "support/yard_tables.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kTreantSide = 127;
constexpr int kTreantOthers = 47;

void BM_DevilTreantDrawsOnAFullFloor(benchmark::State& state) {
  orrin::bench::ActorFloor floor{std::vector<std::string>(kTreantSide, std::string(kTreantSide, '.'))};
  AddTestRoom(floor.map, 1, 1, kTreantSide - 2, kTreantSide - 2);
  floor.StartObjects();
  GameRandom::Instance().setSeed(13);
  CActor* player = floor.Add(eActorCategory::Player, 60, 70, 1000000);
  floor.map.SetViewer(player);
  CActor* tree = floor.Add(eActorCategory::Boss, 60, 60, 1000000, DevilTreant::kActorType);
  CActor* fruit = floor.Add(eActorCategory::Enemy, 64, 60, 1000000, ForbiddenFruits::kActorType);
  if (floor.setup.Failed(state)) return;
  for (int y = 1; y < kTreantSide - 1; ++y) {
    for (int x = 1; x < kTreantSide - 1; ++x) {
      const Orrin::Primitive::QzPoint at{x, y};
      if (at != player->GetPoints() && at != tree->GetPoints() && at != fruit->GetPoints()) {
        floor.map.GetCell(x, y)->SetCellType(eCellType::Wall);
      }
    }
  }
  CAttackMethod* method = nullptr;
  CActor* user = tree;
  switch (state.range(0)) {
    case 0: method = tree->GetBehaviour()->GetAttackMethod(DevilTreant::kFourOfAKindIndex); break;
    case 1: method = tree->GetBehaviour()->GetAttackMethod(DevilTreant::kCaloricNailIndex); break;
    default:
      user = fruit;
      method = fruit->GetBehaviour()->GetAttackMethod(ForbiddenFruits::kFloweringIndex);
      break;
  }
  if (method == nullptr) {
    state.SkipWithError("the skill is missing");
    return;
  }
  method->Prepare(user, player, nullptr);
  bool refused = false;
  for (auto _ : state) refused = !method->CanExecute();
  state.counters["goal_ms"] = 1.0;
  if (state.range(0) != 1) {
    if (!refused) state.SkipWithError("a skill found a cell on a full floor");
    return;
  }
  // The nails are thrown at what they found: the one free cell near the
  // target (its own), no room cell.
  const auto* nails = dynamic_cast<const CaloricNail*>(method);
  CCell* own = floor.map.GetCell(player->GetPoints().x, player->GetPoints().y);
  if (refused || nails == nullptr || nails->Cells() != std::vector<CCell*>{own}) {
    state.SkipWithError("the nails did not find just the target's own cell on a full floor");
  }
}
BENCHMARK(BM_DevilTreantDrawsOnAFullFloor)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Every actor that is not one of the kept off the floor.
void DropNewcomers(CDungeonMap& map, const std::vector<CActor*>& kept) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  std::vector<IGameObj*> gone;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    bool keep = false;
    for (CActor* actor : kept) keep = keep || obj == actor;
    if (!keep) gone.push_back(obj);
  }
  for (IGameObj* obj : gone) {
    map.UnlinkGameObj(obj);
    objects->Release(obj);
  }
  objects->DestroyReleased(nullptr);
}

void BM_DevilTreantTurn(benchmark::State& state) {
  orrin::bench::YardTables tables;
  if (!tables.Load(state, 21, "DropRangeTable = { items = {{{1, 0}, {0, 0}}} }",
                   "FloorDesc = { map_size = {127, 127}, player_point = {2, 2}, enemies = {{13, 0, 1, -1, -1, 0, 10, 0}} }")) {
    return;
  }
  orrin::bench::ActorFloor floor{std::vector<std::string>(kTreantSide, std::string(kTreantSide, '.'))};
  AddTestRoom(floor.map, 1, 1, kTreantSide - 2, kTreantSide - 2);
  floor.StartObjects();
  tables.Attach(floor.map);
  GameRandom::Instance().setSeed(19);
  std::vector<CActor*> kept;
  CActor* player = floor.Add(eActorCategory::Player, 60, 70, 1000000000);
  kept.push_back(player);
  CActor* tree = floor.Add(eActorCategory::Boss, 60, 60, 1000000000, DevilTreant::kActorType);
  kept.push_back(tree);
  CActor* left = floor.Add(eActorCategory::Enemy, 56, 60, 1000000000, ForbiddenFruits::kActorType);
  CActor* right = floor.Add(eActorCategory::Enemy, 64, 60, 1000000000, ForbiddenFruits::kActorType);
  kept.push_back(left);
  kept.push_back(right);
  // The rest: partners and enemies of the plain kind, spread over the room.
  // A fruit flowers only while at most kMostCounted actors of either side
  // live, so the others past that many, less the four Tirnessas the tree
  // calls in its turn, are bystanders of neither side: the fruits flower
  // among all of them.
  const int counted = static_cast<int>(kept.size()) + 4;
  for (int i = 1; i < kTreantOthers; ++i) {
    eActorCategory category = i < 5 ? eActorCategory::Friend : eActorCategory::Enemy;
    if (counted + i > FruitsFlowering::kMostCounted) category = eActorCategory::NonPlayer;
    kept.push_back(floor.Add(category, 10 + (i % 12) * 9, 10 + (i / 12) * 25, 1000000000));
  }
  if (floor.setup.Failed(state)) {
    floor.map.SetPopulation(FloorPopulation{});
    return;
  }
  auto* behaviour = dynamic_cast<DevilTreant*>(tree->GetBehaviour());
  if (behaviour == nullptr) {
    state.SkipWithError("the tree has no behaviour");
    return;
  }
  behaviour->introDone_ = true;
  behaviour->fieldActive_ = true;
  CAttackMethod* flowers[] = {left->GetBehaviour()->GetAttackMethod(ForbiddenFruits::kFloweringIndex),
                              right->GetBehaviour()->GetAttackMethod(ForbiddenFruits::kFloweringIndex)};
  CActor* fruits[] = {left, right};
  int64_t called = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DropNewcomers(floor.map, kept);
    behaviour->floorEyeNext_ = true;
    state.ResumeTiming();
    behaviour->OnTurnStartAI();
    if (behaviour->DecideAttack() == 1) behaviour->PerformAttack();
    behaviour->OnTurnAI();
    for (int i = 0; i < 2; ++i) {
      if (!flowers[i]->CanUse(fruits[i])) continue;
      flowers[i]->Prepare(fruits[i], nullptr, nullptr);
      if (flowers[i]->CanExecute()) flowers[i]->Execute();
    }
    state.PauseTiming();
    called += CGameObjManager::GetInstance()->GetList(eGameObjType::Actor).count - static_cast<int>(kept.size());
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["called_per_turn"] = benchmark::Counter(static_cast<double>(called), benchmark::Counter::kAvgIterations);
  state.counters["goal_us"] = 100;
  if (called == 0) state.SkipWithError("no flower called anything");
  DropNewcomers(floor.map, kept);
  floor.map.SetPopulation(FloorPopulation{});
}
BENCHMARK(BM_DevilTreantTurn)->Unit(benchmark::kMicrosecond);

void BM_DevilTreantBodyFrame(benchmark::State& state) {
  orrin::bench::RunScreenBodiesFrame(state, {{DevilTreant::kActorType, 15, 15}},
                                     static_cast<unsigned>(eAnim::DevilTrent_Body_Neutral));
}
BENCHMARK(BM_DevilTreantBodyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
