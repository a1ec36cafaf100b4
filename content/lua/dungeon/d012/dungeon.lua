-- Dungeon 12: the Sparring Grounds, where the characters are met in each
-- of their forms. Sixteen yards; a yard whose match is not written yet is
-- the plain arena (floor04.lua). Yards 1 to 3 are Wren's: her barrages
-- against her own enemy forms, her partner form hard pressed, and her boss
-- form. Yard 9 is the masked dancer's boss form, with Sorvelle and
-- Nevelisk as partners.
DungeonDesc = {
  shop_rate = 0,
  monsterhouse_rate = 0,
  -- {{first floor, last floor}, floor file entry}: yards 4 to 16 are the plain arena.
  floor_script_table = {
    {{4, 0}, 4},
    {{9, 9}, 9}, -- yard 9: the masked dancer's boss form
  },
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
}

ItemDropTable = {
  {eItemCategory.Food, 1, 1},
}
