-- Dungeon 17: Lighthouse Steps, a side tale's route (story kind 4), one round hall at the foot of the stair.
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
