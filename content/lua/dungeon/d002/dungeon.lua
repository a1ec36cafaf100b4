-- Dungeon 2: the Glass Steps, a short trial with a small stock.
DungeonDesc = {
  shop_rate = 0,
}

DropRangeTable = {
  items = {{{1, 0}, {2, 3}}},
  traps = {{{1, 0}, {1, 2}}},
}

ItemDropTable = {
  {3, 1, 10},        -- food
  -- Food to share and food gone bad: {category, type, weight}.
  {eItemCategory.Food, eFoodType.Waffle, 6},
  {eItemCategory.Food, eFoodType.Eclair, 3},
  {eItemCategory.Food, eFoodType.MaitakeCookie, 3},
  {eItemCategory.Food, eFoodType.MockOhagi, 2},
  {eItemCategory.Food, eFoodType.SpecialOhagi, 1},
  {4, 1, 6},         -- drug
  {5, 22, 4},        -- the player's first designated card
}

TrapTable = {
  {11, 1, 5},
  {11, 8, 5},
}

-- The visit's hooks. Every floor but the last gets its way down: a stair on a
-- room cell outside any shop. The last floor is the guardian's (floor02.lua).
function setup()
  if Dungeon.get_floor_count() < Dungeon.get_max_floor_count() then
    Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
  end
end
