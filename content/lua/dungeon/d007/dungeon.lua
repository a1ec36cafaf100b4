-- Dungeon 7: the Lamp Market. Floor 1 is one walled square of stalls on the
-- camp's map, which its floor script opens as a Trubbleton shop; floor 2 is
-- the cellars below, whose shop has a keeper on each door. Nothing else lies
-- about, and nothing prowls.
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
  -- The cellars' shop: loaves only, in a block of up to nine.
  {
    item_count = {{4, 1}},
    items = {{Food, 0, 10}},
    shop_type = 0,
  },
}
