// One spell card cast the way a card item casts it: a test card in an entry
// of the visit's spell-card table, cast by the player over eight enemies in
// a lit room through the card items' cast (Prepare, target collection,
// visibility, then the shown flow: the eight blows worked out and queued
// with their hit flashes, and the average line). The steps are queued, not
// played. Goal: under 50 us CPU a cast.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "game/action/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/attack/spellcardmethod.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cardimpl.h"
#include "game/item/itemservices.h"
#include "support/actor_floor.h"

namespace {

constexpr int kSpellTargets = 8;
// The table entry the test card takes.
constexpr int kBenchEntry = 0;

// A card of fixed value 10 whose presentation lasts a second.
class BenchSpellCard final : public CAttackSpellMethod {
 public:
  BenchSpellCard() { ApplySpellCardRow(*this, 0); }
  int16_t GetSkillId() const override { return 700; }
  int ComputeEffect(CActor* /*target*/) override { return 10; }
  float PushCardPresentation(CCommandController& /*sequence*/, float time) override { return time + 1.0f; }
};

// A lit room of 6 x 4 cells with the player (the viewer) and eight enemies.
struct SpellRoom {
  orrin::bench::ActorFloor floor{{"........", "........", "........", "........", "........", "........"}};
  CActor* player = nullptr;

  SpellRoom() {
    AddTestRoom(floor.map, 1, 1, 6, 4);
    floor.StartObjects();
    const int cells[kSpellTargets + 1][2] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2},
                                             {2, 3}, {3, 3}, {4, 3}, {5, 3}};
    for (int i = 0; i <= kSpellTargets; ++i) {
      const auto category = i == 0 ? eActorCategory::Player : eActorCategory::Enemy;
      CActor* actor = floor.Add(category, cells[i][0], cells[i][1], 1000000);
      if (i == 0) {
        floor.map.SetViewer(actor);
        player = actor;
      }
    }
  }
};

void BM_SpellCardOverEightTargets(benchmark::State& state) {
  SpellRoom room;
  SpellCardTable table;
  table.Set(kBenchEntry, std::make_unique<BenchSpellCard>());
  std::function<CAttackSpellMethod*(int32_t)>& lookup = ItemServices::Get().spellCard;
  const std::function<CAttackSpellMethod*(int32_t)> saved = lookup;
  lookup = [&table](int32_t index) { return table.Get(index); };
  size_t steps = 0;
  for (auto _ : state) {
    CCommandController sequence;
    CCardImpl::CastSpellCard(sequence, room.player, kBenchEntry, 0.5f);
    steps = sequence.GetStepCount();
    benchmark::DoNotOptimize(steps);
    // The hit flashes never play here: they leave the floor untimed.
    state.PauseTiming();
    orrin::bench::ActorFloor::DropEffects();
    state.ResumeTiming();
  }
  const CAttackSpellMethod* card = table.Get(kBenchEntry);
  if (card->targets_.size() != kSpellTargets) state.SkipWithError("the card did not reach eight targets");
  if (!card->shown_) state.SkipWithError("the cast was not shown");
  lookup = saved;
  MessageLog::GetInstance().Clear();
}
BENCHMARK(BM_SpellCardOverEightTargets);

}  // namespace
