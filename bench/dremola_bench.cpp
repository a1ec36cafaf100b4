// Dremola and her dolls.
// - BM_DremolaEnemyTurnOfTenAndFortyDolls: the enemies' half of a turn of 10
//   enemy Dremolas (ranks 1 to 5) and 40 enemy dolls round the player on a
//   60 x 36 floor, dark and without a viewer (every skill unseen): each
//   decides; the Dremolas beside him summon a doll onto a free neighbour or
//   strike, the dolls beside him strike, the others step. The dolls summoned
//   in a turn go, and everyone goes back to their cells, HP and summon
//   counts between turns (timing paused). Goal: under 1 ms CPU a turn.
// - BM_DremolaPartnerThreeSpritesFrame: one frame (1/60 s) of a partner
//   Dremola walking to and fro with her three doll sprites following and
//   bobbing at their slots: her update and draw (the sprites behind and in
//   front of her included) through the engine renderer on the null device.
//   Goal: under 20 us CPU a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/action/actionmanager.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/dremola.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"

namespace {

// --- the enemy turn ---

constexpr int kDremolaFloorWidth = 60;
constexpr int kDremolaFloorHeight = 36;
constexpr int kDremolaEnemies = 10;
constexpr int kDremolaEnemyDolls = 40;
constexpr int32_t kDremolaBenchHp = 1'000'000;  // nobody falls while it runs

using orrin::bench::PlacedActor;

// Who is not among the placed: the dolls summoned since.
std::vector<CActor*> DremolaDollsSummonedSince(const std::vector<PlacedActor>& placed) {
  std::vector<CActor*> out;
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    const bool known =
        std::any_of(placed.begin(), placed.end(), [actor](const PlacedActor& p) { return p.actor == actor; });
    if (!known) out.push_back(actor);
  }
  return out;
}

void PutDremolaFloorBack(CDungeonMap& map, const std::vector<PlacedActor>& placed) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  for (CActor* doll : DremolaDollsSummonedSince(placed)) {
    map.DetachFromCell(doll);
    objects->Release(doll);
  }
  objects->DestroyReleased(nullptr);
  orrin::bench::PutBack(map, placed);
  for (const PlacedActor& p : placed) {
    if (auto* self = dynamic_cast<Dremola*>(p.actor->GetBehaviour())) self->summonCount_ = 0;
  }
}

void BM_DremolaEnemyTurnOfTenAndFortyDolls(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kDremolaFloorWidth, kDremolaFloorHeight)};
  floor.map.SetDark(true);
  floor.StartObjects();
  // The summons place their dolls through the floor's population.
  FloorPopulation population;
  population.objects = CGameObjManager::GetInstance();
  floor.map.SetPopulation(population);
  GameRandom::Instance().setSeed(11);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::getInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  const Orrin::Primitive::QzPoint centre{kDremolaFloorWidth / 2, kDremolaFloorHeight / 2};
  std::vector<PlacedActor> placed;
  placed.push_back({floor.Add(eActorCategory::Player, centre.x, centre.y, kDremolaBenchHp), centre, 0});
  // Six Dremolas and two dolls beside him; the ring two out holds the other
  // four Dremolas and four dolls, every other cell free for their summons;
  // the other thirty-four stand on two rows further off and walk.
  struct Spot {
    Orrin::Primitive::QzPoint cell;
    bool dremola;
  };
  std::vector<Spot> spots;
  int ring = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      spots.push_back({{centre.x + dx, centre.y + dy}, ring++ < 6});
    }
  }
  ring = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (std::max(std::abs(dx), std::abs(dy)) != 2) continue;
      const int at = ring++;
      if (at % 2 == 0) spots.push_back({{centre.x + dx, centre.y + dy}, at % 4 == 0});
    }
  }
  int dolls = 0;
  for (const Spot& s : spots) dolls += s.dremola ? 0 : 1;
  for (int i = 0; dolls < kDremolaEnemyDolls; ++i, ++dolls) spots.push_back({{3 + i % 27 * 2, 2 + i / 27 * 30}, false});
  int dremolas = 0;
  for (const Spot& s : spots) {
    const int type = s.dremola ? Dremola::kActorType : Doll::kActorType;
    const int rank = s.dremola ? 1 + dremolas++ % 5 : 1;
    CActor* enemy = objects->CreateActor(static_cast<int>(eActorCategory::Enemy), type, rank, 1, 0);
    if (enemy == nullptr || !floor.map.SetGameObjCell(s.cell.x, s.cell.y, enemy) || !enemy->GetController()) {
      state.SkipWithError("an enemy could not be placed");
      return;
    }
    enemy->hp_ = enemy->maxHp_ = kDremolaBenchHp;
    enemy->facing_ = CDungeonMap::GetDirection(s.cell, centre);
    placed.push_back({enemy, s.cell, enemy->facing_});
  }
  if (dremolas != kDremolaEnemies || placed.size() != 1 + kDremolaEnemies + kDremolaEnemyDolls) {
    state.SkipWithError("the floor does not hold ten Dremolas and forty dolls");
    return;
  }
  CActionManager* actions = CActionManager::GetInstance();
  int64_t attacks = 0;
  int64_t summoned = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    attacks += orrin::bench::EnemiesAct(placed);
    state.PauseTiming();
    actions->Clear();
    summoned += static_cast<int64_t>(DremolaDollsSummonedSince(placed).size());
    PutDremolaFloorBack(floor.map, placed);
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["attacks_per_turn"] =
      benchmark::Counter(static_cast<double>(attacks), benchmark::Counter::kAvgIterations);
  state.counters["summons_per_turn"] =
      benchmark::Counter(static_cast<double>(summoned), benchmark::Counter::kAvgIterations);
  if (attacks == 0) state.SkipWithError("nobody attacked");
  if (summoned == 0) state.SkipWithError("no Dremola summoned");
  actions->Clear();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_DremolaEnemyTurnOfTenAndFortyDolls)->Unit(benchmark::kMicrosecond);

// --- a frame of the partner with her three sprites ---

constexpr float kDremolaFrame = 1.0f / 60.0f;

void BM_DremolaPartnerThreeSpritesFrame(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("no engine or sample archives");
    return;
  }
  orrin::bench::ActorFloor floor{{".....", ".....", "....."}};
  floor.StartObjects();
  CActor* partner = floor.Add(eActorCategory::Friend, 2, 1, 100, Dremola::kActorType);
  partner->SetTexture(1);  // a sample sheet: the bench loads no status data, which names hers
  auto* self = dynamic_cast<Dremola*>(partner->GetBehaviour());
  if (self == nullptr || partner->GetFrameTable().empty()) {
    state.SkipWithError("the partner is no Dremola or has no sheet");
    return;
  }
  constexpr int kSouth = 4;
  partner->facing_ = kSouth;
  partner->curAnim_ = AnimIndex::Walk + kSouth;
  partner->pixelPos_ = {250.0f, 150.0f};
  for (int kind = 0; kind < Dremola::kMaxDollSprites; ++kind) {
    self->AddDollSprite(static_cast<Dremola::eDollType>(kind), kind);
  }
  if (self->GetDollSprites().size() != static_cast<size_t>(Dremola::kMaxDollSprites)) {
    state.SkipWithError("she does not keep three sprites");
    return;
  }
  const FloatPoint camera{0.0f, 0.0f};
  // She walks a cell south and back (100 pixels, 6 a frame): the sprites
  // follow; a step rests on the turn, where they settle and bob.
  float step = 6.0f;
  float drawnLift = 0.0f;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    partner->pixelPos_.y += step;
    if (partner->pixelPos_.y >= 250.0f || partner->pixelPos_.y <= 150.0f) step = -step;
    partner->Update(kDremolaFrame);
    engine.frame([&] { partner->Draw(engine.renderer->getSpriteDraw(), camera); });
    drawnLift = self->GetDollSprites()[0].position.y - self->GetDollSpriteEffect(0)->pixelPos_.y;
  }
  // Still three, bobbing above their points, drawn through her hooks.
  if (self->GetDollSprites().size() != static_cast<size_t>(Dremola::kMaxDollSprites)) {
    state.SkipWithError("a sprite was lost");
  }
  for (unsigned i = 0; i < self->GetDollSprites().size(); ++i) {
    if (self->GetDollSpriteEffect(i)->visible_ != 0) state.SkipWithError("a sprite was left to the floor to draw");
  }
  if (drawnLift < 5.0f - 1e-3f || drawnLift > 15.0f + 1e-3f) state.SkipWithError("a sprite did not bob");
  self->ClearDollSprites();
}
BENCHMARK(BM_DremolaPartnerThreeSpritesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
