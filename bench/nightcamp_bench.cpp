// The night camp's enemy turn, unseen, on a 60 x 36 floor of 50 actors: 20
// archers of every enemy rank shooting along their rows (arrows, piercing
// arrows and the drink arrows: poison, sleep and the detonating one, whose
// blasts then play), 5 dream eaters lulling and feeding on the partners
// beside them, 5 judges judging the player, and 19 plain foes standing by.
// Each iteration restores HP, conditions and power first (untimed), then
// every character enemy acts once and the queued actions play out.
// Goal: under 0.1 ms CPU a turn in a Release build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/slumbrova.h"
#include "game/actor/chars/thorvel.h"
#include "game/actor/chars/tulveth.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/actor_floor.h"
#include "support/quiet_log.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kCampArchers = 20;
constexpr int kCampEaters = 5;
constexpr int kCampJudges = 5;
constexpr int kCampStanders = 19;
constexpr int32_t kCampHp = 1'000'000;

struct CampActor {
  CActor* actor;
  int method;       // the method it uses each turn
  IGameObj* target;
};

CActor* Place(orrin::bench::ActorFloor& floor, eActorCategory category, int type, int rank, int x, int y) {
  CActor* actor = CGameObjManager::GetInstance()->CreateActor(static_cast<int>(category), type, rank, 1, 0);
  // A refused one is the floor's stand-in off the floor; the set-up check names it.
  if (!floor.setup.Require(actor != nullptr && floor.map.SetGameObjCell(x, y, actor),
                           "a camp actor could not be made or placed")) {
    return floor.Add(category, x, y, kCampHp, type);
  }
  actor->hp_ = actor->maxHp_ = kCampHp;
  return actor;
}

void BM_NightCampEnemyTurn(benchmark::State& state) {
  const QuietLog quiet;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  GameServices::getInstance().gameData = &game;
  ActorServices::getInstance().gameData = &game;
  game.run.playerKills = 230;
  game.run.partnerKills = 20;
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  const auto leave = [] {
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    DestroyDungeonItemManager();
    ActorServices::getInstance().gameData = nullptr;
    GameServices::getInstance().gameData = nullptr;
  };
  // The dream pieces are made by the run's item manager.
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    leave();
    state.SkipWithError("the empty item tables did not load");
    return;
  }
  CDungeonItemManager::GetInstance();
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  CActor* player = Place(floor, eActorCategory::Player, 1, 0, 30, 18);
  std::vector<CActor*> watched{player};
  std::vector<CampActor> camp;
  // Archers in pairs of rows, each facing a partner three cells west of her.
  for (int i = 0; i < kCampArchers; ++i) {
    const int rank = 1 + i % 4;
    const int x = 8 + (i / 10) * 30;
    const int y = 2 + (i % 10) * 3;
    CActor* archer = Place(floor, eActorCategory::Enemy, Tulveth::kActorType, rank, x, y);
    archer->facing_ = static_cast<int>(eDirectionType::West);
    CActor* mark = Place(floor, eActorCategory::Friend, 1, 0, x - 3, y);
    watched.push_back(mark);
    // Rank 1 shoots its arrow, 2 the poison; in the west column 3 the piercing arrow and 4
    // the detonating one, in the east column 3 the sleeping drug and 4 the piercing arrow.
    const bool west = i < 10;
    const int method = rank <= 2 ? rank - 1 : (rank == 3 ? (west ? 1 : 2) : (west ? 2 : 1));
    camp.push_back({archer, method, mark});
  }
  // Dream eaters beside partners of their own, lulling on even turns and feeding on odd ones.
  for (int i = 0; i < kCampEaters; ++i) {
    CActor* eater = Place(floor, eActorCategory::Enemy, Slumbrova::kActorType, 4, 50, 4 + i * 6);
    CActor* sleeper = Place(floor, eActorCategory::Friend, 1, 0, 51, 4 + i * 6);
    sleeper->level_ = 20;
    watched.push_back(sleeper);
    camp.push_back({eater, Slumbrova::kCreatingIndex, sleeper});
    camp.push_back({eater, Slumbrova::kEatingIndex, sleeper});
  }
  // Judges round the player.
  const int judgeCells[kCampJudges][2] = {{29, 17}, {30, 17}, {31, 17}, {29, 19}, {31, 19}};
  for (const auto& cell : judgeCells) {
    CActor* judge = Place(floor, eActorCategory::Enemy, Thorvel::kActorType, 3, cell[0], cell[1]);
    camp.push_back({judge, 0, player});
  }
  for (int i = 0; i < kCampStanders; ++i) Place(floor, eActorCategory::Enemy, 1, 0, 20 + i, 34);
  if (floor.setup.Failed(state)) {
    leave();
    return;
  }
  GameRandom::Instance().setSeed(11);
  int64_t acted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (CActor* w : watched) {
      w->hp_ = kCampHp;
      w->conditions_.RemoveAll();
      w->power_ = w->maxPower_;
      if (w != player) w->exp_ = 1'000'000'000;
    }
    player->hp_ = kCampHp;
    game.SetPower(60);
    MessageLog::getInstance().Clear();
    orrin::bench::ActorFloor::DropEffects();
    state.ResumeTiming();
    for (CampActor& c : camp) {
      CAttackMethod* method = c.actor->GetBehaviour()->GetAttackMethod(c.method);
      // The dream eater's pair: she lulls first, then feeds on the sleeper.
      method->Prepare(c.actor, c.target, nullptr);
      if (!method->CanUse(c.actor) || !method->CanTarget(c.actor, c.target) || !method->CanExecute()) continue;
      method->shown_ = false;
      method->Execute();
      ++acted;
    }
    // The blasts and level changes the turn queued.
    CActionManager* actions = CActionManager::GetInstance();
    for (int frame = 0; frame < 100 && !actions->Update(0.05f); ++frame) {
    }
    // Lulled again next turn: the setups count her uses.
    state.PauseTiming();
    for (CampActor& c : camp) {
      if (c.actor->actorType_ == Slumbrova::kActorType) c.actor->GetBehaviour()->Setup();
    }
    state.ResumeTiming();
  }
  state.counters["acts_per_turn"] = benchmark::Counter(static_cast<double>(acted), benchmark::Counter::kAvgIterations);
  leave();
  if (acted == 0) state.SkipWithError("nobody in the camp acted");
}
BENCHMARK(BM_NightCampEnemyTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
