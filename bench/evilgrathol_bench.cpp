// The hall boss.
// - BM_EvilGratholDreamSpread: its dream on a 127 x 127 hall: five items of
//   the floor's general list and twenty revealed traps, each at a random free
//   place. Between runs every item goes again and the dream count is set
//   back (timing paused). Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/evilgrathol.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/yard_tables.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

// The FloorDesc text below repeats this number in map_size, so the two must change together.
constexpr int kDreamSide = 127;

// Every item off the floor.
void ClearDreamItems(CDungeonMap& map) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  // The head is fetched anew on each pass, since the items leave the list as they go; the loop
  // ends once the list is empty.
  while (IGameObj* item = objects->GetList(eGameObjType::Item).head) {
    map.UnlinkGameObj(item);
    objects->Release(item);
  }
  objects->DestroyReleased(nullptr);
}

// Only SpreadItems is timed. The tables and both stock lists come first, then the floor they are
// attached to, then the boss whose dream is run.
void BM_EvilGratholDreamSpread(benchmark::State& state) {
  orrin::test::LoadedItemDatabase database;
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  if (!database.load(chunks)) {
    state.SkipWithError("the item database did not load");
    return;
  }
  // This manager is shared by the whole process, so anything left in it goes before the tables
  // load.
  CDungeonItemManager::GetInstance()->Clear();
  orrin::bench::YardTables tables;
  if (!tables.Load(state, 11,
                   "DropRangeTable = { items = {{{1, 0}, {0, 0}}}, traps = {{{1, 0}, {0, 0}}} } "
                   "ItemDropTable = { {11, 1, 5}, {11, 3, 5} } TrapTable = { {11, 1, 5}, {11, 4, 5}, {11, 8, 1} }",
                   "FloorDesc = { map_size = {127, 127}, player_point = {2, 2} }")) {
    return;
  }
  if (!tables.desc().BuildFloorItemList(static_cast<int>(eStockRow::Items)) ||
      !tables.desc().BuildFloorItemList(static_cast<int>(eStockRow::Traps))) {
    state.SkipWithError("the floor's stock lists did not build");
    return;
  }
  orrin::bench::ActorFloor floor{std::vector<std::string>(kDreamSide, std::string(kDreamSide, '.'))};
  // The room spans cells 1 to 125 each way, which leaves a ring one cell wide outside it.
  AddTestRoom(floor.map, 1, 1, kDreamSide - 2, kDreamSide - 2);
  floor.StartObjects();
  tables.Attach(floor.map, CDungeonItemManager::GetInstance());
  // Seeded once, not per run: the runs draw different places, but in the same sequence each time
  // the bench starts.
  GameRandom::Instance().setSeed(11);
  CActor* player = floor.Add(eActorCategory::Player, 60, 70, 1000000);
  floor.map.SetViewer(player);
  CActor* boss = floor.Add(eActorCategory::Boss, 60, 60, 1000000, EvilGrathol::kActorType);
  auto* grathol = dynamic_cast<EvilGrathol*>(boss->GetBehaviour());
  // A null grathol makes dream null too, so the one check below covers both casts and the loop can
  // use grathol directly.
  auto* dream = grathol != nullptr ? dynamic_cast<DreamMagic*>(grathol->GetAttackMethod(EvilGrathol::kDreamMagicIndex))
                                   : nullptr;
  if (dream == nullptr) {
    state.SkipWithError("the boss has no dream");
    return;
  }
  dream->Prepare(boss, nullptr, nullptr);
  int placed = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    // Clearing at the start of a run leaves the last run's items on the floor, hence the extra
    // call after the loop.
    ClearDreamItems(floor.map);
    grathol->dreams_ = 0;
    state.ResumeTiming();
    dream->SpreadItems();
    state.PauseTiming();
    // Overwritten each time, so the counter shows the last run and not an average.
    placed = CGameObjManager::GetInstance()->GetList(eGameObjType::Item).count;
    state.ResumeTiming();
  }
  state.counters["placed"] = placed;
  // Only reported; nothing here compares the measured time with it.
  state.counters["goal_ms"] = 1.0;
  // With five items and twenty traps the bound is 5 + 20 / 2 = 15: 15 placed passes, 14 is an
  // error.
  if (placed < DreamMagic::kItems + DreamMagic::kTraps / 2) state.SkipWithError("too few items placed");
  // The items go while the map that links them still stands.
  ClearDreamItems(floor.map);
  MessageLog::getInstance().Clear();
  DestroyDungeonItemManager();
}
BENCHMARK(BM_EvilGratholDreamSpread)->Unit(benchmark::kMicrosecond);

}  // namespace
