// A room becomes the floor's shop: its kind, the shop opened with the picked
// description's type, and the keepers by its stair, its warp trap or its
// entrances. While the floor's shop is open no other room (nor the same one
// again) becomes a shop. Then the centred block of goods is laid out
// (dungeonmapspecialrooms.cpp).
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"
#include "game/item/item.h"
#include "vx/system/logging.h"

namespace {

// A shop room is at least 4 cells each way and more than 4 x 4.
constexpr int kShopMinSide = 4;
constexpr int kShopSmallSide = 5;

}  // namespace

bool CDungeonMap::CreateShopRoom(int room) {
  if (room < 0 || room >= GetRoomCount()) return false;
  // A floor has one shop: opening it again would leave the first keepers
  // behind as strangers to it.
  if (GetShop().IsOpen()) {
    VX_LOG_WARNING << "Shop: room " << room << " does not become a shop: the floor's shop is already open in room "
                   << GetShop().GetRoomIndex();
    return false;
  }
  DungeonRoom& record = GetRoom(room);
  if (record.kind != eRoomType::Normal && record.kind != eRoomType::Shop) return false;
  const ShopDesc* desc = population_.desc ? population_.desc->PickShop() : nullptr;
  const int w = record.right - record.left + 1;
  const int h = record.bottom - record.top + 1;
  if (!desc || w < kShopMinSide || h < kShopMinSide || (w < kShopSmallSide && h < kShopSmallSide)) {
    if (record.kind == eRoomType::Shop) record.kind = eRoomType::Normal;
    return false;
  }
  record.kind = eRoomType::Shop;
  CShop& shop = GetShop();
  shop.Setup(room, static_cast<eShopType>(desc->shopType));

  QzPoint stair{-1, -1};
  QzPoint warp{-1, -1};
  for (int r = record.top; r <= record.bottom; ++r) {
    for (int c = record.left; c <= record.right; ++c) {
      const CCell* cell = GetCell(c, r);
      const auto* item = cell ? static_cast<const CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
      const IItemImpl* impl = item ? item->GetImpl() : nullptr;
      if (!impl) continue;
      if (impl->IsCategory(eItemCategory::Stair) && stair.x < 0) stair = {c, r};
      if (impl->IsCategory(eItemCategory::Trap) && impl->type_ == kWarpTrapType) warp = {c, r};
    }
  }
  if (stair.x >= 0) {
    shop.SpawnShopkeeper(stair, 0);
  } else if (warp.x >= 0) {
    shop.SpawnShopkeeper(warp, 0);
  } else {
    for (size_t i = 0; i < record.entrances.size(); ++i) shop.SpawnShopkeeper(record.entrances[i], static_cast<int>(i));
  }
  PlaceShopGoods(room, *desc);
  return true;
}
