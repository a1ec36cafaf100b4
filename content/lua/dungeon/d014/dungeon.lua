-- Dungeon 14: Reed Crossing, a side tale's route (story kind 1), the ferry landing, a quiet stronghold floor.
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
