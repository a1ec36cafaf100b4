// One full turn of 50 actors on a 127 x 127 floor while the player runs
// along a corridor on held keys (the dash key with an arrow) through his own
// controller, four partners following him by their own controller (tactics
// Follow) and 45 enemies acting through instant test actions, as in the
// turn-cycle bench. Each frame runs the main loop's input update before the
// turn cycle. When the run ends at the corridor's far end, the party is set
// back at its start (untimed) and the run starts again.
// Goal: under 1 ms CPU a turn in a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/inputsystem.h"
#include "engine/input/keynames.h"
#include "engine/input/virtualkey.h"
#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/playercontroller.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "platform/null/fakeinputbackend.h"
#include "support/instant_action.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"
#include "vx/input/inputglobals.h"
#include "vx/platform/backends.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"

namespace {

constexpr int kRunFloorSize = 127;
constexpr int kRunPartners = 4;
constexpr int kRunEnemies = 45;
constexpr float kRunFrame = 1.0f / 60.0f;
constexpr int kCorridorRow = 10;
constexpr int kRunnerStartX = 1 + kRunPartners;  // the partners stand behind him, west of him

using Orrin::Primitive::QzPoint;

// The base rules and nothing else: the partners' and the player's moves and
// attack choices come from their controllers.
class PlainBehaviour final : public IActorImpl {
 public:
  using IActorImpl::IActorImpl;
  void Setup() override {}
};

// The enemies move (decision 0) or attack (decision 1) in place every turn.
using StandInEnemy = orrin::bench::InstantController;

// The engine's keyboard over the fake input backend with the default game
// key bindings installed as the game's keys; one Frame() is the main loop's
// input update.
class HeldKeys {
 public:
  HeldKeys() {
    vx::EventHandlerManager::create();
    vx::backends().createInputBackend = [] { return std::make_unique<vx::null::FakeInputBackend>(); };
    if (!setup.Require(vx::createInputGlobals() && vx::selectInputDeviceManager(u"XInput", &windowToken_),
                       "the fake input backend did not start")) {
      return;
    }
    system_ = std::make_unique<Orrin::InputSystem::QzInputSystem>();
    keys_ = std::make_unique<Orrin::InputSystem::QzVirtualKey>();
    if (!setup.Require(keys_->addDevice(Orrin::InputSystem::asKeySource(
                           system_->acquire(static_cast<int>(Orrin::InputSystem::DeviceKind::Keyboard)))),
                       "the keyboard did not join the keys")) {
      return;
    }
    GameKeyConfigSetting::GetDefaultBindings(GameKeyConfigSetting::Keyboard, bindings_);
    for (int action = 0; action < GameKey::Count; ++action) {
      Orrin::InputSystem::Chord chord;
      for (int16_t code : bindings_[static_cast<size_t>(action)]) {
        if (code != GameKeyConfigSetting::kNoCode) chord.push_back({0, code, false});
      }
      if (!setup.Require(chord.empty() || keys_->bind(action, chord), "a default key binding was refused")) return;
    }
    GameServices::getInstance().keys = keys_.get();
  }
  ~HeldKeys() {
    GameServices::getInstance().keys = nullptr;
    keys_.reset();
    system_.reset();
    vx::destroyInputGlobals();
    vx::backends().createInputBackend = nullptr;
    vx::EventHandlerManager::destroy();
  }
  void Hold(int gameKey, bool down) {
    const int code = Orrin::InputSystem::lookupKeyCode(bindings_[static_cast<size_t>(gameKey)][0]);
    std::shared_ptr<vx::Event> event;
    if (down) {
      event = std::make_shared<vx::RawKeyDown>(code);
    } else {
      event = std::make_shared<vx::RawKeyUp>(code);
    }
    vx::EventHandlerManager::get()->dispatch(window_, std::move(event));
  }
  void Frame() {
    vx::updateInput();
    system_->update();
    keys_->update();
  }

  orrin::bench::SetupCheck setup;

 private:
  int windowToken_ = 0;
  std::shared_ptr<int> windowOwner_ = std::make_shared<int>(0);
  std::shared_ptr<vx::Window> window_{windowOwner_, reinterpret_cast<vx::Window*>(windowOwner_.get())};
  std::unique_ptr<Orrin::InputSystem::QzInputSystem> system_;
  std::unique_ptr<Orrin::InputSystem::QzVirtualKey> keys_;
  GameKeyConfigSetting::Bindings bindings_{};
};

// The floor: open ground, with a corridor along row kCorridorRow walled on
// both sides from column 0 to the east edge (a dead end there).
std::vector<std::string> RunFloorRows() {
  std::vector<std::string> rows(kRunFloorSize, std::string(kRunFloorSize, '.'));
  for (int x = 0; x < kRunFloorSize; ++x) {
    rows[kCorridorRow - 1][static_cast<size_t>(x)] = '#';
    rows[kCorridorRow + 1][static_cast<size_t>(x)] = '#';
  }
  rows[kCorridorRow][0] = '#';
  rows[kCorridorRow][kRunFloorSize - 1] = '#';
  return rows;
}

// The player at the corridor's west end facing east, the partners behind
// him; false when a cell refused one.
bool PlaceParty(CDungeonMap& map, CActor& player, const std::vector<CActor*>& partners) {
  map.DetachFromCell(&player);
  for (CActor* partner : partners) map.DetachFromCell(partner);
  if (!map.SetGameObjCell(kRunnerStartX, kCorridorRow, &player)) return false;
  player.facing_ = 2;
  for (size_t i = 0; i < partners.size(); ++i) {
    if (!map.SetGameObjCell(kRunnerStartX - 1 - static_cast<int>(i), kCorridorRow, partners[i])) return false;
    partners[i]->facing_ = 2;
  }
  return true;
}

void BM_FullTurnOfFiftyActorsWhileThePlayerRunsAndFourPartnersFollow(benchmark::State& state) {
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
  HeldKeys keys;
  if (keys.setup.Failed(state)) return;
  PlayerControlServices::getInstance() = PlayerControlServices{};
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonMap map;
  const std::vector<std::string> rows = RunFloorRows();
  BuildFloor(map, rows);
  for (int x = 1; x < kRunFloorSize - 1; ++x) map.SetCellTypeAt(x, kCorridorRow, eCellType::Corridor);
  objects->Initialize(&map);
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  GameServices::getInstance().gameData = &game;

  orrin::bench::SetupCheck setup;
  auto make = [&](eActorCategory category, int x, int y) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    if (!setup.Require(actor != nullptr && map.SetGameObjCell(x, y, actor), "an actor could not be made or placed")) {
      return static_cast<CActor*>(nullptr);
    }
    actor->SetBehaviour(std::make_unique<PlainBehaviour>(actor));
    actor->maxHp_ = actor->hp_ = 100;
    return actor;
  };
  CActor* player = make(eActorCategory::Player, kRunnerStartX, kCorridorRow);
  map.SetViewer(player);
  auto* runner = player != nullptr ? dynamic_cast<CPlayerController*>(player->GetController()) : nullptr;
  setup.Require(runner != nullptr, "the player has no player controller");
  std::vector<CActor*> partners;
  for (int i = 0; i < kRunPartners; ++i) {
    if (CActor* partner = make(eActorCategory::Friend, kRunnerStartX - 1 - i, kCorridorRow)) {
      partner->partnerTactics_ = static_cast<int16_t>(ePartnerTactics::Follow);
      partners.push_back(partner);
    }
  }
  if (setup.Ok()) setup.Require(PlaceParty(map, *player, partners), "the party could not be placed");
  std::vector<std::unique_ptr<StandInEnemy>> enemies;
  for (int i = 0; i < kRunEnemies; ++i) {
    if (CActor* enemy = make(eActorCategory::Enemy, 20 + (i % 15) * 6, 40 + (i / 15) * 30)) {
      enemies.push_back(std::make_unique<StandInEnemy>(enemy, i % 2));
    }
  }
  if (setup.Failed(state)) {
    GameServices::getInstance().gameData = nullptr;
    return;
  }

  TurnManager* turns = TurnManager::getInstance();
  TurnRules rules;
  rules.timeStopped = [] { return false; };
  std::vector<IActorController*> byHandle(static_cast<size_t>(ObjectHandleCounter()) + 1, nullptr);
  for (const auto& enemy : enemies) byHandle[static_cast<size_t>(enemy->GetActor()->GetHandle())] = enemy.get();
  rules.controllerOf = [&byHandle](CActor& actor) {
    IActorController* standIn = byHandle[static_cast<size_t>(actor.GetHandle())];
    return standIn != nullptr ? standIn : actor.GetController();
  };
  rules.storeTurnCount = [&game](uint16_t turn) { game.run.floorState.floorTurns = turn; };
  turns->SetRules(std::move(rules));
  turns->ResetForFloor(&map);

  keys.Hold(GameKey::DUNGEON_DASH, true);
  keys.Hold(GameKey::DUNGEON_MOVE_RIGHT, true);
  auto frame = [&] {
    keys.Frame();
    turns->Update(kRunFrame);
  };
  frame();
  int64_t frames = 0;
  int64_t runSteps = 0;
  int64_t restarts = 0;
  int64_t partnerSteps = 0;
  std::vector<QzPoint> partnerCells(partners.size());
  for (auto _ : state) {
    const int before = turns->GetTurnCounter();
    const int fromX = player->GetPoints().x;
    for (size_t i = 0; i < partners.size(); ++i) partnerCells[i] = partners[i]->GetPoints();
    while (turns->GetTurnCounter() == before) {
      frame();
      ++frames;
    }
    runSteps += player->GetPoints().x != fromX ? 1 : 0;
    for (size_t i = 0; i < partners.size(); ++i) partnerSteps += partners[i]->GetPoints() != partnerCells[i] ? 1 : 0;
    if (!runner->IsRunning() && player->GetPoints().x >= kRunFloorSize - 2) {
      // The far end: the party goes back to the start, the keys are let go
      // and pressed again for a new run.
      state.PauseTiming();
      keys.Hold(GameKey::DUNGEON_MOVE_RIGHT, false);
      keys.Hold(GameKey::DUNGEON_DASH, false);
      frame();
      if (!PlaceParty(map, *player, partners)) {
        state.SkipWithError("the party could not be placed again");
        break;
      }
      keys.Hold(GameKey::DUNGEON_DASH, true);
      keys.Hold(GameKey::DUNGEON_MOVE_RIGHT, true);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["run_steps_per_turn"] =
      benchmark::Counter(static_cast<double>(runSteps), benchmark::Counter::kAvgIterations);
  state.counters["partner_steps_per_turn"] =
      benchmark::Counter(static_cast<double>(partnerSteps), benchmark::Counter::kAvgIterations);
  state.counters["restarts"] = static_cast<double>(restarts);
  keys.Hold(GameKey::DUNGEON_MOVE_RIGHT, false);
  keys.Hold(GameKey::DUNGEON_DASH, false);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  objects->ReleaseAll(false);
  CGameObjManager::DestroyInstance();
  PlayerControlServices::getInstance() = PlayerControlServices{};
  GameServices::getInstance().gameData = nullptr;
}
BENCHMARK(BM_FullTurnOfFiftyActorsWhileThePlayerRunsAndFourPartnersFollow)->Unit(benchmark::kMicrosecond);

}  // namespace
