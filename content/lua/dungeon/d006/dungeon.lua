-- Dungeon 6: the Flooded Halls. Floor 1 lies in deep water between its
-- rooms, where tide slugs swim and hewers wait; floor 2 is one hall where a
-- nest of shards hums around the start and a reciter keeps watch; floor 3
-- is a reed pond where the plain fighters and the waders live.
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
