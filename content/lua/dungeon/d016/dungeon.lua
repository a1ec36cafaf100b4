-- Dungeon 16: Old Fort, a side tale's route (story kind 3), one hall of fallen stones.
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
