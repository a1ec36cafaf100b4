/*
 * Moves floor objects in and out of the flying state and settles what a landing means for the
 * shop, a landform or a trap. TakeOff sets layer and flag together, while the way back is split
 * into functions on a plain pointer, so each can be queued as its own deferred call. The shop
 * functions work through ItemServices callbacks and do nothing while those are unset.
 */
#include "game/action/itemflight.h"

#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/landform.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/trapimpl.h"

namespace ItemFlight {

void TakeOff(IGameObj& object) {
  object.drawLayer_ = kFlightLayer;
  object.objFlags_ |= GameObjFlags::Flying;
}

void ShowObject(IGameObj* object) {
  if (object) object->visible_ = 1;
}

void ClearFlying(IGameObj* object) {
  if (object) object->objFlags_ &= ~GameObjFlags::Flying;
}

void SetGroundLayer(IGameObj* object) {
  if (object) object->drawLayer_ = kGroundLayer;
}

bool IsTakenAtOnce(const IItemImpl& item) {
  return item.IsCategory(eItemCategory::Material) || item.IsCategory(eItemCategory::Power);
}

bool IsOutsideShop(const CDungeonMap& map, int x, int y) {
  const int room = map.GetRoomIndex(x, y);
  // The range tests come first, so GetRoomType is asked only about an existing room.
  return room < 0 || room >= map.GetRoomCount() || map.GetRoomType(room) != eRoomType::Shop;
}

void CheckShoplifting() {
  if (const auto& check = ItemServices::getInstance().checkShoplifting) check();
}

void AddDebtFor(const IItemImpl& item) {
  const int price = item.GetBuyPrice();
  // The sign test guards the cast: a price of -1 would become a debt of 4294967295.
  if (const auto& addDebt = ItemServices::getInstance().addShopDebt; addDebt && price > 0) {
    addDebt(static_cast<uint32_t>(price));
  }
}

void ChargeIfLeftShop(const CDungeonMap& map, IItemImpl& item, int x, int y) {
  if (!item.IsShopItem() || !IsOutsideShop(map, x, y)) return;
  AddDebtFor(item);
  // With the flag gone, a later landing returns at the first test and the item is not charged
  // twice.
  item.ClearShopFlag();
}

CDungeonItemManager* ItemsOf(const CDungeonMap* map) {
  if (map && map->GetPopulation().items) return map->GetPopulation().items;
  return CDungeonItemManager::FindInstance();
}

void LandOnLandform(CItem* object) {
  const CDungeonMap* map = object != nullptr && !object->IsReleased() ? object->GetMap() : nullptr;
  const CCell* cell = map != nullptr ? map->GetCellAt(object->GetPoints()) : nullptr;
  IGameObj* landform = cell != nullptr ? cell->GetObj(eGameObjType::Landform) : nullptr;
  if (landform != nullptr) static_cast<CLandform*>(landform)->AffectObject(object);
}

void ApplyTrapRule(CItem* object) {
  if (auto* trap = AsTrap(object ? object->GetImpl() : nullptr)) trap->ApplyDungeonTrapRule();
}

}  // namespace ItemFlight
