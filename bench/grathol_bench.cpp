// The sword lord.
// - BM_GratholTurn: one turn of a rank-3 Grathol with its five minions among
//   44 other actors (four partners, the rest plain enemies), unseen: its
//   attack decision and attack, then its end-of-turn schedule with the
//   support cycle's buff of every enemy and a beam (the proton beam with its
//   fires, 30 % of every foe's HP), every queued action played to its end at
//   once. Between turns every foe is whole again, the fires go and the
//   counters are set back to the buff and the beam (timing paused).
//   Goal: 0.1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/grathol.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kGratholSide = 60;
constexpr int kGratholOthers = 44;
constexpr int32_t kGratholHp = 1000000000;

// Plays every queued action to its end; false when they do not end.
bool PlayQueued() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000; ++frame) {
    if (actions->Update(0.05f)) return true;
  }
  return false;
}

// Every landform off the floor (the beam's fires).
void DropLandforms(CDungeonMap& map) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  while (IGameObj* landform = objects->GetList(eGameObjType::Landform).head) {
    map.UnlinkGameObj(landform);
    objects->Release(landform);
  }
  objects->DestroyReleased(nullptr);
}

void BM_GratholTurn(benchmark::State& state) {
  orrin::bench::ActorFloor floor{std::vector<std::string>(36, std::string(kGratholSide, '.'))};
  AddTestRoom(floor.map, 1, 1, kGratholSide - 2, 34);
  floor.StartObjects();
  GameRandom::Instance().setSeed(23);
  std::vector<CActor*> all;
  CActor* player = floor.Add(eActorCategory::Player, 20, 20, kGratholHp);
  all.push_back(player);
  CActor* boss = floor.Add(eActorCategory::Boss, 30, 18, kGratholHp, Grathol::kActorType);
  all.push_back(boss);
  boss->SetRank(3);
  for (int i = 0; i < 5; ++i) {
    all.push_back(floor.Add(eActorCategory::Enemy, 26 + 2 * i, 10, kGratholHp, Grathol::kFirstMinion + i));
  }
  for (int i = 0; i < kGratholOthers; ++i) {
    const eActorCategory category = i < 4 ? eActorCategory::Friend : eActorCategory::Enemy;
    all.push_back(floor.Add(category, 3 + (i % 11) * 5, 24 + (i / 11) * 2, kGratholHp));
  }
  if (floor.setup.Failed(state)) return;
  auto* grathol = dynamic_cast<Grathol*>(boss->GetBehaviour());
  if (grathol == nullptr) {
    state.SkipWithError("the boss has no behaviour");
    return;
  }
  boss->GetBehaviour()->Setup();
  if (grathol->GetAttackMethodCount() != Grathol::kFistStrikeIndex + 1) {
    state.SkipWithError("the boss is not in its last form");
    return;
  }
  bool ended = true;
  for (auto _ : state) {
    state.PauseTiming();
    DropLandforms(floor.map);
    for (CActor* actor : all) actor->hp_ = actor->maxHp_;
    grathol->support_ = 0;
    grathol->beam_ = 1;
    state.ResumeTiming();
    if (grathol->FindTargetAndDecide()) {
      grathol->ChooseSkill(false);
      grathol->PerformAttack();
    }
    grathol->OnTurnAI();
    ended = PlayQueued() && ended;
    state.PauseTiming();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["goal_us"] = 100;
  if (!ended) state.SkipWithError("the turn's actions did not end");
  if (player->hp_ == player->maxHp_ && grathol->beam_ != 2) state.SkipWithError("no beam was fired");
  DropLandforms(floor.map);
}
BENCHMARK(BM_GratholTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
