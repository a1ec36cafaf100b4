// An actor's status recalculation while it wears a weapon, a shield and an
// amulet with nine orb entries each (three orb slots, three fixed abilities,
// three resonance entries), among them the orbs the recalculation asks for
// (goal: under 5 us CPU a recalculation).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "unit/support/item_database_chunks.h"
#include "unit/support/orb_holder_item.h"

namespace {

using T = eOrbType;

std::unique_ptr<OrbData> Orb(T type) { return CreateOrbData(static_cast<int32_t>(type)); }

class DressedActor {
 public:
  DressedActor() {
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    if (!database_.load(chunks)) std::abort();
    const eItemCategory categories[] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
    for (size_t slot = 0; slot < items_.size(); ++slot) {
      auto& item = items_[slot];
      item = std::make_unique<orrin::test::OrbHolderItem>();
      if (!item->Init(static_cast<int>(categories[slot]), 0)) std::abort();
      item->AppendOrb(Orb(T::Hit));
      item->AppendOrb(Orb(T::LifeBooster));
      item->AppendOrb(Orb(T::Health));
      item->abilities.push_back(Orb(T::BroadRange));
      item->abilities.push_back(Orb(T::StrBooster));
      item->abilities.push_back(Orb(T::Shortening));
      item->resonance.push_back(Orb(T::Weather));
      item->resonance.push_back(Orb(T::SmallEater));
      item->resonance.push_back(Orb(T::Wedge));
      actor.equipment_[slot] = item.get();
    }
    actor.category_ = eActorCategory::Enemy;
    actor.baseMaxHp_ = 500;
    actor.baseAttack_ = 120;
    ActorServices::Get().landformUnder = [](const CActor&) { return 14; };
  }
  ~DressedActor() { ActorServices::Get() = ActorServices{}; }

  CActor actor;

 private:
  orrin::test::LoadedItemDatabase database_;
  std::array<std::unique_ptr<orrin::test::OrbHolderItem>, EquipSlotCount> items_;
};

void BM_RecalcStatus(benchmark::State& state) {
  DressedActor dressed;
  for (auto _ : state) {
    dressed.actor.RecalcStatus();
    benchmark::DoNotOptimize(dressed.actor.maxHp_);
  }
}
BENCHMARK(BM_RecalcStatus);

}  // namespace
