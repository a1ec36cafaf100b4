#pragma once
// The shop the dungeon tests trade in: goods with a price (food of one type
// and, when asked, every material) and a floor with a shop room, its two
// entrances and a plain room below it.
//
//   row  0 ############
//        1 ############
//        2 ###......###   shop room (3..8, 2..6)
//        3 ###......###
//        4 ..E......###   west entrance (2, 4) off a corridor
//        5 ###......###
//        6 ###......###
//        7 #####E######   south entrance (5, 7)
//        8 #####.######   corridor
//        9 ###......###   plain room (3..8, 9..12)
//       10 ###......###
//       11 ###......###
//       12 ###......###
//       13 ############
//
// In darkness a player in the plain room sees it and its edge (rows 8 to 13),
// so the shop room and the west corridor lie out of his sight.
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "dungeon_floor.h"

namespace orrin::test {

// Priced goods: food of this type; materials too where the maker is asked.
inline constexpr int kPricedGoodsType = 7;
inline constexpr int kPricedBuyPrice = 100;
inline constexpr int kPricedSellPrice = 40;

class PricedTestItem : public IItemImpl {
 public:
  int GetBuyPrice() const override { return kPricedBuyPrice; }
  int GetSellPrice() const override { return kPricedSellPrice; }
};

// An item maker for CDungeonItemManager::SetItemMaker: priced goods for food
// of kPricedGoodsType (and every material when `pricedMaterials`), anything
// else as the game makes it.
inline std::unique_ptr<IItemImpl> MakeShopTestItem(int category, int type, bool pricedMaterials) {
  const bool priced = (pricedMaterials && category == static_cast<int>(eItemCategory::Material)) ||
                      (category == static_cast<int>(eItemCategory::Food) && type == kPricedGoodsType);
  if (!priced) return CreateItemImpl(category, type);
  auto item = std::make_unique<PricedTestItem>();
  if (!item->Init(category, type)) return nullptr;
  return item;
}

inline const std::vector<std::string> kShopTestFloor = {
    "############",  //
    "############",  //
    "###......###",  //
    "###......###",  //
    "..E......###",  //
    "###......###",  //
    "###......###",  //
    "#####E######",  //
    "#####.######",  //
    "###......###",  //
    "###......###",  //
    "###......###",  //
    "###......###",  //
    "############",
};
inline constexpr Orrin::Primitive::QzPoint kShopWestEntrance{2, 4};
inline constexpr Orrin::Primitive::QzPoint kShopSouthEntrance{5, 7};
inline constexpr Orrin::Primitive::QzPoint kInsideShop{5, 3};
inline constexpr Orrin::Primitive::QzPoint kShopCorridor{0, 4};
// A cell of the plain room.
inline constexpr Orrin::Primitive::QzPoint kPlainRoomCell{4, 10};
// A wall cell with no floor within two cells.
inline constexpr Orrin::Primitive::QzPoint kShopFloorDeepWall{11, 1};

struct ShopTestRooms {
  int shop = -1;   // a Normal room with the two entrances, until made a shop
  int plain = -1;  // the room below it
};

// Draws the floor on the map and adds its two rooms.
inline ShopTestRooms BuildShopTestFloor(CDungeonMap& map) {
  BuildFloor(map, kShopTestFloor);
  ShopTestRooms rooms;
  rooms.shop = AddTestRoom(map, 3, 2, 8, 6);
  map.GetRoom(rooms.shop).entrances = {kShopWestEntrance, kShopSouthEntrance};
  rooms.plain = AddTestRoom(map, 3, 9, 8, 12);
  return rooms;
}

}  // namespace orrin::test
