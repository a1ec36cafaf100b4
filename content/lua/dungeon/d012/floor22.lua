-- Sparring Grounds, yard 22: the sword lord's first form. Grathol stands a
-- few steps east of the start with two of its ghosts beside it; it swings its
-- sword once a blow, calls more ghosts up to five, and every hit on it lands
-- ten times over.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
}

-- {east, south} of the start: Grathol, then its ghosts.
local GratholCell = {6, 0}
local Ghosts = {{7, -2}, {7, 2}}
local GratholLevel = 5

sparring_match(function(player, at)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Grathol, eActorRank.Rank01, GratholLevel, eRPFlags.Force,
                       at.x + GratholCell[1], at.y + GratholCell[2])
  for _, d in ipairs(Ghosts) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Ghost, eActorRank.Rank01, 1, eRPFlags.Force,
                         at.x + d[1], at.y + d[2])
  end
end)
