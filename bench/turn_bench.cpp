// One full turn of 50 actors (the player, 4 partners, 45 enemies) on a
// 127 x 127 floor, from one turn start to the next: test controllers decide
// and their actions finish at once (unseen), the resolution runs after every
// action and the delayed messages of the turn are delivered. The actions
// play over frames (a sequential action takes a frame of its own), so one
// iteration runs frames until the turn counter moves. Measured bare, with
// the actors' own turn processing installed while each wears a weapon, a
// shield and an amulet with orbs, and with that and three conditions on
// every actor that act at each turn start and end (Regenerate queues its
// one-off action every turn). Goal: under 1 ms CPU a turn in a Release build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/actorturnrules.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"
#include "unit/support/orb_holder_item.h"

namespace {

constexpr int kFloorSize = 127;
constexpr int kPartners = 4;
constexpr int kEnemies = 45;
constexpr float kFrame = 1.0f / 60.0f;

// An action that is over as soon as it is updated.
template <class Base>
class InstantAction final : public Base {
 public:
  explicit InstantAction(CActor* actor) : Base(actor) {}
  bool Start() override { return true; }
  bool Update(float) override { return true; }
};

// Moves (decision 0) or attacks (decision 1) every time it is asked.
class BenchController final : public IActorController {
 public:
  BenchController(CActor* actor, int decision) : IActorController(actor), decision_(decision) {}
  eActorCategory GetCategory() const override { return actor_->category_; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl*) override { return decision_; }
  bool Move(IActorImpl*) override {
    return CActionManager::GetInstance()->AddAction(std::make_unique<InstantAction<MoveAction>>(actor_));
  }
  bool Attack(IActorImpl*) override {
    return CActionManager::GetInstance()->AddAction(std::make_unique<InstantAction<ActAction>>(actor_));
  }
  bool UpdateInput(IActorImpl* behaviour, float) override { return Attack(behaviour); }

 private:
  int decision_;
};

// Three orbs on each worn item: lookups that search past other entries, and
// Happiness beside Misery on the amulet, which leave experience as it is.
void Wear(CActor& actor, std::vector<std::unique_ptr<orrin::test::OrbHolderItem>>& items) {
  using T = eOrbType;
  const eItemCategory categories[] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
  const T orbs[3][3] = {{T::Hit, T::Health, T::Killer},
                        {T::BroadRange, T::CondGuard, T::Health},
                        {T::Happiness, T::Misery, T::SelfBooster}};
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    auto item = std::make_unique<orrin::test::OrbHolderItem>();
    if (!item->Init(static_cast<int>(categories[slot]), 0)) std::abort();
    for (T type : orbs[slot]) item->AppendOrb(CreateOrbData(static_cast<int32_t>(type)));
    actor.equipment_[static_cast<size_t>(slot)] = item.get();
    items.push_back(std::move(item));
  }
}

// Three conditions that stay for the whole run: Regenerate (an action queued
// every turn, dropped at full HP), Strengthening and Stealth (counted each
// turn). Their counts never run out.
void GiveConditions(CActor& actor) {
  for (eConditionType type : {eConditionType::Regenerate, eConditionType::Strengthening, eConditionType::Stealth}) {
    actor.conditions_.Add(static_cast<int>(type), -1, false);
    if (ConditionSlot* slot = actor.conditions_.GetSlot(static_cast<int>(type))) slot->flags |= ConditionSlotFlag::NoExpiry;
  }
}

void RunFullTurns(benchmark::State& state, bool actorHooks, bool conditions = false) {
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
  orrin::test::LoadedItemDatabase database;
  if (actorHooks) {
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    if (!database.load(chunks)) std::abort();
  }
  std::vector<std::unique_ptr<orrin::test::OrbHolderItem>> items;
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonMap map;
  BuildFloor(map, std::vector<std::string>(kFloorSize, std::string(kFloorSize, '.')));
  objects->Initialize(&map);
  std::vector<std::unique_ptr<BenchController>> controllers;
  auto add = [&](eActorCategory category, int x, int y, int decision) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    map.SetGameObjCell(x, y, actor);
    controllers.push_back(std::make_unique<BenchController>(actor, decision));
    if (actorHooks) Wear(*actor, items);
    if (conditions) GiveConditions(*actor);
    return actor;
  };
  map.SetViewer(add(eActorCategory::Player, 10, 10, 1));
  for (int i = 0; i < kPartners; ++i) add(eActorCategory::Friend, 11 + i, 10, 0);
  for (int i = 0; i < kEnemies; ++i) add(eActorCategory::Enemy, 20 + (i % 15) * 6, 20 + (i / 15) * 30, i % 2);

  TurnManager* turns = TurnManager::GetInstance();
  TurnRules rules;
  rules.timeStopped = [] { return false; };
  std::vector<IActorController*> byHandle(static_cast<size_t>(ObjectHandleCounter()) + 1, nullptr);
  for (const auto& controller : controllers) byHandle[static_cast<size_t>(controller->GetActor()->GetHandle())] = controller.get();
  rules.controllerOf = [&byHandle](CActor& actor) { return byHandle[static_cast<size_t>(actor.GetHandle())]; };
  // The run's record holds the floor's turn count, as in the game: the
  // floor's first turn is the only one with the first-turn orbs.
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  GameServices::Get().gameData = &game;
  rules.storeTurnCount = [&game](uint16_t turn) { game.run.floorState.floorTurns = turn; };
  if (actorHooks) InstallActorTurnHooks(rules);
  turns->SetRules(std::move(rules));
  turns->ResetForFloor(&map);
  const int player = map.GetViewer()->GetHandle();
  turns->Update(kFrame);  // the first turn stands at its end
  int64_t frames = 0;
  for (auto _ : state) {
    // Three messages a turn, delivered at its end.
    for (int i = 0; i < 3; ++i) turns->GetMessages().Post(1, player, i, turns->GetTurnCounter() + 1, 0);
    // The actions play over frames: the turn ends when the counter moves.
    const int before = turns->GetTurnCounter();
    while (turns->GetTurnCounter() == before) {
      turns->Update(kFrame);
      ++frames;
    }
  }
  state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) static_cast<CActor*>(obj)->equipment_ = {};
  objects->ReleaseAll(false);
  CGameObjManager::DestroyInstance();
  GameServices::Get().gameData = nullptr;
}

void BM_FullTurnOfFiftyActors(benchmark::State& state) { RunFullTurns(state, false); }
BENCHMARK(BM_FullTurnOfFiftyActors)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithTurnHooks(benchmark::State& state) { RunFullTurns(state, true); }
BENCHMARK(BM_FullTurnOfFiftyActorsWithTurnHooks)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithThreeConditionsEach(benchmark::State& state) { RunFullTurns(state, true, true); }
BENCHMARK(BM_FullTurnOfFiftyActorsWithThreeConditionsEach)->Unit(benchmark::kMicrosecond);

}  // namespace
