-- Sparring Grounds, yard 25: the sword lord's last form. Besides all the
-- third form's skills it fires one of its four great beams every other turn:
-- the proton beam with its fires, the curse, the ray and the fists.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
}

-- {east, south} of the start: Grathol.
local GratholCell = {8, 0}
local GratholLevel = 5

sparring_match(function(player, at)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Grathol, eActorRank.Rank04, GratholLevel, eRPFlags.Force,
                       at.x + GratholCell[1], at.y + GratholCell[2])
end)
