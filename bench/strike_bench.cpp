// One weapon strike of two swings and two blows each on eight targets, the
// striker wearing a weapon, a shield and an amulet with orbs (MultipleAttack,
// BroadRange, Heal, Fatal, Lost, BlowOut among them): the target walk, every
// blow resolved and the seen strike's sequence built (CanExecute plus
// Execute; goal: under 50 us CPU, so that 50 actors' turns fit in 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

struct StrikeOrb {
  eOrbType type;
  uint32_t number;
};

class StrikeFloor {
 public:
  StrikeFloor() {
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    if (!setup.Require(database_.load(chunks), "the item database did not load")) return;
    BuildFloor(map_, {"........", "........", "........", "........", "........", "........", "........"});
    Ready(striker, eActorCategory::Player, 1, 3);
    const std::vector<std::vector<StrikeOrb>> worn = {
        {{eOrbType::MultipleAttack, 2}, {eOrbType::BroadRange, 1}, {eOrbType::Heal, 3}},
        {{eOrbType::Fatal, 5}, {eOrbType::Healing, 10}, {eOrbType::Lost, 5}},
        {{eOrbType::BlowOut, 5}, {eOrbType::Hit, 110}, {eOrbType::Stronger, 5}},
    };
    const eItemCategory categories[] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
    for (size_t slot = 0; slot < EquipSlotCount; ++slot) {
      auto item = std::make_unique<IItemImpl>();
      if (!setup.Require(item->Init(static_cast<int>(categories[slot]), 0), "an equipment piece did not start")) return;
      for (const StrikeOrb& o : worn[slot]) {
        std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(o.type));
        if (auto* rate = dynamic_cast<RateOrb*>(orb.get())) rate->rate = o.number;
        if (auto* value = dynamic_cast<ValueOrb*>(orb.get())) value->value = o.number;
        item->AppendOrb(std::move(orb));
      }
      striker.equipment_[slot] = item.get();
      items_.push_back(std::move(item));
    }
    // Three lines of three cells to the north-east, east and south-east;
    // eight of the nine cells hold a target.
    const int cells[8][2] = {{2, 2}, {3, 1}, {4, 0}, {2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 5}};
    for (int i = 0; i < 8; ++i) Ready(targets[i], eActorCategory::Enemy, cells[i][0], cells[i][1]);
    striker.facing_ = 2;
    GameRandom::Instance().setSeed(77);
  }
  ~StrikeFloor() {
    striker.equipment_ = {};
    striker.floorMap_ = nullptr;
    for (CActor& t : targets) t.floorMap_ = nullptr;
  }

  CActor striker;
  CActor targets[8];
  CDungeonMap map_;
  orrin::bench::SetupCheck setup;

 private:
  void Ready(CActor& actor, eActorCategory category, int x, int y) {
    actor.category_ = category;
    actor.hp_ = actor.maxHp_ = 500;
    actor.attack_ = 20;
    actor.level_ = 10;
    actor.floorMap_ = &map_;
    map_.PutGameObj(x, y, &actor);
  }

  orrin::test::LoadedItemDatabase database_;
  std::vector<std::unique_ptr<IItemImpl>> items_;
};

void BM_StrikeTwoSwingsTwoBlowsEightTargets(benchmark::State& state) {
  StrikeFloor floor;
  if (floor.setup.Failed(state)) return;
  CStrikeAttack method;
  method.swingCount_ = 2;
  method.reachShape_ = eReachShape::Line;
  method.range_ = 3;
  method.flags_ = MethodFlags::PierceActors;
  CCommandController sequence;
  size_t targets = 0;
  for (auto _ : state) {
    sequence.Clear();
    method.Prepare(&floor.striker, nullptr, &sequence);
    benchmark::DoNotOptimize(method.CanExecute());
    method.shown_ = true;
    method.Execute();
    targets = method.GetTargetRecords().size();
  }
  if (targets != 8) state.SkipWithError("the strike did not find its eight targets");
  state.counters["blows"] = static_cast<double>(method.GetTargetRecords()[0].results.size());
}
BENCHMARK(BM_StrikeTwoSwingsTwoBlowsEightTargets);

}  // namespace
