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
-- Its last command takes half of the leader's greatest HP and its strike on
-- the whole room a third of what he has, and the bosses it calls strike him
-- every turn: this much lets a level-20 leader live through its cape, its
-- last command and the turns after it.
local ThroneLeaderHitPoints = 2000
-- Few enough for the leader's blows to bring it below half in a few turns,
-- where it lines up its last command and may withdraw into meditation.
local ThroneCommanderHitPoints = 120

sparring_match(function(player, at)
  raise_leader_hitpoints(player, ThroneLeaderHitPoints)
  local commander = Dungeon.create_actor(eActorCategory.Boss, eActorType.BossDorvath, eActorRank.Rank01, 5,
                                         eRPFlags.Force, at.x + ThroneCell[1], at.y + ThroneCell[2])
  if commander ~= nil then Actor.set_max_hitpoint(commander, ThroneCommanderHitPoints) end
end)
