-- Dungeon 12: the Sparring Grounds, where the characters are met in each
-- of their forms. Sixteen yards; a yard whose match is not written yet is
-- the plain arena (floor04.lua). Yards 1 to 3 are Wren's: her barrages
-- against her own enemy forms, her partner form hard pressed, and her boss
-- form.
DungeonDesc = {
  shop_rate = 0,
  monsterhouse_rate = 0,
  -- {{first floor, last floor}, floor file entry}: yards 4 to 16 are the plain arena
  -- unless a later row gives a yard its own file.
  floor_script_table = {
    {{4, 0}, 4},
    {{5, 5}, 5}, -- the frozen queen's pond room
    {{6, 6}, 6}, -- the star empress's hall
  },
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
}

ItemDropTable = {
  {eItemCategory.Food, 1, 1},
}
