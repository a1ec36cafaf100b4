// One normal swing between two adjacent actors, each wearing a weapon, a
// shield and an amulet with nine orbs apiece (three in the orb slots, three
// fixed abilities, three resonance entries): the hit check and the damage
// (goal: under 5 us CPU for both in a Release build).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"
#include "unit/support/orb_holder_item.h"

namespace {

using T = eOrbType;

// One orb entry as plain numbers, so that both loadouts can be written as tables. What a and b
// mean depends on the class that Make finds behind the type.
struct Orb {
  T type;
  int32_t target = -1;  // targeted kinds only
  int32_t a = 0;        // rate, value, or first parameter
  int32_t b = 0;        // second parameter
};

// Creates the object for the type, then probes its class to see which fields take a and b. With a
// = 10 and b = 20, a RateValueOrb gets rate 10 and value 20, while a ValueOrb gets value 10 and b
// is dropped.
std::unique_ptr<OrbData> Make(const Orb& o) {
  std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(o.type));
  if (o.target >= 0) made->SetTarget(o.target);
  if (auto* rate = dynamic_cast<RateOrb*>(made.get())) rate->rate = static_cast<uint32_t>(o.a);
  if (auto* value = dynamic_cast<ValueOrb*>(made.get())) value->value = static_cast<uint32_t>(o.a);
  if (auto* rv = dynamic_cast<RateValueOrb*>(made.get())) {
    rv->rate = static_cast<uint16_t>(o.a);
    rv->value = static_cast<uint16_t>(o.b);
  }
  if (auto* anti = dynamic_cast<AntiOrb*>(made.get())) {
    anti->mul = static_cast<int16_t>(o.a);
    anti->add = static_cast<int16_t>(o.b);
  }
  return made;
}

constexpr int kHuman = static_cast<int>(eActorRace::Human);
constexpr int kOgre = static_cast<int>(eActorRace::Ogre);

// Owns the item database, the floor and the equipment, and lends the two actors plain pointers to
// the floor and their pieces.
class Duel {
 public:
  Duel() {
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    // Must be appended before load, which takes the finished chunks.
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    if (!setup.Require(database_.load(chunks), "the item database did not load")) return;
    BuildFloor(map_, {".....", ".....", "....."});
    // The Killer and KillerAmp entries name the defender's race, and the defender's Resist names
    // the attacker's, so these targets match the opponent.
    Dress(attacker, eActorCategory::Player, kHuman, 2,
          {{T::Killer, kOgre, 30, 5}, {T::Hit, -1, 110}, {T::Stronger, -1, 5}},
          {{T::AttackBooster, -1, 10, 20}, {T::Penetration, -1, 5}, {T::AddDamege, -1, 15}},
          {{T::KillerAmp, kOgre, 20, 0}, {T::Lengthen, -1, 105}, {T::Surrounded, -1, 10}});
    Dress(defender, eActorCategory::Enemy, kOgre, 2,
          {{T::Resist, kHuman, 20, 4}, {T::Avoid, -1, 5}, {T::Relief, -1, 10}},
          {{T::DefenseBooster, -1, 10, 20}, {T::Suppression, -1, 5}, {T::AddMitigation, -1, 15}},
          {{T::WeaknessRace, -1, 0}, {T::Bleeding, -1, 3}, {T::AntiLongAttack, -1, 10}});
    attacker.level_ = 30;
    defender.attack_ = 60;
    defender.defense_ = 40;
    defender.addDefense_ = 8;
    // A fixed seed starts every run from the same random sequence; it is not set again between
    // iterations.
    GameRandom::Instance().setSeed(1234);
  }
  ~Duel() {
    // The members declared last are destroyed first, so the items and the map go before the
    // actors. Clearing the pointers here keeps the actors' destructors from reaching freed
    // objects.
    for (CActor* a : {&attacker, &defender}) {
      a->equipment_ = {};
      a->floorMap_ = nullptr;
    }
  }

  CActor attacker;
  CActor defender;
  orrin::bench::SetupCheck setup;

 private:
  void Dress(CActor& actor, eActorCategory category, int race, int x, const std::vector<Orb>& orbs,
             const std::vector<Orb>& abilities, const std::vector<Orb>& resonance) {
    actor.category_ = category;
    actor.raceBits_ = 1u << race;
    actor.hp_ = actor.maxHp_ = 500;
    actor.floorMap_ = &map_;
    // Both actors are dressed with x = 2, so they stand at (2, 1) and (2, 2), one row apart.
    map_.PutGameObj(x, category == eActorCategory::Player ? 1 : 2, &actor);
    const eItemCategory categories[] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
    for (size_t slot = 0; slot < EquipSlotCount; ++slot) {
      auto item = std::make_unique<orrin::test::OrbHolderItem>();
      if (!setup.Require(item->Init(static_cast<int>(categories[slot]), 0), "an equipment piece did not start")) return;
      // Make runs anew for each slot, so no two pieces share an orb object. Three entries from
      // each list give the piece its nine.
      for (const Orb& o : orbs) item->AppendOrb(Make(o));
      for (const Orb& o : abilities) item->abilities.push_back(Make(o));
      for (const Orb& o : resonance) item->resonance.push_back(Make(o));
      actor.equipment_[slot] = item.get();
      items_.push_back(std::move(item));
    }
  }

  orrin::test::LoadedItemDatabase database_;
  CDungeonMap map_;
  std::vector<std::unique_ptr<orrin::test::OrbHolderItem>> items_;
};

void BM_NormalSwingHitAndDamage(benchmark::State& state) {
  Duel duel;
  if (duel.setup.Failed(state)) return;
  for (auto _ : state) {
    BattleContext context;
    // Building the context is part of the measured time, as each swing starts from a fresh one.
    context.Init(&duel.attacker, &duel.defender, nullptr);
    benchmark::DoNotOptimize(context.CheckHit(eAttackType::Melee, 0));
    // Runs whatever the hit check returned, so a miss costs as much damage work as a hit.
    benchmark::DoNotOptimize(context.CalcNormalDamage(0));
  }
}
BENCHMARK(BM_NormalSwingHitAndDamage);

}  // namespace
