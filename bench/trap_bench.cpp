// One trap step on the player in a room of eight actors: the activation roll,
// the trap action's start (the kind's Activate on its sequence) and what the
// kind queues, for the Blast and the Wonder traps, in the animated form (the
// player sees the room) and in the immediate form (nobody sees it). The
// steps and actions are queued, not played: playing them is the command
// controller's and the actions' own cost. Goal: under 50 us CPU a step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/trapkinds.h"
#include "support/actor_floor.h"

namespace {

constexpr int kTrapRoomActors = 8;
constexpr int kTrapBagItems = 6;

// A floor of two rooms; the player (the viewer) and seven enemies in the
// first, six food items in the player's bag.
struct TrapRoom {
  orrin::bench::ActorFloor floor{
      {"............", "............", "............", "............", "............", "............"}};
  CDungeonMap& map = floor.map;
  CActor* player = nullptr;
  std::vector<std::unique_ptr<IItemImpl>> bag;

  TrapRoom() {
    CActionManager::DestroyInstance();
    AddTestRoom(map, 1, 1, 6, 4);
    AddTestRoom(map, 8, 1, 10, 4);
    floor.StartObjects();
    const int cells[kTrapRoomActors][2] = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}};
    for (int i = 0; i < kTrapRoomActors; ++i) {
      const auto category = i == 0 ? eActorCategory::Player : eActorCategory::Enemy;
      CActor* actor = floor.Add(category, cells[i][0], cells[i][1], 100);
      if (i == 0) player = actor;
    }
    if (!floor.setup.Require(player->inventory_ != nullptr, "the player has no bag")) return;
    for (int i = 0; i < kTrapBagItems; ++i) {
      bag.push_back(CreateInitializedItem(static_cast<int>(eItemCategory::Food), i));
      if (!floor.setup.Require(bag.back() != nullptr && player->inventory_->Append(bag.back().get()) != nullptr,
                               "a food item could not be made or put in the bag")) {
        return;
      }
    }
  }
  ~TrapRoom() {
    for (auto& item : bag) player->inventory_->Remove(item.get());
    CActionManager::DestroyInstance();
  }
};

void TrapStep(benchmark::State& state, eTrapType type, bool seen) {
  TrapRoom room;
  // A dark floor: the player sees his room; without a viewer nobody sees anything.
  room.map.SetDark(true);
  room.map.SetViewer(seen ? room.player : nullptr);
  std::unique_ptr<IItemImpl> item = CreateInitializedItem(static_cast<int>(eItemCategory::Trap), static_cast<int>(type));
  CTrapImpl* trap = AsTrap(item.get());
  if (room.floor.setup.Failed(state)) return;
  if (trap == nullptr) {
    state.SkipWithError("the trap could not be made");
    return;
  }
  using TrapAction = CCmdAction<CTrapImpl, CActor>;
  size_t queued = 0;
  for (auto _ : state) {
    const bool fires = trap->RollActivation(room.player);
    benchmark::DoNotOptimize(fires);
    TrapAction action(room.player, trap, [](CTrapImpl* owner, CCommandController& steps, CActor* target) {
      return owner->Trigger(&steps, target);
    });
    action.Start();
    queued += action.GetSequence().GetStepCount() + CActionManager::GetInstance()->GetConcurrentCount() +
              CActionManager::GetInstance()->GetPendingConcurrentCount() + CActionManager::GetInstance()->GetQueueSize();
    // Nothing queued plays here: it leaves the floor untimed.
    state.PauseTiming();
    CActionManager::GetInstance()->Clear();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  // What a step queued: the steps of its sequence plus actions.
  state.counters["queued"] = benchmark::Counter(static_cast<double>(queued), benchmark::Counter::kAvgIterations);
  if (state.iterations() > 0 && queued == 0) state.SkipWithError("the trap queued nothing");
}

void BM_TrapStepBlastSeen(benchmark::State& state) { TrapStep(state, eTrapType::Blast, true); }
void BM_TrapStepBlastUnseen(benchmark::State& state) { TrapStep(state, eTrapType::Blast, false); }
void BM_TrapStepWonderSeen(benchmark::State& state) { TrapStep(state, eTrapType::Wonder, true); }
void BM_TrapStepWonderUnseen(benchmark::State& state) { TrapStep(state, eTrapType::Wonder, false); }
BENCHMARK(BM_TrapStepBlastSeen);
BENCHMARK(BM_TrapStepBlastUnseen);
BENCHMARK(BM_TrapStepWonderSeen);
BENCHMARK(BM_TrapStepWonderUnseen);

}  // namespace
