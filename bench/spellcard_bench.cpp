// Spell cards.
// - BM_SpellCardOverEightTargets: one card cast the way a card item casts
//   it: a test card in an entry of the visit's spell-card table, cast by the
//   player over eight enemies in a lit room through the card items' cast
//   (Prepare, target collection, visibility, then the shown flow: the eight
//   blows worked out and queued with their hit flashes, and the average
//   line). The steps are queued, not played. Goal: under 50 us CPU a cast.
// - BM_RoomCardUnseenByPartnerOverThirtyFoes: the dolls' war cast unseen by
//   a partner in a room of 30 enemies and two of its summoned dolls: target
//   collection, 30 rolls and blows, the dolls' conditions. Goal: under 1 ms.
// - BM_ShownCardFrame: one frame (1/60 s) of the abyss nova's shown form
//   while its presentation plays (its set starts, camera and set shakes, the
//   camera release), averaged over the presentation's frames. Goal: under
//   0.5 ms a frame.
// - BM_PerfectFreezeUnseenOnABigFloor: the perfect freeze cast unseen by the
//   player on a 127 x 127 hall with 30 foes, 100 puddles and 100 fires: four
//   hits and the freeze on each foe, then the floor clean-up (the puddles
//   become icicles, the fires go out). Goal: under 1 ms.
// - BM_DivineSpiritOrbsUnseenOverThirtyFoes: the spirit orbs' ten hits on
//   each of 30 foes, unseen, with the total lines. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/actortypes.h"
#include "game/attack/conditioncards.h"
#include "game/attack/ownflowcards.h"
#include "game/attack/roomstrikecards.h"
#include "game/attack/spellcardmethod.h"
#include "game/attack/strikesequencecards.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dictionaries/landformtable.h"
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
  if (room.floor.setup.Failed(state)) return;
  SpellCardTable table;
  table.Set(kBenchEntry, std::make_unique<BenchSpellCard>());
  std::function<CAttackSpellMethod*(int32_t)>& lookup = ItemServices::getInstance().spellCard;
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
  MessageLog::getInstance().Clear();
}
BENCHMARK(BM_SpellCardOverEightTargets);

constexpr int kCrowd = 30;

// A lit room of 9 x 5 cells with the player, a partner, two of its summoned
// dolls and 30 enemies.
struct CrowdRoom {
  orrin::bench::ActorFloor floor{{"...........", "...........", "...........", "...........", "...........",
                                  "...........", "..........."}};
  CActor* player = nullptr;
  CActor* partner = nullptr;

  CrowdRoom() {
    AddTestRoom(floor.map, 1, 1, 9, 5);
    floor.StartObjects();
    player = floor.Add(eActorCategory::Player, 1, 1, 1000000);
    floor.map.SetViewer(player);
    partner = floor.Add(eActorCategory::Friend, 2, 1, 1000000);
    for (int x : {3, 4}) {
      CActor* doll = floor.Add(eActorCategory::Friend, x, 1, 1000000, ActorTypeOf(eActorType::Doll));
      doll->stateFlags_ |= ActorState::Summoned;
    }
    int placed = 0;
    for (int y = 2; y <= 5 && placed < kCrowd; ++y) {
      for (int x = 1; x <= 9 && placed < kCrowd; ++x, ++placed) floor.Add(eActorCategory::Enemy, x, y, 1000000000);
    }
  }
};

// Casts the card unseen from `user` once per iteration; an error unless it
// reached the whole crowd.
void CastUnseenOverTheCrowd(benchmark::State& state, CAttackSpellMethod& card, CActor* user, const char* missed) {
  for (auto _ : state) {
    CCommandController sequence;
    card.Prepare(user, nullptr, &sequence);
    card.CanExecute();
    card.shown_ = false;
    card.ExecuteFrom(0.0f);
    benchmark::DoNotOptimize(card.targets_.size());
    state.PauseTiming();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  if (card.targets_.size() != kCrowd) state.SkipWithError(missed);
  MessageLog::getInstance().Clear();
}

void BM_RoomCardUnseenByPartnerOverThirtyFoes(benchmark::State& state) {
  CrowdRoom room;
  if (room.floor.setup.Failed(state)) return;
  CDollsWarMethod card;
  CastUnseenOverTheCrowd(state, card, room.partner, "the card did not reach the 30 foes");
}
BENCHMARK(BM_RoomCardUnseenByPartnerOverThirtyFoes)->Unit(benchmark::kMicrosecond);

void BM_ShownCardFrame(benchmark::State& state) {
  SpellRoom room;
  if (room.floor.setup.Failed(state)) return;
  CAbyssNovaMethod card;
  constexpr float kFrame = 1.0f / 60.0f;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CCommandController sequence;
    card.Prepare(room.player, nullptr, &sequence);
    card.CanExecute();
    card.shown_ = true;
    card.ExecuteFrom(0.0f);
    sequence.Start();
    state.ResumeTiming();
    for (int frame = 0; frame < 600 && !sequence.IsFinished(); ++frame, ++frames) sequence.Update(kFrame);
    state.PauseTiming();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  // The time of one frame: the iteration's time over its frames.
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShownCardFrame)->Unit(benchmark::kMicrosecond);

constexpr int kBigSide = 127;
constexpr int kPuddlesAndFires = 200;

// A 127 x 127 hall, one room inside its border, with the player in a corner
// and 30 foes in the two rows beside it; landforms come from the object list.
struct BigHall {
  orrin::bench::ActorFloor floor{std::vector<std::string>(kBigSide, std::string(kBigSide, '.'))};
  CActor* player = nullptr;

  BigHall() {
    AddTestRoom(floor.map, 1, 1, kBigSide - 2, kBigSide - 2);
    floor.StartObjects();
    FloorPopulation population;
    population.objects = CGameObjManager::GetInstance();
    population.makeLandform = [](int32_t type) { return CGameObjManager::GetInstance()->CreateLandform(type); };
    floor.map.SetPopulation(population);
    player = floor.Add(eActorCategory::Player, 1, 1, 1000000);
    floor.map.SetViewer(player);
    for (int i = 0; i < kCrowd; ++i) floor.Add(eActorCategory::Enemy, 2 + i % 15, 2 + i / 15, 1000000000);
  }
  // Puddles and fires, one in two, spread over the hall away from the foes.
  void Lay() {
    for (int i = 0; i < kPuddlesAndFires; ++i) {
      const auto type = i % 2 == 0 ? eLandformType::Puddle : eLandformType::Fire;
      floor.map.CreateLandform(static_cast<int>(type), {5 + (i * 7) % 115, 10 + (i * 13) % 110}, PlaceExact);
    }
  }
  static void ClearLandforms() {
    CGameObjManager* objects = CGameObjManager::GetInstance();
    while (IGameObj* landform = objects->GetList(eGameObjType::Landform).head) objects->Release(landform);
    objects->DestroyReleased(nullptr);
  }
};

void BM_PerfectFreezeUnseenOnABigFloor(benchmark::State& state) {
  BigHall hall;
  if (hall.floor.setup.Failed(state)) return;
  CPerfectFreezeMethod card;
  int32_t landforms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BigHall::ClearLandforms();
    hall.Lay();
    landforms = CGameObjManager::GetInstance()->GetList(eGameObjType::Landform).count;
    state.ResumeTiming();
    CCommandController sequence;
    card.Prepare(hall.player, nullptr, &sequence);
    card.CanExecute();
    card.shown_ = false;
    card.ExecuteFrom(0.0f);
    benchmark::DoNotOptimize(card.targets_.size());
    state.PauseTiming();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  if (card.targets_.size() != kCrowd) state.SkipWithError("the freeze did not reach the 30 foes");
  if (landforms != kPuddlesAndFires) state.SkipWithError("the hall did not hold its 200 puddles and fires");
  BigHall::ClearLandforms();
  MessageLog::getInstance().Clear();
}
BENCHMARK(BM_PerfectFreezeUnseenOnABigFloor)->Unit(benchmark::kMicrosecond);

void BM_DivineSpiritOrbsUnseenOverThirtyFoes(benchmark::State& state) {
  CrowdRoom room;
  if (room.floor.setup.Failed(state)) return;
  CDivineSpiritOrbsMethod card;
  card.range_ = 13;  // the whole crowd within the diamond
  card.sightRange_ = 13;
  CastUnseenOverTheCrowd(state, card, room.player, "the orbs did not reach the 30 foes");
}
BENCHMARK(BM_DivineSpiritOrbsUnseenOverThirtyFoes)->Unit(benchmark::kMicrosecond);

}  // namespace
