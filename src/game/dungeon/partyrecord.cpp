#include "game/dungeon/partyrecord.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorparams.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "vx/system/logging.h"

namespace {

// A copy of a worn item for the kept-equipment entry; null (logged) when the
// item's kind or its state refuses the copy.
std::unique_ptr<IItemImpl> CopyForEntry(const IItemImpl& worn, int actorType, int slot) {
  std::unique_ptr<IItemImpl> copy = CreateInitializedItem(worn.category_, worn.type_);
  if (copy && copy->CopyFrom(worn) && copy->Validate()) return copy;
  VX_LOG_WARNING << "Party record: the item worn in slot " << slot << " by actor type " << actorType
                 << " cannot be copied; the slot stays empty";
  return nullptr;
}

// Clears the entry of the type (made when missing) and fills it with the
// behaviour order and copies of the worn items.
void FillEntry(GameData& game, int actorType, int16_t behaviourOrder, const std::array<const IItemImpl*, 3>& worn) {
  CharacterEquipment& entry = game.GetOrAddCharacterEquipment(static_cast<uint16_t>(actorType));
  entry.Clear();
  entry.actorType = static_cast<uint16_t>(actorType);
  entry.behaviourOrder = behaviourOrder;
  for (int slot = 0; slot < CharacterEquipment::kSlots; ++slot) {
    const IItemImpl* item = worn[static_cast<size_t>(slot)];
    if (item != nullptr) entry.items[static_cast<size_t>(slot)] = CopyForEntry(*item, actorType, slot);
  }
}

// Gives the actor the tactics kept in a record (a save's bytes): a value that
// names no tactics is logged and read as following the player.
void SetKeptTactics(CActor& actor, int16_t kept, const char* record) {
  if (kept < static_cast<int16_t>(ePartnerTactics::Follow) || kept > static_cast<int16_t>(ePartnerTactics::Stay)) {
    VX_LOG_WARNING << "Party record: the " << record << " of actor type " << actor.actorType_ << " keeps tactics "
                   << kept << ", which name none; it follows the player";
    kept = static_cast<int16_t>(ePartnerTactics::Follow);
  }
  actor.partnerTactics_ = kept;
}

}  // namespace

void StoreActorEquipment(GameData& game, const CActor& actor) {
  FillEntry(game, actor.actorType_, actor.partnerTactics_,
            {actor.equipment_[0], actor.equipment_[1], actor.equipment_[2]});
}

void StoreSnapshotEquipment(GameData& game, const ActorSnapshot& snapshot) {
  if (snapshot.actorType < 0) return;
  FillEntry(game, snapshot.actorType, snapshot.behaviourOrder,
            {snapshot.GetEquippedItem(0), snapshot.GetEquippedItem(1), snapshot.GetEquippedItem(2)});
}

void RestoreBehaviourOrder(GameData& game, CActor& actor) {
  if (const CharacterEquipment* entry = game.FindCharacterEquipment(actor.actorType_)) {
    SetKeptTactics(actor, entry->behaviourOrder, "kept equipment");
  }
}

void RestoreCharacterEquipment(GameData& game, CActor& actor, CDungeonItemManager& items) {
  CharacterEquipment* entry = game.FindCharacterEquipment(actor.actorType_);
  if (!entry) return;
  SetKeptTactics(actor, entry->behaviourOrder, "kept equipment");
  actor.ClearEquipmentAndInventory();
  for (int slot = 0; slot < CharacterEquipment::kSlots; ++slot) {
    const auto& stored = entry->items[static_cast<size_t>(slot)];
    if (!stored) continue;
    IItemImpl* item = items.CreateCopy(stored.get());
    if (!item) {
      VX_LOG_WARNING << "Party record: the kept item of slot " << slot << " of actor type " << actor.actorType_
                     << " cannot be copied; the slot stays empty";
      continue;
    }
    if (!actor.inventory_ || !actor.inventory_->Append(item)) {
      items.DeleteItem(item, false);
      continue;
    }
    actor.Equip(slot, item, true);
  }
  entry->behaviourOrder = 0;
  entry->DestroyItems();
}

void ApplyActorSnapshot(ActorSnapshot& snapshot, CActor& actor, bool withStatus) {
  // The partner's tactics of the last floor (a suspended run's included).
  if (snapshot.actorType == static_cast<int16_t>(actor.actorType_)) {
    SetKeptTactics(actor, snapshot.behaviourOrder, "carried snapshot");
  }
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
  // The whole bag comes back, past the route's capacity too: where that is
  // smaller, the visit moves what is over it to the storage, it is never lost.
  std::vector<IItemImpl*> items;
  items.swap(snapshot.items);
  for (IItemImpl* item : items) item->ClearHolder();
  actor.inventory_->AppendAll(items);
  for (int slot = 0; slot < CharacterEquipment::kSlots; ++slot) {
    const int index = snapshot.equippedSlots[static_cast<size_t>(slot)];
    if (IItemImpl* item = index >= 0 ? actor.inventory_->GetAt(index) : nullptr) actor.Equip(slot, item, true);
  }
}
