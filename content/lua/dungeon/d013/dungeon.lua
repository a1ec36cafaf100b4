-- Dungeon 13: the Gale Ridge, one windswept hall where the storm-callers
-- wait. Nothing is dropped.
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

-- The hall's way out lies west of the start, where no caller stands.
function setup()
  lay_way_down_near_player({{-5, 0}, {-5, 1}, {-5, -1}, {-4, 2}, {-4, -2}})
end
