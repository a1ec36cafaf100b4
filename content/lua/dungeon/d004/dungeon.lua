-- Dungeon 4: the Turning Halls, where every floor is laid out by another
-- pattern: two spirals, a great hall with its side rooms, four rooms around
-- the middle (with and without the central cross), a floor of separate rooms
-- joined only by warps, the grid layouts, and a last floor that may take any
-- of the eleven layouts. Every floor asks for a monster house, so the layouts
-- that honour the request show where they put it.
DungeonDesc = {
  monsterhouse_rate = 100,
  shop_rate = 20,
  treasure_rate = 10,
}

DropRangeTable = {
  items = {{{1, 0}, {3, 5}}},
  money = {{{1, 0}, {1, 2}}},
  traps = {{{1, 0}, {2, 3}}},
}

ItemDropTable = {
  {3, 1, 10},        -- food
  {4, 1, 8},         -- drug
  {5, 3, 4},         -- a card
}

TrapTable = {
  {11, 1, 6},
  {11, 8, 4},
}
