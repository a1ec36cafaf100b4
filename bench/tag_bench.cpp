// One read tag's flight across a long floor: the reader at the west end of
// a 128-cell row faces east; the magic walks 126 cells over 50 items lying
// on its line, past 50 actors standing beside it, to the enemy at the far
// end, and queues the reader's motion, the projectile and a Freeze tag's
// effect on that enemy. The floor is lit, so every cell is seen. The steps
// are queued, not played. Goal: under 50 us CPU a read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/tagkinds.h"
#include "support/actor_floor.h"

namespace {

constexpr int kTagFloorWidth = 128;
constexpr int kTagLineItems = 50;
constexpr int kTagSideActors = 50;

struct TagLine {
  orrin::bench::ActorFloor floor{std::vector<std::string>(3, std::string(kTagFloorWidth, '.'))};
  CDungeonMap& map = floor.map;
  CActor* reader = nullptr;
  CActor* target = nullptr;
  std::vector<std::unique_ptr<IItemImpl>> lying;

  TagLine() {
    CActionManager::DestroyInstance();
    floor.StartObjects();
    reader = floor.Add(eActorCategory::Player, 0, 1, 100);
    reader->facing_ = 2;
    target = floor.Add(eActorCategory::Enemy, kTagFloorWidth - 1, 1, 100);
    for (int i = 0; i < kTagSideActors; ++i) floor.Add(eActorCategory::Enemy, 2 + 2 * i, i % 2 == 0 ? 0 : 2, 100);
    CGameObjManager* objects = CGameObjManager::GetInstance();
    for (int i = 0; i < kTagLineItems; ++i) {
      lying.push_back(CreateInitializedItem(static_cast<int>(eItemCategory::Food), 0));
      CItem* object = lying.back() != nullptr ? objects->CreateItem(lying.back().get()) : nullptr;
      floor.setup.Require(object != nullptr && map.SetGameObjCell(2 + 2 * i, 1, object),
                          "a floor item could not be made or placed");
    }
    map.SetViewer(reader);
  }
  ~TagLine() {
    // The map items only point to the items the bench owns.
    for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Item)) {
      static_cast<CItem*>(obj)->ExchangeImpl(nullptr);
    }
    CActionManager::DestroyInstance();
  }
};

void BM_TagReadFlight(benchmark::State& state) {
  TagLine line;
  std::unique_ptr<IItemImpl> item =
      CreateInitializedItem(static_cast<int>(eItemCategory::Tag), static_cast<int>(eTagType::FreezeTag));
  CTagImpl* tag = AsTag(item.get());
  if (line.floor.setup.Failed(state)) return;
  if (tag == nullptr) {
    state.SkipWithError("the tag could not be made");
    return;
  }
  size_t queued = 0;
  for (auto _ : state) {
    CCommandController sequence;
    tag->Use(sequence, line.reader, nullptr, 0.0f);
    queued += sequence.GetStepCount();
    state.PauseTiming();
    sequence.Clear();
    CActionManager::GetInstance()->Clear();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["queued"] = benchmark::Counter(static_cast<double>(queued), benchmark::Counter::kAvgIterations);
  if (state.iterations() > 0 && queued == 0) state.SkipWithError("the read queued nothing");
}
BENCHMARK(BM_TagReadFlight);

}  // namespace
