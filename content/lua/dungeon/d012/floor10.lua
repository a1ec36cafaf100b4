-- Sparring Grounds, yard 10: the winged boss's nest. It waits east of the
-- start, too great to move, and calls its dark casters to its side.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 10},
}

-- Its cell, four east of the start: beyond its wings' sweep. The nest stays
-- put wherever the player starts.
local NestCell = {24, 10}

sparring_match(function()
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossBramvelle, eActorRank.Rank01, 5, eRPFlags.Force,
                       NestCell[1], NestCell[2])
end)
