-- Dungeon 7: the Lamp Market, one walled square of stalls on the camp's
-- map. Its floor script opens the square as a Trubbleton shop; nothing else
-- lies about.
local Food, Drug = 3, 4

DungeonDesc = {
  shop_rate = 0, -- never rolled: the floor script makes the shop
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
}

ItemDropTable = {
  {Food, 1, 1},
}

-- The market's goods: four for the square's centre, {number of goods, weight}.
ShopTable = {
  {
    item_count = {{4, 1}},
    items = {{Food, 0, 10}, {Drug, 0, 5}},
    shop_type = 0, -- Trubbleton
  },
}
