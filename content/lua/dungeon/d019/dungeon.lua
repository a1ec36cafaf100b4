-- Dungeon 19: the Moth Hollow, a short side route offered at the camp's gate.
DungeonDesc = {
  shop_rate = 0,
}

DropRangeTable = {
  items = {{{1, 0}, {2, 3}}},
  traps = {{{1, 0}, {1, 2}}},
}

ItemDropTable = {
  {eItemCategory.Food, eFoodType.Waffle, 6},
  {eItemCategory.Food, eFoodType.Eclair, 3},
  {4, 1, 6},         -- drug
}

TrapTable = {
  {11, 1, 5},
}

-- Every floor but the last gets its way down: a stair on a room cell outside any shop.
function setup()
  if Dungeon.get_floor_count() < Dungeon.get_max_floor_count() then
    Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
  end
end
