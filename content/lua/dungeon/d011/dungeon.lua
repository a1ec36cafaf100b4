-- Dungeon 11: the Card Hall, one hall of foes where the spell cards are
-- tried (floor01.lua gives the player its own two cards and lays others).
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
