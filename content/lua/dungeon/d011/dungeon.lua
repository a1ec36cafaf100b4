-- Dungeon 11: the Card Hall, two halls of foes where the spell cards are
-- tried (floor01.lua gives the player its own cards and lays others;
-- floor02.lua sets puddles and fires among its foes for the freezing card).
-- Nothing else is dropped.
DungeonDesc = {
  shop_rate = 0,
  monsterhouse_rate = 0,
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
}

ItemDropTable = {
  {eItemCategory.Food, 1, 1},
}
