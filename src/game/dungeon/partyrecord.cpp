#include "game/dungeon/partyrecord.h"

#include <algorithm>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"

void StoreActorEquipment(GameData& game, const CActor& actor) {
  CharacterEquipment& entry = game.GetOrAddCharacterEquipment(actor.actorType_);
  entry.behaviourOrder = actor.partnerTactics_;
  for (int slot = 0; slot < CharacterEquipment::kSlots; ++slot) {
    entry.items[static_cast<size_t>(slot)].reset();
    const IItemImpl* worn = actor.equipment_[static_cast<size_t>(slot)];
    if (!worn) continue;
    std::unique_ptr<IItemImpl> copy = CreateInitializedItem(worn->category_, worn->type_);
    if (copy && copy->CopyFrom(*worn)) entry.items[static_cast<size_t>(slot)] = std::move(copy);
  }
}

void StoreBehaviourOrder(GameData& game, CActor& actor) {
  if (const CharacterEquipment* entry = game.FindCharacterEquipment(actor.actorType_)) {
    actor.partnerTactics_ = entry->behaviourOrder;
  }
}

void RestoreCharacterEquipment(GameData& game, CActor& actor, CDungeonItemManager& items) {
  CharacterEquipment* entry = game.FindCharacterEquipment(actor.actorType_);
  if (!entry) return;
  actor.partnerTactics_ = entry->behaviourOrder;
  actor.ClearEquipmentAndInventory();
  for (int slot = 0; slot < CharacterEquipment::kSlots; ++slot) {
    const auto& stored = entry->items[static_cast<size_t>(slot)];
    if (!stored) continue;
    IItemImpl* item = items.CreateCopy(stored.get());
    if (!item) continue;
    if (!actor.inventory_ || !actor.inventory_->Append(item)) {
      items.DeleteItem(item, false);
      continue;
    }
    actor.Equip(slot, item, true);
  }
  entry->DestroyItems();
}

void ApplyActorSnapshot(ActorSnapshot& snapshot, CActor& actor, bool withStatus) {
  if (withStatus && snapshot.level > 0) {
    // The level comes from the save: held to the game's range like any other level.
    actor.level_ = std::min(snapshot.level, kMaxActorLevel);
    actor.exp_ = static_cast<uint64_t>(std::max<int64_t>(snapshot.experience, 0));
    actor.baseMaxHp_ = std::max(snapshot.baseMaxHp, 1);
    actor.maxSatiety_ = snapshot.maxSatiety;
    actor.SetMaxPower(snapshot.maxPower);
    actor.SetPower(snapshot.power);
    actor.RecalcStatus();
    actor.hp_ = std::clamp(snapshot.hp, 1, std::max(actor.maxHp_, 1));
    actor.SetSatiety(snapshot.satiety);
  }
  if (!actor.inventory_) return;
  std::vector<IItemImpl*> items;
  items.swap(snapshot.items);
  for (IItemImpl* item : items) {
    item->ClearHolder();
    if (!actor.inventory_->Append(item)) CDungeonItemManager::GetInstance()->DeleteItem(item, false);
  }
  for (int slot = 0; slot < CharacterEquipment::kSlots; ++slot) {
    const int index = snapshot.equippedSlots[static_cast<size_t>(slot)];
    if (IItemImpl* item = index >= 0 ? actor.inventory_->GetAt(index) : nullptr) actor.Equip(slot, item, true);
  }
}
