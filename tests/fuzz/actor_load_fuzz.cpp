// libFuzzer target: an actor's Load over arbitrary bytes, against a run item
// list of weapons, shields, amulets and other items (ids 0..11), for an actor
// with a behaviour on a 16 x 16 floor (its AI record's cells resolve there):
// a plain enemy, then a shopkeeper (whose record carries its own fields and
// whose hostile target resolves after the load), then Sorvelle (whose record
// carries her aura and its turns; an aura outside 0..3 loads as none), then
// Vossamer (her cloud counter) and Tremvalde (the turns of her hidden cycle),
// each taking a turn on what loaded. Whatever
// loads must wear only items of its own bag in slots that fit them, keep one
// live condition object per active condition slot (also through the set's
// turn passes), aim its RaceKiller at a race or none, save a record that reads back to the same bytes, and answer
// its queries; the bag is emptied again without deleting the items.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/sorvelle.h"
#include "game/actor/chars/tremvalde.h"
#include "game/actor/chars/vossamer.h"
#include "game/actor/guard.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/cell.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

namespace {

bool Fits(int slot, const IItemImpl& item) {
  const int category = item.category_;
  return slot == 2 ? category == 2 : (category == 0 || category == 1);
}

void CheckWorn(const CActor& actor) {
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    const IItemImpl* item = actor.equipment_[static_cast<size_t>(slot)];
    if (item == nullptr) continue;
    if (!Fits(slot, *item) || item->location_ != eItemLocation::Inventory || item->holder_ != &actor) {
      __builtin_trap();
    }
  }
}

// Every active condition slot has exactly one live object of its type.
void CheckConditions(const CActor& actor) {
  const ConditionSet& set = actor.conditions_;
  size_t active = 0;
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    const Condition* live = set.Find(type);
    if (set.IsActive(type) != (live != nullptr)) __builtin_trap();
    active += set.IsActive(type) ? 1 : 0;
  }
  if (set.GetLiveCount() != active) __builtin_trap();
  if (actor.raceKillerRace_ < -1 || actor.raceKillerRace_ >= ActorRaceCount) __builtin_trap();
}

std::vector<uint8_t> SaveOf(const CActor& actor) {
  BinaryWriter writer;
  actor.Save(writer);
  return writer.Data();
}

CDungeonMap& Floor() {
  static CDungeonMap* map = [] {
    auto* m = new CDungeonMap();
    m->CreateCells(16, 16);
    return m;
  }();
  return *map;
}

constexpr int kPlainEnemyType = 12;
constexpr int kKeeperType = 10;
constexpr int kSorvelleType = ActorTypeOf(eActorType::Sorvelle);
constexpr int kVossamerType = ActorTypeOf(eActorType::Vossamer);
constexpr int kTremvaldeType = ActorTypeOf(eActorType::Tremvalde);

// An enemy with its behaviour, as a floor makes one.
void Prepare(CActor& actor, int type) {
  actor.floorMap_ = &Floor();
  actor.SetCategory(eActorCategory::Enemy);
  actor.SetActorType(type, true);
}

void CheckAiRecord(const CActor& actor) {
  const IActorImpl* behaviour = actor.GetBehaviour();
  if (behaviour == nullptr || behaviour->GetChosenMethod() != nullptr) __builtin_trap();
  for (const CCell* cell : {behaviour->GetRememberedCell(), behaviour->GetWanderCell()}) {
    if (cell && Floor().GetCell(cell->GetColumn(), cell->GetRow()) != cell) __builtin_trap();
  }
}

void Empty(CActor& actor) {
  actor.UnequipAll();
  actor.inventory_->ReleaseAll();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // the bag logs the ids it skips; keep the run quiet
  CDungeonItemManager* manager = CDungeonItemManager::GetInstance();
  manager->SetItemMaker([](int, int) { return std::make_unique<IItemImpl>(); });
  for (int i = 0; i < 12; ++i) manager->CreateItem(i % 5, 1 + i / 5);
  BinaryWriter ids;
  manager->Save(ids);  // numbers the items 0..11
  ActorServices::getInstance().findItem = [manager](int32_t id) { return manager->GetItems().FindById(id); };
  return 0;
}

namespace {

void LoadOne(const uint8_t* data, size_t size, int type) {
  CActor actor;
  Prepare(actor, type);
  BinaryReader reader(std::vector<uint8_t>(data, data + size), 0);
  actor.Load(reader);
  CheckWorn(actor);
  CheckAiRecord(actor);
  CheckConditions(actor);

  const std::vector<uint8_t> saved = SaveOf(actor);
  Empty(actor);
  CActor again;
  Prepare(again, type);
  BinaryReader back(saved, 0);
  again.Load(back);
  CheckWorn(again);
  CheckAiRecord(again);
  CheckConditions(again);
  if (SaveOf(again) != saved) __builtin_trap();
  // A keeper's target: whatever the handle names, none or a live actor.
  if (auto* keeper = dynamic_cast<Guard*>(again.GetBehaviour())) {
    keeper->ResolveAfterLoad();
    const CActor* target = keeper->GetHostileTarget();
    if (keeper->GetPendingTargetHandle() != -1 || (target != nullptr && !target->IsAlive())) __builtin_trap();
    static_cast<void>(keeper->IsTargetExcluded());
    static_cast<void>(keeper->IsNeutralToward(&again));
  }
  // Her aura is one of the four, and its effect draws and plays from a loaded record.
  if (auto* sorvelle = dynamic_cast<Sorvelle*>(again.GetBehaviour())) {
    if (sorvelle->GetAura() < 0 || sorvelle->GetAura() >= Sorvelle::kAuraCount) __builtin_trap();
    sorvelle->OnUpdate(0.5f);
    sorvelle->DrawInFront(nullptr, {0.0f, 0.0f});
    sorvelle->OnTurnAI();
  }
  if (auto* vossamer = dynamic_cast<Vossamer*>(again.GetBehaviour())) {
    vossamer->OnTurnStartAI();
    static_cast<void>(vossamer->DecideAttack());
  }
  if (auto* tremvalde = dynamic_cast<Tremvalde*>(again.GetBehaviour())) {
    tremvalde->OnTurnAI();
    static_cast<void>(tremvalde->VisiblePause());
  }

  CActor other;
  static_cast<void>(again.GetName());
  static_cast<void>(again.GetLogName());
  static_cast<void>(again.GetColoredNumberText(-7));
  static_cast<void>(again.GetSpeed());
  static_cast<void>(again.IsAllyOf(other) || again.IsHostileTo(other) || again.MayAttack(&other));
  static_cast<void>(again.GetMaxBarrage());
  static_cast<void>(again.CountItemsIncludingContents());
  again.RecalcStatus();
  again.conditions_.OnOwnerTurn();
  again.conditions_.Tick();
  again.conditions_.UpdateIcons(0.5f);
  again.conditions_.RemoveRemovable();
  CheckConditions(again);
  if (again.hp_ < 0 || again.hp_ > again.maxHp_ || again.maxHp_ < 1) __builtin_trap();
  Empty(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadOne(data, size, kPlainEnemyType);
  LoadOne(data, size, kKeeperType);
  LoadOne(data, size, kSorvelleType);
  LoadOne(data, size, kVossamerType);
  LoadOne(data, size, kTremvaldeType);
  return 0;
}
