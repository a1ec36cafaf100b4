#include "game/action/itemflight.h"

#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"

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
  return room < 0 || room >= map.GetRoomCount() || map.GetRoomType(room) != eRoomType::Shop;
}

void CheckShoplifting() {
  if (const auto& check = ItemServices::Get().checkShoplifting) check();
}

void AddDebtFor(const IItemImpl& item) {
  const int price = item.GetBuyPrice();
  if (const auto& addDebt = ItemServices::Get().addShopDebt; addDebt && price > 0) {
    addDebt(static_cast<uint32_t>(price));
  }
}

CDungeonItemManager* ItemsOf(const CDungeonMap* map) {
  if (map && map->GetPopulation().items) return map->GetPopulation().items;
  return CDungeonItemManager::FindInstance();
}

}  // namespace ItemFlight
