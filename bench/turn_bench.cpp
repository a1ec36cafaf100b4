// One full turn of 50 actors (the player, 4 partners, 45 enemies) on a
// 127 x 127 floor, from one turn start to the next: test controllers decide
// and their actions finish at once (unseen), the resolution runs after every
// action and the delayed messages of the turn are delivered. The actions
// play over frames (a sequential action takes a frame of its own), so one
// iteration runs frames until the turn counter moves. Measured bare, with
// the actors' own turn processing installed while each wears a weapon, a
// shield and an amulet with orbs, and with that and three conditions on
// every actor that act at each turn start and end (Regenerate queues its
// one-off action every turn). A last case plays the bare turn on a floor with
// a script event on every tenth cell and an item under every mover, the
// movers taking real cell moves back and forth: the enemies' and partners'
// steps are unseen on the dark floor and end as they start, the player dashes
// so his seen step ends in its first frame and the floor hears of his arrival
// (the item announced), and his cell's event is queued and played every other
// turn. Another case plays the bare turn with 20 landforms of the acting
// kinds on the floor, away from the actors: each gets its turn-end update;
// and one with 200 landforms of the growing, holding and giving kinds (their
// growth counters and the deposits' ageing run every turn end). The world
// state case plays the turn with the actors' own turn processing under the
// impure earth's sky, the actors' races in turn over all ten, so that every
// turn end gives the favoured ones their four buffs (goal: the turn ends
// under 0.1 ms CPU more than the same turn without the sky).
// The sandbag case puts the training sandbag, with its own controller, in one
// enemy's place and hits it ten times a turn for more than its HP. The
// thieves' case puts six Bendrel thieves with their own controllers in
// enemies' places: five fleeing from the player, one set back beside him
// with money to take before each turn (goal: 0.1 ms).
// Goal: under 1 ms CPU a turn in a Release build; 0.1 ms with the sandbag.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/action/cellmoveaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/bendrel.h"
#include "game/item/inventory.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/damagerecords.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/actorturnrules.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/itemarrival.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformrules.h"
#include "game/dungeon/turnmanager.h"
#include "game/dictionaries/actortypes.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/orbdata.h"
#include "game/services/gameservices.h"
#include "game/state/floorruleflags.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/instant_action.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"
#include "unit/support/orb_holder_item.h"

namespace {

constexpr int kFloorSize = 127;
constexpr int kPartners = 4;
constexpr int kEnemies = 45;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCellEventSpacing = 10;  // a cell event on every tenth cell
constexpr int kBenchLandforms = 20;
constexpr int kBenchGrowingLandforms = 200;

using Orrin::Primitive::QzPoint;

using orrin::bench::InstantAction;

// Moves (decision 0) or attacks (decision 1) every time it is asked. A
// stepping controller moves for real, from its first cell to the one below
// and back, and its player steps at his input; otherwise the move is a no-op
// and the player attacks.
class BenchController final : public IActorController {
 public:
  BenchController(CActor* actor, int decision, bool steps)
      : IActorController(actor), decision_(decision), steps_(steps), home_(actor->GetPoints()) {}
  eActorCategory GetCategory() const override { return actor_->category_; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl*) override { return decision_; }
  bool Move(IActorImpl*) override {
    CActionManager* actions = CActionManager::GetInstance();
    if (!steps_) return actions->AddAction(std::make_unique<InstantAction<MoveAction>>(actor_));
    const QzPoint& at = actor_->GetPoints();
    const QzPoint next = at == home_ ? QzPoint{home_.x, home_.y + 1} : home_;
    // As the game's movers count it: a step taken unseen is a step.
    return actions->Add(std::make_unique<CCellMoveAction>(actor_, next)) != ActionAdded::Refused;
  }
  bool Attack(IActorImpl*) override {
    return CActionManager::GetInstance()->AddAction(std::make_unique<InstantAction<ActAction>>(actor_));
  }
  bool UpdateInput(IActorImpl* behaviour, float) override { return steps_ ? Move(behaviour) : Attack(behaviour); }

 private:
  int decision_;
  bool steps_;
  QzPoint home_;
};

// Three orbs on each worn item: lookups that search past other entries, and
// Happiness beside Misery on the amulet, which leave experience as it is.
void Wear(CActor& actor, std::vector<std::unique_ptr<orrin::test::OrbHolderItem>>& items,
          orrin::bench::SetupCheck& setup) {
  using T = eOrbType;
  const eItemCategory categories[] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
  const T orbs[3][3] = {{T::Hit, T::Health, T::Killer},
                        {T::BroadRange, T::CondGuard, T::Health},
                        {T::Happiness, T::Misery, T::SelfBooster}};
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    auto item = std::make_unique<orrin::test::OrbHolderItem>();
    if (!setup.Require(item->Init(static_cast<int>(categories[slot]), 0), "a worn item did not start")) return;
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

// A script event (its function never looked up: the bench runs no scripts)
// on every tenth cell of the floor, counted row by row.
void PlaceCellEvents(CDungeonMap& map) {
  for (int y = 0; y < kFloorSize; ++y) {
    for (int x = 0; x < kFloorSize; ++x) {
      if ((y * kFloorSize + x) % kCellEventSpacing != 0) continue;
      auto event = std::make_unique<EventInfo>();
      event->type = static_cast<int32_t>(eEventType::CallScript);
      event->mode = static_cast<int32_t>(eEventMode::OnCell);
      event->firstText = "bench_cell";
      map.GetCell(x, y)->SetEvent(event.release());
    }
  }
}

// A loaf on the cell.
void LayBenchItem(CDungeonMap& map, CGameObjManager& objects, int x, int y, orrin::bench::SetupCheck& setup) {
  IItemImpl* impl = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Food), 1);
  setup.Require(impl != nullptr && map.SetGameObjCell(x, y, objects.CreateItem(impl)), "a loaf could not be laid");
}

struct TurnBench {
  bool actorHooks = false;   // the actors' own turn processing, each wearing three items with orbs
  bool conditions = false;   // three lasting conditions on every actor
  bool floorEvents = false;  // cell events, items under the movers, real steps
  bool landforms = false;    // 20 landforms with their turn-end updates
  bool growing = false;      // 200 growing, holding and giving landforms
  bool sandbag = false;      // a sandbag in an enemy's place, hit ten times a turn
  bool worldState = false;   // the impure earth's sky over actors of every race
  bool thieves = false;      // six Bendrel thieves in enemies' places: five fleeing, one touching the player
};

constexpr int kSandbagHitsPerTurn = 10;
constexpr int kThieves = 6;
constexpr QzPoint kToucherCell{11, 11};

// A hit for far more than the sandbag's HP, worked out and applied by it.
void HitSandbag(CActor& sandbag) {
  DamageRequest request;
  request.target = &sandbag;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  request.damage = 100000;
  DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
  sandbag.OnAttacked(result, request);
  sandbag.ApplyDamage(result);
}

// Landforms of the kinds in turn, in rows of 24 below the actors (the first
// row at y 120, each further one 4 cells up), with the item manager the
// holding kinds fill from (null: none).
void PlaceBenchLandforms(CDungeonMap& map, CGameObjManager& objects, const std::vector<eLandformType>& kinds,
                         int count, CDungeonItemManager* items, orrin::bench::SetupCheck& setup) {
  FloorPopulation population;
  population.objects = &objects;
  population.items = items;
  population.makeLandform = [&objects](int32_t type) { return objects.CreateLandform(type); };
  map.SetPopulation(population);
  for (int i = 0; i < count; ++i) {
    const eLandformType kind = kinds[static_cast<size_t>(i) % kinds.size()];
    if (!setup.Require(map.CreateLandform(static_cast<int>(kind), {5 + (i % 24) * 5, 120 - (i / 24) * 4}, PlaceExact),
                       "a landform could not be laid")) {
      return;
    }
  }
}

// Kinds that stay without visitors.
const std::vector<eLandformType> kActingLandforms = {
    eLandformType::PoisonFog, eLandformType::Poisonswamp,  eLandformType::ColdDraft, eLandformType::DangerDraft,
    eLandformType::Updraft,   eLandformType::TurbulentAir, eLandformType::Bog,       eLandformType::Puddle,
    eLandformType::Deposit,   eLandformType::FlowerBed};
// The growing, holding and giving kinds. The deposits find junk or nothing
// (no tables): the bench's floor has no description.
const std::vector<eLandformType> kGrowingLandforms = {
    eLandformType::SmallMushroom, eLandformType::Mushroom,       eLandformType::BambooShootChild,
    eLandformType::BambooShoot,   eLandformType::Deposit,        eLandformType::ClearSkyBasket,
    eLandformType::CloudyBasket,  eLandformType::FlowerBed,      eLandformType::Flowering,
    eLandformType::Shrine};

void RunFullTurns(benchmark::State& state, TurnBench bench) {
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
  orrin::test::LoadedItemDatabase database;
  if (bench.actorHooks || bench.floorEvents || bench.growing) {
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    if (bench.actorHooks) chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    if (!database.load(chunks)) {
      state.SkipWithError("the item database did not load");
      return;
    }
  }
  orrin::bench::SetupCheck setup;
  std::vector<std::unique_ptr<orrin::test::OrbHolderItem>> items;
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonMap map;
  BuildFloor(map, std::vector<std::string>(kFloorSize, std::string(kFloorSize, '.')));
  objects->Initialize(&map);
  if (bench.floorEvents) {
    // Dark: only the cells around the player are seen.
    map.SetDark(true);
    PlaceCellEvents(map);
  }
  std::vector<std::unique_ptr<BenchController>> controllers;
  auto add = [&](eActorCategory category, int x, int y, int decision) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    map.SetGameObjCell(x, y, actor);
    controllers.push_back(std::make_unique<BenchController>(actor, decision, bench.floorEvents));
    if (bench.floorEvents && (category == eActorCategory::Player || decision == 0)) {
      // A mover stands on an item at either end of its walk.
      LayBenchItem(map, *objects, x, y, setup);
      LayBenchItem(map, *objects, x, y + 1, setup);
    }
    if (bench.actorHooks) Wear(*actor, items, setup);
    if (bench.conditions) GiveConditions(*actor);
    if (bench.worldState) actor->raceBits_ = 1u << (controllers.size() % ActorRaceCount);
    return actor;
  };
  map.SetViewer(add(eActorCategory::Player, 10, 10, 1));
  for (int i = 0; i < kPartners; ++i) add(eActorCategory::Friend, 11 + i, 10, 0);
  const int plainEnemies = kEnemies - (bench.sandbag ? 1 : 0) - (bench.thieves ? kThieves : 0);
  for (int i = 0; i < plainEnemies; ++i) add(eActorCategory::Enemy, 20 + (i % 15) * 6, 20 + (i / 15) * 30, i % 2);
  CActor* sandbag = nullptr;
  if (bench.sandbag) {
    sandbag = objects->CreateActor(static_cast<int>(eActorCategory::NonPlayer), ActorTypeOf(eActorType::Sandbag), 0, 1, 0);
    setup.Require(sandbag != nullptr && map.SetGameObjCell(12, 11, sandbag) && sandbag->GetController() != nullptr,
                  "the sandbag could not be placed");
  }

  // The thieves play with their own controllers: the fleeing five a few
  // cells off the player, the sixth beside him, set back before each turn.
  std::vector<CActor*> thieves;
  if (bench.thieves) {
    for (int i = 0; i < kThieves; ++i) {
      CActor* thief = objects->CreateActor(static_cast<int>(eActorCategory::Enemy), ActorTypeOf(eActorType::Bendrel), 1,
                                           1, 0);
      const QzPoint at = i == 0 ? kToucherCell : QzPoint{14 + i, 14};
      setup.Require(thief != nullptr && map.SetGameObjCell(at.x, at.y, thief) && thief->GetController() != nullptr,
                    "a thief could not be placed");
      if (thief == nullptr) break;
      if (i > 0) BendrelOf(thief)->MarkThief();
      thieves.push_back(thief);
    }
  }

  TurnManager* turns = TurnManager::getInstance();
  TurnRules rules;
  rules.timeStopped = [] { return false; };
  std::vector<IActorController*> byHandle(static_cast<size_t>(ObjectHandleCounter()) + 1, nullptr);
  for (const auto& controller : controllers) byHandle[static_cast<size_t>(controller->GetActor()->GetHandle())] = controller.get();
  if (sandbag != nullptr) byHandle[static_cast<size_t>(sandbag->GetHandle())] = sandbag->GetController();
  for (CActor* thief : thieves) byHandle[static_cast<size_t>(thief->GetHandle())] = thief->GetController();
  rules.controllerOf = [&byHandle](CActor& actor) { return byHandle[static_cast<size_t>(actor.GetHandle())]; };
  // The run's record holds the floor's turn count, as in the game: the
  // floor's first turn is the only one with the first-turn orbs.
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  GameServices::getInstance().gameData = &game;
  if (bench.thieves) ActorServices::getInstance().gameData = &game;
  rules.storeTurnCount = [&game](uint16_t turn) { game.run.floorState.floorTurns = turn; };
  if (bench.worldState) game.run.floorState.floorRuleFlags = FloorFlagBuffMortalRaces;
  if (bench.actorHooks) InstallActorTurnHooks(rules);
  if (bench.landforms) {
    PlaceBenchLandforms(map, *objects, kActingLandforms, kBenchLandforms, nullptr, setup);
    InstallLandformTurnRules(rules);
  }
  if (bench.growing) {
    PlaceBenchLandforms(map, *objects, kGrowingLandforms, kBenchGrowingLandforms, CDungeonItemManager::GetInstance(),
                        setup);
    InstallLandformTurnRules(rules);
  }
  if (setup.Failed(state)) {
    GameServices::getInstance().gameData = nullptr;
    return;
  }
  // Counted to show the paths ran.
  int64_t cellEvents = 0;
  int64_t arrivals = 0;
  if (bench.floorEvents) {
    // As the dungeon visit installs them.
    rules.triggerCellEvent = [&map, &cellEvents](CActor& actor) {
      const bool queued = map.TriggerCellEvent(&actor);
      cellEvents += queued ? 1 : 0;
      return queued;
    };
    CCellMoveAction::PlayerArrivalHook() = [&map, &arrivals](CActor& player, const QzPoint& cell, bool last) {
      ++arrivals;
      ArriveOnCell(map, &player, cell, last);
    };
    map.GetViewer()->dashing_ = true;
  }
  turns->SetRules(std::move(rules));
  turns->ResetForFloor(&map);
  const int player = map.GetViewer()->GetHandle();
  turns->Update(kFrame);  // the first turn stands at its end
  int64_t frames = 0;
  cellEvents = 0;
  arrivals = 0;
  for (auto _ : state) {
    // Three messages a turn, delivered at its end.
    for (int i = 0; i < 3; ++i) turns->GetMessages().Post(1, player, i, turns->GetTurnCounter() + 1, 0);
    if (sandbag != nullptr) {
      for (int i = 0; i < kSandbagHitsPerTurn; ++i) HitSandbag(*sandbag);
    }
    if (!thieves.empty()) {
      // The toucher back beside the player with money to take.
      state.PauseTiming();
      game.moneyCarried = 100000;
      BendrelOf(thieves.front())->state_ = 0;
      thieves.front()->inventory_->DeleteAll();
      if (thieves.front()->GetPoints() != kToucherCell) {
        map.DetachFromCell(thieves.front());
        map.SetGameObjCell(kToucherCell.x, kToucherCell.y, thieves.front());
      }
      state.ResumeTiming();
    }
    // The actions play over frames: the turn ends when the counter moves.
    const int before = turns->GetTurnCounter();
    while (turns->GetTurnCounter() == before) {
      turns->Update(kFrame);
      ++frames;
    }
  }
  state.counters["frames_per_turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  if (sandbag != nullptr && (sandbag->hp_ != sandbag->maxHp_ || sandbag->GetPoints() != QzPoint{12, 11})) {
    state.SkipWithError("the sandbag lost HP or moved");
  }
  if (bench.floorEvents) {
    state.counters["cell_events_per_turn"] =
        benchmark::Counter(static_cast<double>(cellEvents), benchmark::Counter::kAvgIterations);
    state.counters["arrivals_per_turn"] =
        benchmark::Counter(static_cast<double>(arrivals), benchmark::Counter::kAvgIterations);
  }
  if (!thieves.empty()) {
    state.counters["money_left"] = game.moneyCarried;
    ActorServices::getInstance().gameData = nullptr;
  }
  CCellMoveAction::PlayerArrivalHook() = nullptr;
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) static_cast<CActor*>(obj)->equipment_ = {};
  objects->ReleaseAll(false);
  CGameObjManager::DestroyInstance();
  DestroyDungeonItemManager();
  GameServices::getInstance().gameData = nullptr;
}

void BM_FullTurnOfFiftyActors(benchmark::State& state) { RunFullTurns(state, {}); }
BENCHMARK(BM_FullTurnOfFiftyActors)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithTurnHooks(benchmark::State& state) { RunFullTurns(state, {.actorHooks = true}); }
BENCHMARK(BM_FullTurnOfFiftyActorsWithTurnHooks)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithThreeConditionsEach(benchmark::State& state) {
  RunFullTurns(state, {.actorHooks = true, .conditions = true});
}
BENCHMARK(BM_FullTurnOfFiftyActorsWithThreeConditionsEach)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithCellEventsAndItems(benchmark::State& state) {
  RunFullTurns(state, {.floorEvents = true});
}
BENCHMARK(BM_FullTurnOfFiftyActorsWithCellEventsAndItems)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithASandbagTakingTenHits(benchmark::State& state) {
  RunFullTurns(state, {.sandbag = true});
}
BENCHMARK(BM_FullTurnOfFiftyActorsWithASandbagTakingTenHits)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithTwentyLandforms(benchmark::State& state) { RunFullTurns(state, {.landforms = true}); }
BENCHMARK(BM_FullTurnOfFiftyActorsWithTwentyLandforms)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithTwoHundredGrowingLandforms(benchmark::State& state) {
  RunFullTurns(state, {.growing = true});
}
BENCHMARK(BM_FullTurnOfFiftyActorsWithTwoHundredGrowingLandforms)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsWithFiveThievesFleeingAndOneTouching(benchmark::State& state) {
  RunFullTurns(state, {.thieves = true});
}
BENCHMARK(BM_FullTurnOfFiftyActorsWithFiveThievesFleeingAndOneTouching)->Unit(benchmark::kMicrosecond);

void BM_FullTurnOfFiftyActorsUnderAWorldState(benchmark::State& state) {
  RunFullTurns(state, {.actorHooks = true, .worldState = true});
}
BENCHMARK(BM_FullTurnOfFiftyActorsUnderAWorldState)->Unit(benchmark::kMicrosecond);

}  // namespace
