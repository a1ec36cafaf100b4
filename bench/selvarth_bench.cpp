// Selvarth's two riddles over a large floor, unseen: a 127 x 127 floor of
// 40 rooms (an 8 x 5 grid of 13 x 22 rooms, one of them a shop).
// - BM_SelvarthRellocationOfThreeHundredItems: RiddleRellocation draws a
//   destination for each of 300 items (30 stairs, 120 traps, 20 shop goods
//   and 130 plain items) and moves them; between uses (timing paused) every
//   item goes back to its cell. Goal: under 5 ms CPU a use.
// - BM_SelvarthKingsFieldThirtyTraps: KingsField, unseen, lays traps drawn
//   from the floor's trap table on random free cells (8 to 15 a use) until
//   30 or more lie (the counter says how many); between rounds (timing
//   paused) they are taken away. Goal: under 1 ms CPU for the 30.
// - BM_RiddlerCurserReaderTurnOfFiftyActors: the enemies' half of a turn on
//   a 60 x 36 floor of 50 actors, dark and without a viewer (every skill
//   unseen): round the player, who carries six loaves, stand three Selvarths
//   of rank 3, three Twelks of rank 4 and four Pemberlins of rank 2 beside
//   him, and 39 plain enemies strike or step. Between turns (timing paused)
//   everyone goes back to their cells and HP, conditions and the loaves'
//   curses are taken off. Goal: under 1 ms CPU a turn; read it beside
//   BM_FullTurnOfFiftyActors (turn_bench.cpp) run in the same process.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/chars/pemberlin.h"
#include "game/actor/chars/selvarth.h"
#include "game/actor/chars/twelk.h"
#include "game/condition/conditionset.h"
#include "game/item/inventory.h"
#include "game/command/commandcontroller.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kRiddleFloorSide = 127;
constexpr int kRiddleRoomColumns = 8;
constexpr int kRiddleRoomRows = 5;
constexpr int32_t kRiddleBenchHp = 1'000'000;

struct LaidItem {
  CItem* item;
  Orrin::Primitive::QzPoint cell;
};

// The rooms: 13 wide and 22 high with a corridor cell between; the first is a shop.
void AddRiddleRooms(CDungeonMap& map) {
  for (int r = 0; r < kRiddleRoomRows; ++r) {
    for (int c = 0; c < kRiddleRoomColumns; ++c) {
      const int left = 2 + c * 15;
      const int top = 2 + r * 24;
      AddTestRoom(map, left, top, left + 12, top + 21, r == 0 && c == 0 ? eRoomType::Shop : eRoomType::Normal);
    }
  }
}

// The n-th free room cell in a walk over the rooms, spread over all of them.
Orrin::Primitive::QzPoint RiddleCell(int n) {
  const int room = n % (kRiddleRoomColumns * kRiddleRoomRows);
  const int slot = n / (kRiddleRoomColumns * kRiddleRoomRows);
  const int left = 2 + room % kRiddleRoomColumns * 15;
  const int top = 2 + room / kRiddleRoomColumns * 24;
  return {left + 1 + slot % 11, top + 1 + slot / 11 * 2};
}

struct RiddleBench {
  orrin::test::LoadedItemDatabase database;
  ScriptManager scripts;
  std::unique_ptr<DungeonDescSet> desc;
  std::unique_ptr<orrin::bench::ActorFloor> floor;
  CActor* riddler = nullptr;

  // False, with the reason in the state, when something could not be set up.
  bool Start(benchmark::State& state, bool trapTable) {
    if (!database.load(orrin::test::EmptyItemDescChunks())) {
      state.SkipWithError("the item database did not load");
      return false;
    }
    CDungeonItemManager::GetInstance()->Clear();
    if (!scripts.Initialize()) {
      state.SkipWithError("the script state did not start");
      return false;
    }
    scripts.OpenLibraries(ScriptManager::LibTable);
    floor = std::make_unique<orrin::bench::ActorFloor>(orrin::bench::WalledFloor(kRiddleFloorSide, kRiddleFloorSide));
    AddRiddleRooms(floor->map);
    if (trapTable) {
      desc = std::make_unique<DungeonDescSet>();
      const std::string dungeon =
          "DropRangeTable = { traps = {{{1, 0}, {1, 1}}} } TrapTable = { {11, 0, 10}, {11, 2, 10}, {11, 4, 10} }";
      const std::string floorChunk = "FloorDesc = { map_size = {127, 127}, player_point = {3, 3} }";
      if (!desc->Init(12, 11, &scripts) || !desc->LoadDungeonChunk(dungeon.data(), dungeon.size(), "bench") ||
          !desc->LoadFloorChunk(0, floorChunk.data(), floorChunk.size(), "bench") ||
          !desc->BuildFloorItemList(static_cast<int>(eStockRow::Traps))) {
        state.SkipWithError("the trap table did not load");
        return false;
      }
    }
    floor->StartDarkWithItems(23, desc.get());
    riddler = floor->Add(eActorCategory::Enemy, 70, 60, kRiddleBenchHp, Selvarth::kActorType);
    riddler->rank_ = 3;
    riddler->GetBehaviour()->Setup();
    return true;
  }
  ~RiddleBench() {
    if (floor != nullptr) {
      FloorPopulation none;
      floor->map.SetPopulation(none);
    }
    floor.reset();
    desc.reset();
    scripts.Shutdown();
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    MessageLog::getInstance().Clear();
  }
};

void BM_SelvarthRellocationOfThreeHundredItems(benchmark::State& state) {
  QuietLog quiet;
  RiddleBench bench;
  if (!bench.Start(state, false)) return;
  CDungeonMap& map = bench.floor->map;
  std::vector<LaidItem> laid;
  // {category, type, count, shop goods}
  struct Lot {
    eItemCategory category;
    int type;
    int count;
    bool shop;
  };
  const Lot lots[] = {{eItemCategory::Stair, 0, 30, false},
                      {eItemCategory::Trap, 0, 120, false},
                      {eItemCategory::Drug, 0, 20, true},
                      {eItemCategory::Food, 0, 130, false}};
  int n = 0;
  for (const Lot& lot : lots) {
    for (int i = 0; i < lot.count; ++i, ++n) {
      // The shop goods in the shop room (the first room), on the rows between those RiddleCell
      // walks there; the rest spread.
      const Orrin::Primitive::QzPoint cell =
          lot.shop ? Orrin::Primitive::QzPoint{3 + i % 11, 4 + i / 11 * 2} : RiddleCell(n + 40);
      CItem* item = map.CreateItemByType(static_cast<int>(lot.category), lot.type, cell, PlaceExact);
      if (!bench.floor->setup.Require(item != nullptr, "an item could not be laid")) break;
      if (lot.shop) item->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
      laid.push_back({item, cell});
    }
  }
  auto* riddle = dynamic_cast<RiddleRellocation*>(bench.riddler->GetBehaviour()->GetAttackMethod(
      Selvarth::kRellocationIndex));
  bench.floor->setup.Require(riddle != nullptr, "Selvarth lacks Rellocation at its index");
  bench.floor->setup.Require(laid.size() == 300, "the floor does not hold 300 items");
  if (bench.floor->setup.Failed(state)) return;
  int64_t moved = 0;
  CCommandController steps;
  for (auto _ : state) {
    riddle->Prepare(bench.riddler, nullptr, &steps);
    riddle->shown_ = false;
    riddle->Execute();
    state.PauseTiming();
    for (const LaidItem& l : laid) {
      moved += l.item->GetPoints() != l.cell ? 1 : 0;
      map.PutGameObj(l.cell.x, l.cell.y, l.item);
    }
    steps.Clear();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["moved"] = benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SelvarthRellocationOfThreeHundredItems)->Unit(benchmark::kMicrosecond);

void BM_SelvarthKingsFieldThirtyTraps(benchmark::State& state) {
  QuietLog quiet;
  RiddleBench bench;
  if (!bench.Start(state, true)) return;
  CDungeonMap& map = bench.floor->map;
  auto* riddle = dynamic_cast<RiddleKingsField*>(bench.riddler->GetBehaviour()->GetAttackMethod(
      Selvarth::kKingsFieldIndex));
  bench.floor->setup.Require(riddle != nullptr, "Selvarth lacks KingsField at its index");
  if (bench.floor->setup.Failed(state)) return;
  // Without a sequence each use lays its traps at once (8 to 15).
  riddle->Prepare(bench.riddler, nullptr, nullptr);
  int64_t laid = 0;
  std::vector<CItem*> traps;
  for (auto _ : state) {
    traps.clear();
    while (traps.size() < 30) {
      riddle->Execute();
      if (riddle->CreatedTraps().empty()) break;  // no free cell left
      traps.insert(traps.end(), riddle->CreatedTraps().begin(), riddle->CreatedTraps().end());
    }
    state.PauseTiming();
    laid += static_cast<int64_t>(traps.size());
    for (CItem* trap : traps) map.DestroyGameObj(trap);
    CGameObjManager::GetInstance()->DestroyReleased(nullptr);
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["traps"] = benchmark::Counter(static_cast<double>(laid), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SelvarthKingsFieldThirtyTraps)->Unit(benchmark::kMicrosecond);

void BM_RiddlerCurserReaderTurnOfFiftyActors(benchmark::State& state) {
  QuietLog quiet;
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  CDungeonItemManager::GetInstance()->Clear();
  {
    constexpr int kWidth = 60;
    constexpr int kHeight = 36;
    orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kWidth, kHeight)};
    AddTestRoom(floor.map, 1, 1, kWidth - 2, kHeight - 2);
    floor.StartDarkWithItems(29);
    TurnManager::getInstance();
    CGameObjManager* objects = CGameObjManager::GetInstance();
    const Orrin::Primitive::QzPoint centre{kWidth / 2, kHeight / 2};
    std::vector<orrin::bench::PlacedActor> placed;
    CActor* player = floor.Add(eActorCategory::Player, centre.x, centre.y, kRiddleBenchHp);
    placed.push_back({player, centre, 0});
    std::vector<IItemImpl*> loaves;
    for (int i = 0; i < 6 && player->inventory_ != nullptr; ++i) {
      IItemImpl* loaf = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Food), 0);
      if (loaf != nullptr && player->inventory_->Append(loaf) != nullptr) loaves.push_back(loaf);
    }
    floor.setup.Require(loaves.size() == 6, "the player's loaves could not be made");
    const auto place = [&](int type, int rank, const Orrin::Primitive::QzPoint& cell) {
      CActor* actor = objects->CreateActor(static_cast<int>(eActorCategory::Enemy), type, rank, 1, 0);
      if (!floor.setup.Require(actor != nullptr && floor.map.SetGameObjCell(cell.x, cell.y, actor) &&
                                   actor->GetController() != nullptr,
                               "an enemy could not be made, placed or given its controller")) {
        return;
      }
      actor->hp_ = actor->maxHp_ = kRiddleBenchHp;
      actor->facing_ = CDungeonMap::GetDirection(cell, centre);
      placed.push_back({actor, cell, actor->facing_});
    };
    // The ten of these four: the eight neighbours, then two cells off.
    constexpr int kSteps[][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    const int kinds[] = {Selvarth::kActorType, Selvarth::kActorType, Selvarth::kActorType, Twelk::kActorType,
                         Twelk::kActorType,    Twelk::kActorType,    Pemberlin::kActorType, Pemberlin::kActorType,
                         Pemberlin::kActorType, Pemberlin::kActorType};
    const int ranks[] = {3, 3, 3, 4, 4, 4, 2, 2, 2, 2};
    for (int i = 0; i < 10; ++i) {
      const int ring = i < 8 ? 1 : 2;
      place(kinds[i], ranks[i], {centre.x + kSteps[i % 8][0] * ring, centre.y + kSteps[i % 8][1] * ring});
    }
    // The plain enemies further out, in rings.
    const int plain = ActorTypeOf(eActorType::Mornstel);
    for (int i = 0; i < 39; ++i) {
      const int ring = 3 + i / 8;
      place(plain, 1, {centre.x + kSteps[i % 8][0] * ring, centre.y + kSteps[i % 8][1] * ring});
    }
    floor.setup.Require(placed.size() == 50, "the floor does not hold fifty actors");
    if (floor.setup.Failed(state)) return;
    CActionManager* actions = CActionManager::GetInstance();
    int64_t attacks = 0;
    for (auto _ : state) {
      attacks += orrin::bench::EnemiesAct(placed);
      for (int frame = 0; frame < 400 && !actions->Update(0.05f); ++frame) {
      }
      state.PauseTiming();
      actions->Clear();
      orrin::bench::PutBack(floor.map, placed);
      for (const orrin::bench::PlacedActor& p : placed) p.actor->conditions_.RemoveAll();
      for (IItemImpl* loaf : loaves) {
        loaf->flags_ &= static_cast<uint16_t>(~(ItemStateFlags::Cursed | ItemStateFlags::Blessed));
      }
      floor.map.SetAllExplored(1);
      orrin::bench::ActorFloor::DropEffects();
      MessageLog::getInstance().Clear();
      state.ResumeTiming();
    }
    state.counters["attacks_per_turn"] =
        benchmark::Counter(static_cast<double>(attacks), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = 1000;
    actions->Clear();
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    FloorPopulation none;
    floor.map.SetPopulation(none);
  }
  DestroyDungeonItemManager();
}
BENCHMARK(BM_RiddlerCurserReaderTurnOfFiftyActors)->Unit(benchmark::kMicrosecond);

}  // namespace
