-- Dungeon 19: the Moth Hollow, a short side route offered at the camp's gate.
DungeonDesc = {
  shop_rate = 0,
}

DropRangeTable = {
  items = {{{1, 0}, {2, 3}}},
  traps = {{{1, 0}, {1, 2}}},
  material = {{{1, 0}, {1, 1}}},
}

-- Among the finds a pot lid, which the smith beats into a buckler with the
-- star iron that fell into the hollow (the blending recipes).
ItemDropTable = {
  {eItemCategory.Food, eFoodType.Waffle, 6},
  {eItemCategory.Food, eFoodType.Eclair, 3},
  {4, 1, 6},         -- drug
  {eItemCategory.Shield, 1, 4}, -- a pot lid
}

MaterialTable = {
  {eItemCategory.Material, eMaterialType.MeteoriteSteel, 1},
}

TrapTable = {
  {11, 1, 5},
}

-- Every floor gets its way down, the last its way out: a stair on a room
-- cell outside any shop.
setup = lay_way_down
