// The star witch's heaviest rules.
// - BM_BendrelFiveLineBeam: a boss's final master spark (five lines) across
//   a 127 x 127 dark floor without a viewer (nothing shown): 50 actors, 30
//   items and a wall on every line; the HP it pays, every target's fixed
//   damage, the walls broken along its facing and the items removed. Between
//   shots the walls, items, HP and charge are set back (timing paused).
//   Goal: 0.1 ms CPU.
// - BM_BendrelBorrowFiftyThousand: a rank-6 thief takes its capped 50,000 of
//   300,000 money in bags of about 6,000 into its bag, then flies (its warp
//   queued). The bags, money and state are set back between takes. Goal:
//   under 50 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/bendrel.h"
#include "game/command/commandcontroller.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/actor_floor.h"
#include "unit/support/broken_walls.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kSide = 127;
constexpr int kRow = 63;
constexpr int kUserColumn = 4;
constexpr int32_t kHp = 1000000000;
constexpr int32_t kBossHp = 1000;

void BM_BendrelFiveLineBeam(benchmark::State& state) {
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  orrin::bench::ActorFloor floor{std::vector<std::string>(kSide, std::string(kSide, '.'))};
  std::vector<Orrin::Primitive::QzPoint> redrawn;
  int rebuilds = 0;
  orrin::test::FitWallBreakParts(floor.map, &redrawn, &rebuilds);
  floor.StartDarkWithItems(31);
  CActor* boss = floor.Add(eActorCategory::Boss, kUserColumn, kRow, kHp, Bendrel::kActorType);
  boss->SetRank(4);
  boss->GetBehaviour()->Setup();
  boss->facing_ = 2;  // east
  std::vector<CActor*> struck;
  for (int i = 0; i < 49; ++i) {
    const eActorCategory side = i == 0 ? eActorCategory::Player : eActorCategory::Friend;
    struck.push_back(floor.Add(side, 10 + i * 2, kRow - 2 + i % 5, kHp));
  }
  std::vector<Orrin::Primitive::QzPoint> walls, items;
  for (int line = 0; line < 5; ++line) {
    walls.push_back({60 + line, kRow - 2 + line});
    for (int k = 0; k < 6; ++k) items.push_back({11 + k * 16 + line, kRow - 2 + line});
  }
  auto* beam = dynamic_cast<BendrelSkill*>(boss->GetBehaviour()->GetAttackMethod(Bendrel::kBeamIndex));
  if (floor.setup.Failed(state)) return;
  if (beam == nullptr || beam->Width() != 3) {
    state.SkipWithError("the boss has no five-line beam");
    return;
  }
  auto* own = BendrelOf(boss);
  CCommandController sequence;
  int hits = 0;
  bool walled = true;
  for (auto _ : state) {
    state.PauseTiming();
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    for (const auto& p : walls) floor.map.GetCell(p.x, p.y)->SetCellType(eCellType::Wall);
    for (const auto& p : items) {
      if (floor.map.GetCell(p.x, p.y)->GetObj(eGameObjType::Item) == nullptr) {
        floor.map.CreateItemByType(static_cast<int>(eItemCategory::Food), 0, p, PlaceExact);
      }
    }
    // A fifth of 1,000 HP paid: every target lives through each shot.
    boss->hp_ = kBossHp;
    for (CActor* actor : struck) actor->hp_ = kHp;
    own->CompleteCharge();
    sequence.Clear();
    state.ResumeTiming();
    beam->Prepare(boss, nullptr, &sequence);
    beam->map_ = &floor.map;  // the bench's actors stand on no floor of their own
    beam->CanExecute();
    beam->shown_ = false;
    hits = static_cast<int>(beam->targets_.size());
    beam->Execute();
    state.PauseTiming();
    for (const auto& p : walls) walled = walled && floor.map.GetCell(p.x, p.y)->GetCellType() != eCellType::Wall;
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
  if (hits != 49) {
    state.SkipWithError(("the beam reached " + std::to_string(hits) + " of the 49 actors on its lines").c_str());
  }
  if (!walled) state.SkipWithError("a wall on the lines stood");
  state.counters["targets"] = hits;
  DestroyDungeonItemManager();
}
BENCHMARK(BM_BendrelFiveLineBeam)->Unit(benchmark::kMicrosecond);

void BM_BendrelBorrowFiftyThousand(benchmark::State& state) {
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  orrin::bench::ActorFloor floor{std::vector<std::string>(12, std::string(12, '.'))};
  floor.StartDarkWithItems(5);
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  ActorServices::getInstance().gameData = &game;
  CActor* player = floor.Add(eActorCategory::Player, 3, 3, kHp);
  CActor* thief = floor.Add(eActorCategory::Enemy, 4, 3, kHp, Bendrel::kActorType);
  thief->SetRank(5);
  thief->GetBehaviour()->Setup();
  auto* borrow = dynamic_cast<BorrowMoney*>(thief->GetBehaviour()->GetAttackMethod(Bendrel::kBorrowIndex));
  if (floor.setup.Failed(state) || borrow == nullptr) {
    ActorServices::getInstance().gameData = nullptr;
    if (borrow == nullptr) state.SkipWithError("the thief has no BorrowMoney");
    return;
  }
  CCommandController sequence;
  borrow->Prepare(thief, player, &sequence);
  size_t bags = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CActionManager::DestroyInstance();
    thief->inventory_->DeleteAll();
    game.moneyCarried = 300000;
    BendrelOf(thief)->state_ = 0;
    state.ResumeTiming();
    borrow->TakeMoney(player);
    state.PauseTiming();
    bags = thief->inventory_->Items().size();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  CActionManager::DestroyInstance();
  if (game.moneyCarried < 300000 - BorrowMoney::kCap || game.moneyCarried > 290000) {
    state.SkipWithError("the take was not between 10,000 and the cap of 50,000");
  }
  state.counters["bags"] = static_cast<double>(bags);
  thief->inventory_->DeleteAll();
  ActorServices::getInstance().gameData = nullptr;
  DestroyDungeonItemManager();
}
BENCHMARK(BM_BendrelBorrowFiftyThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
