-- Dungeon 18: the Doll Workshop, one hall of puppeteers and their dolls.
-- Nothing is dropped.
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
