// Talvo.
// - BM_SealingNeedleAlong127Cells: the player's needle fired east along a
//   lit row of 127 cells holding 30 other actors, every one of them a
//   target: CanExecute and Execute, the shown form (the projectile, the hits
//   and the average line queued, not played). Goal: under 50 us CPU a shot.
// - BM_TurnOfFiftyWithTheBossDispellingAPartyOfFive: one full turn of 50
//   actors (the player, 4 partners, 44 enemies and a boss Talvo) on a
//   127 x 127 floor, the others acting through instant test actions as in the
//   turn-cycle bench, while the boss's turn end strips every one of the five
//   of its good condition. The camera looks off the floor, so no use is seen
//   and none plays its presentation. The conditions are given back between
//   turns (timing paused). Goal: under 1 ms CPU a turn.
// - BM_PartnerInFantasyNatureFrame: one frame (1/60 s) of a partner Talvo in
//   fantasy nature, floating and translucent between her two looping auras:
//   her update and draw (the auras' included) through the engine renderer on
//   the null device, her sheet's frame list read from the run folder. Goal:
//   under 20 us CPU a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/chars/talvo.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/actorturnrules.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "support/instant_action.h"
#include "support/quiet_log.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kTalvoType = Talvo::kActorType;
constexpr float kTalvoFrame = 1.0f / 60.0f;

// --- the needle ---

constexpr int kNeedleCells = 127;
constexpr int kNeedleTargets = 30;
constexpr int kNeedleIndex = 3;  // the player's list: attack, orb, buster, needle, barrier

void BM_SealingNeedleAlong127Cells(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{{std::string(kNeedleCells, '.')}};
  floor.StartObjects();
  GameRandom::Instance().setSeed(3);
  CActor* user = floor.Add(eActorCategory::Player, 0, 0, 1000000, kTalvoType);
  floor.map.SetViewer(user);
  user->facing_ = 2;  // east, along the row
  // Foes and partners alternate on every fourth cell: the needle passes through all.
  for (int i = 0; i < kNeedleTargets; ++i) {
    const auto category = i % 5 == 4 ? eActorCategory::Friend : eActorCategory::Enemy;
    floor.Add(category, 4 + i * 4, 0, 1000000000);
  }
  CAttackMethod* needle = user->GetBehaviour()->GetAttackMethod(kNeedleIndex);
  if (dynamic_cast<SealingNeedle*>(needle) == nullptr) {
    state.SkipWithError("the player's list holds no needle");
    return;
  }
  size_t steps = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    CCommandController sequence;
    needle->Prepare(user, nullptr, &sequence);
    needle->shown_ = needle->IsVisible();  // as the attack action decides it
    needle->CanExecute();
    needle->Execute();
    steps = sequence.GetStepCount();
    benchmark::DoNotOptimize(steps);
    // The projectile never plays here: it leaves the floor untimed.
    state.PauseTiming();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  if (needle->targets_.size() != kNeedleTargets) state.SkipWithError("the needle did not reach all 30");
  if (!needle->shown_) state.SkipWithError("the shot was not shown");
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_SealingNeedleAlong127Cells);

// --- the boss's dispel pass within a turn ---

constexpr int kTurnFloorSize = 127;
constexpr int kPartyPartners = 4;
constexpr int kTurnEnemies = 44;

using orrin::bench::InstantController;

void GiveStrength(CActor& actor) { actor.conditions_.Add(static_cast<int>(eConditionType::Strong), -1, false); }

void BM_TurnOfFiftyWithTheBossDispellingAPartyOfFive(benchmark::State& state) {
  QuietLog quiet;
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonMap map;
  BuildFloor(map, std::vector<std::string>(kTurnFloorSize, std::string(kTurnFloorSize, '.')));
  objects->Initialize(&map);
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera.SetPosition(-100000.0f, -100000.0f);
  map.SetCamera(&camera);
  std::vector<std::unique_ptr<InstantController>> controllers;
  orrin::bench::SetupCheck setup;
  auto add = [&](eActorCategory category, int x, int y, int decision, int type) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), type, 0, 1, 0);
    if (!setup.Require(actor != nullptr && map.SetGameObjCell(x, y, actor), "an actor could not be made or placed")) {
      return static_cast<CActor*>(nullptr);
    }
    actor->hp_ = actor->maxHp_ = 1000000;
    controllers.push_back(std::make_unique<InstantController>(actor, decision));
    return actor;
  };
  std::vector<CActor*> party;
  party.push_back(add(eActorCategory::Player, 10, 10, 1, 1));
  map.SetViewer(party.front());
  for (int i = 0; i < kPartyPartners; ++i) party.push_back(add(eActorCategory::Friend, 11 + i, 10, 0, 1));
  map.GetFriends().assign(party.begin() + 1, party.end());
  for (int i = 0; i < kTurnEnemies; ++i) add(eActorCategory::Enemy, 20 + (i % 15) * 6, 20 + (i / 15) * 30, i % 2, 1);
  add(eActorCategory::Boss, 60, 60, 1, kTalvoType);
  if (setup.Failed(state)) return;
  for (CActor* member : party) GiveStrength(*member);

  TurnManager* turns = TurnManager::getInstance();
  TurnRules rules;
  rules.timeStopped = [] { return false; };
  std::vector<IActorController*> byHandle(static_cast<size_t>(ObjectHandleCounter()) + 1, nullptr);
  for (const auto& controller : controllers) byHandle[static_cast<size_t>(controller->GetActor()->GetHandle())] = controller.get();
  rules.controllerOf = [&byHandle](CActor& actor) { return byHandle[static_cast<size_t>(actor.GetHandle())]; };
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  GameServices::getInstance().gameData = &game;
  rules.storeTurnCount = [&game](uint16_t turn) { game.run.floorState.floorTurns = turn; };
  // The actors' own turn processing, the boss's pass at its turn end among it.
  InstallActorTurnHooks(rules);
  turns->SetRules(std::move(rules));
  turns->ResetForFloor(&map);
  turns->Update(kTalvoFrame);  // the first turn stands at its end
  int64_t frames = 0;
  int64_t stripped = 0;
  int64_t turnsRun = 0;
  for (auto _ : state) {
    const int before = turns->GetTurnCounter();
    while (turns->GetTurnCounter() == before) {
      turns->Update(kTalvoFrame);
      ++frames;
    }
    state.PauseTiming();
    ++turnsRun;
    for (CActor* member : party) {
      if (member->HasCondition(eConditionType::Strong)) continue;
      ++stripped;
      GiveStrength(*member);
    }
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  // The first turn's pass may land in the second: every later turn strips all five.
  if (turnsRun > 1 && stripped < (turnsRun - 1) * static_cast<int64_t>(party.size())) {
    state.SkipWithError("a turn in which the boss did not strip all five");
  }
  state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["dispels_per_turn"] =
      benchmark::Counter(static_cast<double>(stripped), benchmark::Counter::kAvgIterations);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  map.GetFriends().clear();
  map.SetCamera(nullptr);
  objects->ReleaseAll(false);
  objects->DestroyReleased(nullptr);
  CGameObjManager::DestroyInstance();
  GameServices::getInstance().gameData = nullptr;
}
BENCHMARK(BM_TurnOfFiftyWithTheBossDispellingAPartyOfFive)->Unit(benchmark::kMicrosecond);

// --- a frame of the partner in fantasy nature ---

void BM_PartnerInFantasyNatureFrame(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("no engine or sample archives");
    return;
  }
  orrin::bench::ActorFloor floor{{".....", ".....", "....."}};
  floor.StartObjects();
  CActor* partner = floor.Add(eActorCategory::Friend, 2, 1, 100, kTalvoType);
  // A sample sheet: the bench loads no status data, which names hers.
  partner->SetTexture(1);
  partner->conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
  FantasyNature::Apply(partner);
  auto* talvo = dynamic_cast<Talvo*>(partner->GetBehaviour());
  if (talvo == nullptr || !talvo->HasAuras() || partner->GetFrameTable().empty()) {
    state.SkipWithError("no auras or no sheet for the partner");
    return;
  }
  talvo->active_ = true;
  partner->pixelPos_ = {640.0f, 360.0f};
  const FloatPoint camera{0.0f, 0.0f};
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    partner->Update(kTalvoFrame);
    engine.frame([&] { partner->Draw(engine.renderer->getSpriteDraw(), camera); });
  }
  if (talvo->GetBehindAura()->IsStopAnim() || talvo->GetFrontAura()->IsStopAnim()) {
    state.SkipWithError("an aura stopped");
  }
}
BENCHMARK(BM_PartnerInFantasyNatureFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
