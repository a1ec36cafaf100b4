-- Dungeon 15: Tinker's Loft, a side tale's route (story kind 2), one cluttered hall.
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
