-- Sparring Grounds, yard 24: the sword lord's third form across the yard. It
-- summons its five minions, charges its sword with black thunder, waltzes
-- among its foes, sells the player's goods and forces golden balls on the
-- player's purse: goods and coins lie by the start for it to take.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
}

-- {east, south} of the start: the goods and the coins, then Grathol.
local Goods = {
  {eItemCategory.Food, eFoodType.Ohagi, {1, 1}}, {eItemCategory.Drug, eDrugType.Cordyceps, {1, -1}},
  {eItemCategory.Food, eFoodType.Ohagi, {2, 1}},
}
local Coins = {{2, 0}, {2, -1}, {3, 1}}
local GratholCell = {8, 0}
local GratholLevel = 5

sparring_match(function(player, at)
  for _, g in ipairs(Goods) do
    Dungeon.create_item(g[1], g[2], 0, at.x + g[3][1], at.y + g[3][2])
  end
  for _, d in ipairs(Coins) do
    Dungeon.create_item(eItemCategory.Other, eOtherType.Money, 0, at.x + d[1], at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Grathol, eActorRank.Rank03, GratholLevel, eRPFlags.Force,
                       at.x + GratholCell[1], at.y + GratholCell[2])
end)
