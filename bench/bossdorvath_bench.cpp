// The commander and the shrine maiden boss among a crowd.
// - BM_BossEnemyTurnOfFiftyWithSummonsAndMoney: the enemies' half of a turn
//   of 50 actors on a 60 x 36 floor, dark and without a viewer (every skill
//   unseen): 47 plain fighters round the player strike or step, a BossDorvath
//   whose summon is due calls its seven bosses (their spawns played to their
//   end), and a BossTalvo with three coin piles in sight hurries to them. The
//   summoned bosses are taken off, everyone goes back to their cells and HP,
//   the coins are laid again and the commander's timer is set due between
//   turns (timing paused). Goal: under 0.1 ms CPU a turn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/bossdorvath.h"
#include "game/actor/chars/bosstalvo.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/moneyimpl.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

using orrin::bench::PlacedActor;

constexpr int kBossFloorWidth = 60;
constexpr int kBossFloorHeight = 36;
constexpr int kBossCrowd = 47;
constexpr int32_t kBossBenchHp = 1'000'000;  // nobody falls while it runs
// A boss record for each summoned type: the bench reads no content.
constexpr const char* kSummonedRecord =
    "Status = { fullname = 'Summoned', race = eActorRace.Human, spd = eSpeedType.Normal, boss = {"
    " { texture = eActorTexType.StiltKing, name = 'Summoned', hp = { 90, 1200, eGrowthType.Linear, 1200 },"
    " atk = { 3, 120 }, def = { 2, 100 }, exp = { 30, 2000 } } } }";
constexpr Orrin::Primitive::QzPoint kCoinCells[] = {{44, 8}, {46, 10}, {48, 6}};

// Every actor on the floor not among the placed ones goes.
void RemoveSummoned(CDungeonMap& map, const std::vector<PlacedActor>& placed) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  std::vector<IGameObj*> gone;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    bool kept = false;
    for (const PlacedActor& p : placed) kept = kept || p.actor == obj;
    if (!kept) gone.push_back(obj);
  }
  for (IGameObj* obj : gone) {
    map.DetachFromCell(obj);
    objects->Release(obj);
  }
  objects->DestroyReleased(nullptr);
}

// False when a pile could not be made.
bool LayCoins(CDungeonMap& map) {
  for (const Orrin::Primitive::QzPoint& cell : kCoinCells) {
    if (MoneyOnCell(&map, cell) == nullptr &&
        map.CreateItemByType(static_cast<int>(eItemCategory::Other), Money::kType, cell, 0) == nullptr) {
      return false;
    }
  }
  return true;
}

void BM_BossEnemyTurnOfFiftyWithSummonsAndMoney(benchmark::State& state) {
  QuietLog quiet;
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  CDungeonItemManager::GetInstance()->Clear();
  ScriptManager scripts;
  if (!scripts.Initialize()) {
    state.SkipWithError("the script state did not start");
    return;
  }
  scripts.OpenLibraries(ScriptManager::LibTable);
  std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
  for (eActorType type : SunmmonBoss::kCalled) chunks[static_cast<size_t>(ActorTypeOf(type))] = kSummonedRecord;
  ActorStatusTable::Instance().Clear();
  if (!LoadActorStatusChunks(scripts, chunks)) {
    state.SkipWithError("the summoned bosses' records did not load");
    return;
  }
  {
    orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kBossFloorWidth, kBossFloorHeight)};
    AddTestRoom(floor.map, 1, 1, kBossFloorWidth - 2, kBossFloorHeight - 2);
    floor.map.SetDark(true);
    floor.StartObjects();
    GameRandom::Instance().setSeed(19);
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    TurnManager::getInstance();
    CGameObjManager* objects = CGameObjManager::GetInstance();
    // The coins are items of the floor: the floor makes them through its population.
    FloorPopulation population;
    population.objects = objects;
    population.items = CDungeonItemManager::GetInstance();
    floor.map.SetPopulation(population);
    const Orrin::Primitive::QzPoint centre{kBossFloorWidth / 2, kBossFloorHeight / 2};
    std::vector<PlacedActor> placed;
    placed.push_back({floor.Add(eActorCategory::Player, centre.x, centre.y, kBossBenchHp), centre, 0});
    const auto place = [&](int type, const Orrin::Primitive::QzPoint& cell, eActorCategory category) {
      CActor* actor = objects->CreateActor(static_cast<int>(category), type, 0, 1, 0);
      if (actor == nullptr || !floor.map.SetGameObjCell(cell.x, cell.y, actor) || !actor->GetController()) {
        return static_cast<CActor*>(nullptr);
      }
      actor->hp_ = actor->maxHp_ = kBossBenchHp;
      actor->facing_ = CDungeonMap::GetDirection(cell, centre);
      placed.push_back({actor, cell, actor->facing_});
      return actor;
    };
    // The crowd in rings round the player: eight beside him, the rest further out.
    bool crowded = true;
    for (int i = 0; i < kBossCrowd; ++i) {
      const int ring = 1 + i / 8 * 2;
      constexpr int kSteps[][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
      crowded = crowded && place(ActorTypeOf(eActorType::Mornstel),
                                 {centre.x + kSteps[i % 8][0] * ring, centre.y + kSteps[i % 8][1] * ring},
                                 eActorCategory::Enemy) != nullptr;
    }
    CActor* commander = place(BossDorvath::kActorType, {12, 8}, eActorCategory::Boss);
    CActor* maiden = place(BossTalvo::kActorType, {45, 8}, eActorCategory::Boss);
    if (!crowded || commander == nullptr || maiden == nullptr) {
      state.SkipWithError("an actor could not be made, placed or given its controller");
      return;
    }
    auto* dorvath = dynamic_cast<BossDorvath*>(commander->GetBehaviour());
    auto* talvo = dynamic_cast<BossTalvo*>(maiden->GetBehaviour());
    if (dorvath == nullptr || talvo == nullptr) {
      state.SkipWithError("a boss has no behaviour of its own");
      return;
    }
    if (!LayCoins(floor.map)) {
      state.SkipWithError("a coin pile could not be laid");
      return;
    }
    CActionManager* actions = CActionManager::GetInstance();
    int64_t attacks = 0;
    int64_t summoned = 0;
    int64_t chases = 0;
    if (floor.setup.Failed(state)) return;
    for (auto _ : state) {
      attacks += orrin::bench::EnemiesAct(placed);
      for (int frame = 0; frame < 400 && !actions->Update(0.05f); ++frame) {
      }
      state.PauseTiming();
      summoned += objects->GetList(eGameObjType::Actor).count - static_cast<int64_t>(placed.size());
      chases += talvo->moneyInSight_ ? 1 : 0;
      actions->Clear();
      RemoveSummoned(floor.map, placed);
      orrin::bench::PutBack(floor.map, placed);
      if (!LayCoins(floor.map)) {
        state.SkipWithError("a coin pile could not be laid again");
        break;
      }
      dorvath->summonTimer_ = BossDorvath::kFirstSummonTimer;
      orrin::bench::ActorFloor::DropEffects();
      MessageLog::getInstance().Clear();
      state.ResumeTiming();
    }
    state.counters["attacks_per_turn"] =
        benchmark::Counter(static_cast<double>(attacks), benchmark::Counter::kAvgIterations);
    state.counters["summoned_per_turn"] =
        benchmark::Counter(static_cast<double>(summoned), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = 100;
    if (summoned < static_cast<int64_t>(state.iterations()) * 7) state.SkipWithError("the seven bosses did not come");
    if (chases < static_cast<int64_t>(state.iterations())) state.SkipWithError("the coins were not chased");
    actions->Clear();
    RemoveSummoned(floor.map, placed);
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
  }
  ActorStatusTable::Instance().Clear();
  DestroyDungeonItemManager();
}
BENCHMARK(BM_BossEnemyTurnOfFiftyWithSummonsAndMoney)->Unit(benchmark::kMicrosecond);

}  // namespace
