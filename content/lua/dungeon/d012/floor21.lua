-- Sparring Grounds, yard 21: the grove. The devil treant stands rooted one
-- cell west of the start; at the first turn's end it grows a fruit four
-- cells either side of it, whose life keeps up its forbidden field, and the
-- fruits' flowers call crawlers and wisps of the grove's table.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {30, 15},
  enemies = sparring_callers(8), -- what the fruits' flowers call
}

local TreantWest = 1 -- cells west of the start
local TreantLevel = 10

sparring_match(function(player, at)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.DevilTreant, eActorRank.Rank01, TreantLevel, eRPFlags.Force,
                       at.x - TreantWest, at.y)
end)
