// Brisvane's time stop.
// - BM_PlayerTurnWhileTimeStands: one player turn with time stopped on a
//   127 x 127 floor of 50 actors (the player Brisvane, 4 partners, 45
//   enemies), 20 landforms and 10 traps: the actors act through instant test
//   actions as in the turn-cycle bench, but only the player gets to act; an
//   iteration runs frames from one player action to the next. Goal: under
//   0.2 ms CPU a turn.
// - BM_FlurryOfTenOverTwelve: the partner's ten knife hits shared out over
//   twelve foes in her room, presentation off (nobody sees the room): the
//   shares, the hits and the damage lines applied at once. Goal: under 50 us
//   CPU a use.
// - BM_TimeStoppedFloorFrame: one frame (1/60 s) of that floor's objects with
//   time stopped: every object's update (all but the player's at a standing
//   clock), then the screen filter's pass around their draw through the
//   engine renderer on the null device, the player drawn apart in colour.
//   Goal: under 2 ms CPU a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/brisvane.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformrules.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/trapkinds.h"
#include "game/render/timestopfilter.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "support/instant_action.h"
#include "support/quiet_log.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/recording_sprite_draw.h"

namespace {

constexpr int kBrisvaneType = Brisvane::kActorType;
constexpr float kBrisvaneFrame = 1.0f / 60.0f;
constexpr int kStillFloorSize = 127;
constexpr int kStillPartners = 4;
constexpr int kStillEnemies = 45;
constexpr int kStillLandforms = 20;
constexpr int kStillTraps = 10;

// The player's controller counts its actions: one a player turn.
class CountingPlayerController final : public IActorController {
 public:
  explicit CountingPlayerController(CActor* actor) : IActorController(actor) {}
  eActorCategory GetCategory() const override { return actor_->category_; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl*) override { return 1; }
  bool Move(IActorImpl*) override { return false; }
  bool Attack(IActorImpl*) override {
    ++actions;
    return CActionManager::GetInstance()->AddAction(
        std::make_unique<orrin::bench::InstantAction<ActAction>>(actor_));
  }
  bool UpdateInput(IActorImpl* behaviour, float) override { return Attack(behaviour); }
  int64_t actions = 0;
};

// The floor of the turn and the frame: 50 actors, 20 landforms and 10 traps,
// time stopped in the run's floor state.
struct StillFloor {
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  CDungeonMap map;
  CDungeonCamera camera;
  CGameObjManager* objects = nullptr;
  CActor* player = nullptr;
  std::unique_ptr<CountingPlayerController> playerController;
  std::vector<std::unique_ptr<orrin::bench::InstantController>> controllers;
  bool ok = false;

  StillFloor() {
    CGameObjManager::DestroyInstance();
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    GameServices::getInstance().gameData = &game;
    objects = CGameObjManager::GetInstance();
    BuildFloor(map, std::vector<std::string>(kStillFloorSize, std::string(kStillFloorSize, '.')));
    objects->Initialize(&map);
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(1000.0f, 1000.0f);
    map.SetCamera(&camera);
    bool placed = true;
    auto add = [&](eActorCategory category, int x, int y, int type) {
      CActor* actor = objects->CreateActor(static_cast<int>(category), type, 0, 1, 0);
      if (actor == nullptr || !map.SetGameObjCell(x, y, actor)) {
        placed = false;
        return static_cast<CActor*>(nullptr);
      }
      actor->hp_ = actor->maxHp_ = 1000000;
      return actor;
    };
    player = add(eActorCategory::Player, 10, 10, kBrisvaneType);
    if (player == nullptr) return;
    map.SetViewer(player);
    playerController = std::make_unique<CountingPlayerController>(player);
    for (int i = 0; i < kStillPartners; ++i) {
      if (CActor* partner = add(eActorCategory::Friend, 11 + i, 10, 1)) {
        controllers.push_back(std::make_unique<orrin::bench::InstantController>(partner, 0));
      }
    }
    for (int i = 0; i < kStillEnemies; ++i) {
      if (CActor* enemy = add(eActorCategory::Enemy, 6 + (i % 9) * 2, 5 + (i / 9) * 2, 1)) {
        controllers.push_back(std::make_unique<orrin::bench::InstantController>(enemy, i % 2));
      }
    }
    if (!placed) return;
    FloorPopulation population;
    population.objects = objects;
    population.items = CDungeonItemManager::GetInstance();
    population.makeLandform = [this](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
    for (int i = 0; i < kStillLandforms; ++i) {
      const auto kind = i % 2 == 0 ? eLandformType::Fire : eLandformType::PoisonFog;
      if (!map.CreateLandform(static_cast<int>(kind), {4 + (i % 10) * 2, 17 + (i / 10) * 2}, PlaceExact)) return;
    }
    for (int i = 0; i < kStillTraps; ++i) {
      if (!map.CreateItemByType(static_cast<int>(eItemCategory::Trap), static_cast<int>(eTrapType::Hunger),
                                {5 + i * 2, 21}, PlaceExact)) {
        return;
      }
    }
    game.run.floorState.floorRuleFlags |= FloorFlagTimeStopped;
    ActorServices::getInstance().timeStopped = [this] { return Stopped(); };
    ok = true;
  }
  bool Stopped() const { return (game.run.floorState.floorRuleFlags & FloorFlagTimeStopped) != 0; }
  ~StillFloor() {
    ActorServices::getInstance().timeStopped = nullptr;
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    map.SetCamera(nullptr);
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    GameServices::getInstance().gameData = nullptr;
  }
};

void BM_PlayerTurnWhileTimeStands(benchmark::State& state) {
  QuietLog quiet;
  StillFloor floor;
  if (!floor.ok) {
    state.SkipWithError("the floor's actors, landforms or traps could not be placed");
    return;
  }
  TurnManager* turns = TurnManager::getInstance();
  TurnRules rules;
  rules.timeStopped = [&floor] { return floor.Stopped(); };
  std::vector<IActorController*> byHandle(static_cast<size_t>(ObjectHandleCounter()) + 1, nullptr);
  byHandle[static_cast<size_t>(floor.player->GetHandle())] = floor.playerController.get();
  for (const auto& c : floor.controllers) byHandle[static_cast<size_t>(c->GetActor()->GetHandle())] = c.get();
  rules.controllerOf = [&byHandle](CActor& actor) { return byHandle[static_cast<size_t>(actor.GetHandle())]; };
  rules.storeTurnCount = [&floor](uint16_t turn) { floor.game.run.floorState.floorTurns = turn; };
  InstallLandformTurnRules(rules);
  turns->SetRules(std::move(rules));
  turns->ResetForFloor(&floor.map);
  const int turnBefore = turns->GetTurnCounter();
  int64_t frames = 0;
  for (auto _ : state) {
    const int64_t before = floor.playerController->actions;
    for (int waited = 0; floor.playerController->actions == before; ++waited) {
      turns->Update(kBrisvaneFrame);
      ++frames;
      if (waited > 10000) {
        state.SkipWithError("the player's turn did not come round");
        return;
      }
    }
  }
  if (turns->GetTurnCounter() > turnBefore + 1) state.SkipWithError("the floor's turn moved while time stood");
  state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerTurnWhileTimeStands)->Unit(benchmark::kMicrosecond);

constexpr int kFlurryFoes = 12;
constexpr int kFlurryIndex = 3;  // the partner's list: attack, knives, card, flurry

void BM_FlurryOfTenOverTwelve(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{std::vector<std::string>(6, std::string(12, '.'))};
  floor.StartObjects();
  (void)AddTestRoom(floor.map, 0, 0, 11, 5);
  GameRandom::Instance().setSeed(5);
  CActor* partner = floor.Add(eActorCategory::Friend, 0, 0, 1000000, kBrisvaneType);
  std::vector<CActor*> foes;
  for (int i = 0; i < kFlurryFoes; ++i) foes.push_back(floor.Add(eActorCategory::Enemy, 2 + i % 6 * 2, 2 + i / 6 * 2, 1000000000));
  floor.map.SetViewer(nullptr);  // nobody sees the room: the hits apply at once
  auto* flurry = dynamic_cast<TimeStoperPartner*>(partner->GetBehaviour()->GetAttackMethod(kFlurryIndex));
  if (flurry == nullptr) {
    state.SkipWithError("the partner's list holds no flurry");
    return;
  }
  size_t struck = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    flurry->Prepare(partner, nullptr, nullptr);
    flurry->shown_ = false;  // presentation off
    flurry->CanExecute();
    flurry->Execute();
    struck = flurry->targets_.size();
    benchmark::DoNotOptimize(struck);
    state.PauseTiming();
    MessageLog::getInstance().Clear();
    for (CActor* foe : foes) foe->hp_ = foe->maxHp_;
    state.ResumeTiming();
  }
  if (struck != kFlurryFoes) state.SkipWithError("the flurry did not list all twelve");
}
BENCHMARK(BM_FlurryOfTenOverTwelve)->Unit(benchmark::kMicrosecond);

void BM_TimeStoppedFloorFrame(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("no engine or sample archives");
    return;
  }
  StillFloor floor;
  if (!floor.ok) {
    state.SkipWithError("the floor's actors, landforms or traps could not be placed");
    return;
  }
  for (IGameObj* obj : floor.objects->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    actor->SetTexture(1);  // a sample sheet: the bench loads no status data
    actor->PlayStandAnim(actor->facing_);
    actor->drawLayer_ = 1;
    actor->visible_ = true;
    actor->pixelPos_ = {static_cast<float>(actor->GetPoints().x * CellPixels + CellPixels / 2),
                        static_cast<float>(actor->GetPoints().y * CellPixels + CellPixels)};
  }
  // The camera over the actors' corner of the floor.
  floor.camera.SetPosition(1000.0f, 1000.0f);
  // What one frame draws, counted once through a recording drawer.
  orrin::test::RecordingSpriteDraw counted;
  TimeStopFilter::Begin(&counted);
  floor.objects->DrawObjects(&counted, floor.camera);
  TimeStopFilter::End(&counted);
  size_t grey = 0;
  for (const auto& call : counted.calls) grey += call.grayscale ? 1 : 0;
  if (counted.calls.empty() || grey == counted.calls.size()) {
    state.SkipWithError("nothing drawn, or the player not drawn apart");
    return;
  }
  state.counters["draws"] = static_cast<double>(counted.calls.size());
  state.counters["in_colour"] = static_cast<double>(counted.calls.size() - grey);
  for (auto _ : state) {
    floor.objects->Update(kBrisvaneFrame);
    engine.frame([&] {
      Orrin::Graphics::IOrrinSpriteDraw* sprites = engine.renderer->getSpriteDraw();
      TimeStopFilter::Begin(sprites);
      floor.objects->DrawObjects(sprites, floor.camera);
      TimeStopFilter::End(sprites);
    });
  }
  if (TimeStopFilter::IsOn()) state.SkipWithError("the filter outlived its frame");
}
BENCHMARK(BM_TimeStoppedFloorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
