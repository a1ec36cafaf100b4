-- Dungeon 8: the Pack Trail, two quiet halls; the first one's floor script
-- lays a few goods and crafting materials in a row east of the start
-- (floor01.lua).
-- Nothing else is dropped; whatever the party carries when the run ends is
-- kept in the storage and the material stock of the current story.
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

-- Every floor is left by its stairs (on the last floor they end the run) on a
-- room cell outside any shop.
setup = lay_way_down
