-- Dungeon 0: the camp. No stock but a little food on the ground; the stall
-- by the gate is a Trubbleton shop (its floor script opens it).
local Food, Drug = eItemCategory.Food, eItemCategory.Drug

DungeonDesc = {
  shop_rate = 0, -- never rolled: the floor script makes the shop
}

DropRangeTable = {
  items = {{{1, 0}, {1, 1}}},
}

ItemDropTable = {
  {Food, eFoodType.BigOhagi, 10},
}

-- The camp's shop: goods for a room made a shop, {number of goods, weight}.
ShopTable = {
  {
    item_count = {{3, 1}},
    items = {{Food, eFoodType.Ohagi, 10}, {Drug, eDrugType.GreenTea, 5}},
    shop_type = eShopType.Trubbleton,
  },
}
