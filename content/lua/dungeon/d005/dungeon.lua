-- Dungeon 5: the Snare Gallery, one hall where every kind of snare lies in a
-- row below the start (floor01.lua). Nothing else is dropped, so what
-- happens there is the snares' own doing.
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

-- The snares the Invocation and AddTrap kinds draw from.
TrapTable = {
  {eItemCategory.Trap, eTrapType.Hunger, 5},
  {eItemCategory.Trap, eTrapType.Taboo, 5},
}

-- Every floor is left by its stairs (on the last floor they end the run) on a
-- room cell outside any shop.
setup = lay_way_down
