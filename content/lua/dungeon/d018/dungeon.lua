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

-- The hall's way out lies north-east of the start, away from the puppeteers.
function setup()
  lay_way_down_near_player({{4, -4}, {5, -4}, {4, -5}, {3, -4}, {5, -3}})
end
