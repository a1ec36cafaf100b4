-- Sparring Grounds, yard 19: the throne room, the commander's boss floor. It
-- waits at the far end of the hall; on its first turn it calls the other
-- bosses to the hall, strikes back through its cape at anyone who hits it
-- from afar, and once hard pressed gives its last command down the hall.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
}

-- {east, south} of the start: the throne, far enough for a hit from afar.
local ThroneCell = {9, 0}

sparring_match(function(player, at)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossDorvath, eActorRank.Rank01, 5, eRPFlags.Force,
                       at.x + ThroneCell[1], at.y + ThroneCell[2])
end)
