-- Sparring Grounds, yard 20: the shrine. The greedy shrine maiden stands
-- across the yard with coins lying between her and the start: she runs for
-- them rather than fight, fakes her fall once struck down, and seals whoever
-- strikes her from afar.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
}

-- {east, south} of the start: the coins, then the shrine maiden.
local Coins = {{3, 0}, {5, 2}, {6, -2}}
local ShrineCell = {9, 0}

sparring_match(function(player, at)
  for _, d in ipairs(Coins) do
    Dungeon.create_item(eItemCategory.Other, eOtherType.Money, 0, at.x + d[1], at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossTalvo, eActorRank.Rank01, 5, eRPFlags.Force,
                       at.x + ShrineCell[1], at.y + ShrineCell[2])
end)
