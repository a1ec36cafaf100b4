-- Dungeon 0: the camp. No stock but a little food on the ground.
DungeonDesc = {}

DropRangeTable = {
  items = {{{1, 0}, {1, 1}}},
}

ItemDropTable = {
  {3, 1, 10}, -- food type 1
}
