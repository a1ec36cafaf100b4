-- Dungeon 0: the camp. No stock but a little food on the ground; the camp's
-- square is a Trubbleton shop (its floor script opens it).
local Food, Drug = 3, 4

DungeonDesc = {
  shop_rate = 0, -- never rolled: the floor script makes the shop
}

DropRangeTable = {
  items = {{{1, 0}, {1, 1}}},
}

ItemDropTable = {
  {3, 1, 10}, -- food type 1
}

-- The camp's shop: goods for a room made a shop, {number of goods, weight}.
ShopTable = {
  {
    item_count = {{3, 1}},
    items = {{Food, 0, 10}, {Drug, 0, 5}},
    shop_type = 0, -- Trubbleton
  },
}
