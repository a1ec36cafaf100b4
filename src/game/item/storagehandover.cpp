/*
 * Tries one place after another for an item, in the order asked for: storage and bag, then a drop
 * action at the player's cell, and deletion through the run's item manager when none of them can
 * take it.
 */
#include "game/item/storagehandover.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/dropitemaction.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/storageitemmanager.h"
#include "vx/system/logging.h"

eStorageHandOver HandOverToStorage(IItemImpl* item, StorageItemManager* storage, CActor* player,
                                   eHandOverOrder order) {
  if (item == nullptr) return eStorageHandOver::Lost;
  // HasRoomFor has to come before Store: a full Store deletes the item it cannot take, and the bag
  // and the floor would then be offered a dead pointer.
  auto stored = [&] { return storage != nullptr && storage->HasRoomFor(*item) && storage->Store(item) != nullptr; };
  auto bagged = [&] {
    return player != nullptr && player->inventory_ != nullptr && player->inventory_->Append(item) == item;
  };
  // The two order checks surround the one storage attempt, so the bag is tried once, either before
  // or after it.
  if (order == eHandOverOrder::BagFirst && bagged()) return eStorageHandOver::InBag;
  if (stored()) return eStorageHandOver::Stored;
  if (order == eHandOverOrder::StorageFirst && bagged()) return eStorageHandOver::InBag;
  CActionManager* actions = CActionManager::FindInstance();
  if (player != nullptr && actions != nullptr && RunningFloorMap() != nullptr) {
    // Queued or landed at once: either way the floor has it now.
    actions->AddAction(std::make_unique<CDropItemAction>(player->GetPoints(), item, 0.0f));
    return eStorageHandOver::Dropped;
  }
  VX_LOG_WARNING << "The item " << int{item->category_} << "/" << item->type_
                 << " fits neither the storage nor the bag, and there is no floor to drop it on; it is lost";
  if (CDungeonItemManager* run = CDungeonItemManager::FindInstance()) run->DeleteItem(item, false);
  return eStorageHandOver::Lost;
}
