-- Dungeon 12: the Sparring Grounds, where the characters are met in each
-- of their forms. Sixteen yards; a yard whose match is not written yet is
-- the plain arena (floor04.lua). Yards 1 to 3 are Wren's: her barrages
-- against her own enemy forms, her partner form hard pressed, and her boss
-- form.
DungeonDesc = {
  shop_rate = 0,
  monsterhouse_rate = 0,
  -- {{first floor, last floor}, floor file entry}: yards 4 to 16 are the plain arena.
  floor_script_table = {
    {{4, 0}, 4},
    {{14, 14}, 5}, -- Brisvane's yard (floor14.lua)
  },
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
}

ItemDropTable = {
  {eItemCategory.Food, 1, 1},
}
