// The two playable fairies' widest skills, unseen (a dark floor without a
// viewer), on a walled 40 x 30 floor with one 20 x 14 room:
// - BM_LionWedgeOverTwentyActors: PlayerNevelisk, leading and facing
//   north-east, strikes the 7 x 7 quadrant ahead holding 20 enemies and
//   rolls the fire of each of its 48 cells. Goal: under 0.5 ms CPU.
// - BM_FourSeasonsOverTwentyOfFiftyActors: PlayerMorlevan as a partner
//   calls the seasons on the 20 enemies of her room, among 50 actors on the
//   floor (the rest in the corridor band below the room). Goal: under 1 ms CPU.
// Between uses (timing paused) the fires, mushrooms and bamboo go, and
// everybody is back at full HP without conditions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/playermorlevan.h"
#include "game/actor/chars/playernevelisk.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"

namespace {

constexpr int kPlayerCharsWidth = 40;
constexpr int kPlayerCharsHeight = 30;
constexpr int32_t kPlayerCharsHp = 1'000'000;  // nobody falls while it runs

struct PlayerCharsFloor {
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kPlayerCharsWidth, kPlayerCharsHeight)};
  std::vector<CActor*> actors;

  PlayerCharsFloor() {
    AddTestRoom(floor.map, 2, 2, 21, 15);
    floor.StartDarkWithItems(7);
    TurnManager::getInstance();
  }
  CActor* Add(eActorCategory category, int x, int y, int type) {
    CActor* actor = floor.Add(category, x, y, kPlayerCharsHp, type);
    actors.push_back(actor);
    return actor;
  }
  // Everybody whole again and the floor clear of what the use left.
  void Restore() {
    for (CActor* actor : actors) {
      actor->hp_ = actor->maxHp_;
      actor->conditions_.RemoveAll();
    }
    CGameObjManager* objects = CGameObjManager::GetInstance();
    while (IGameObj* landform = objects->GetList(eGameObjType::Landform).head) floor.map.DestroyGameObj(landform);
    orrin::bench::ActorFloor::DropEffects();
    objects->DestroyReleased(nullptr);
    MessageLog::getInstance().Clear();
    TurnManager::getInstance()->GetRunner().ClearReactions();
  }
  void Use(CActor* user, int index) {
    CAttackMethod* method = user->GetBehaviour()->GetAttackMethod(index);
    (void)CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(user, nullptr, method));
  }
};

void BM_LionWedgeOverTwentyActors(benchmark::State& state) {
  QuietLog quiet;
  PlayerCharsFloor f;
  CActor* lion = f.Add(eActorCategory::Player, 5, 13, PlayerNevelisk::kActorType);
  lion->facing_ = 1;  // north-east
  int placed = 0;
  for (int dy = 0; dy < 7 && placed < 20; ++dy) {
    for (int dx = 1; dx < 7 && placed < 20; dx += 2) {
      f.Add(eActorCategory::Enemy, 5 + dx, 13 - dy, 0);
      ++placed;
    }
  }
  if (f.floor.setup.Failed(state)) return;
  size_t struck = 0;
  for (auto _ : state) {
    f.Use(lion, 4);
    state.PauseTiming();
    struck = 0;
    for (CActor* actor : f.actors) struck += actor != lion && actor->hp_ < actor->maxHp_ ? 1 : 0;
    f.Restore();
    state.ResumeTiming();
  }
  state.counters["struck"] = static_cast<double>(struck);
}
BENCHMARK(BM_LionWedgeOverTwentyActors)->Unit(benchmark::kMicrosecond);

void BM_FourSeasonsOverTwentyOfFiftyActors(benchmark::State& state) {
  QuietLog quiet;
  PlayerCharsFloor f;
  f.Add(eActorCategory::Player, 4, 4, 1);
  CActor* fairy = f.Add(eActorCategory::Friend, 5, 4, PlayerMorlevan::kActorType);
  for (int i = 0; i < 20; ++i) f.Add(eActorCategory::Enemy, 8 + (i % 10), 8 + 2 * (i / 10), 0);
  for (int i = 0; i < 28; ++i) f.Add(eActorCategory::Enemy, 2 + i, 20 + (i % 2) * 3, 0);
  if (f.floor.setup.Failed(state)) return;
  for (auto _ : state) {
    f.Use(fairy, PlayerMorlevan::kSeasonsIndex);
    state.PauseTiming();
    f.Restore();
    state.ResumeTiming();
  }
  state.counters["actors"] = static_cast<double>(f.actors.size());
}
BENCHMARK(BM_FourSeasonsOverTwentyOfFiftyActors)->Unit(benchmark::kMicrosecond);

}  // namespace
