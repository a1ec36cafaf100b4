-- Dungeon 3: the Riddle Gallery, a puzzle dungeon. Nothing drops: each
-- puzzle brings what it needs.
DungeonDesc = {
  shop_rate = 0,
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
}

ItemDropTable = {
  {3, 1, 1},
}
