-- Sparring Grounds, yard 33: the three skies. A boss Brambeline (rank byte
-- 4) stands east of the leader, who faces east, among enemies of several
-- races: a specter, a human, a god and an ear. Her cast switches the yard's
-- sky to dusk, earth or moon with its overlay over the whole floor, and at
-- each turn's end she and the races that sky favours grow stronger.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 12},
}

local BossAt = {4, 0}
-- {actor type, rank, cells east, cells south}: a Ghost (a specter), a
-- Mornstel (a human), a Thorvel (a god) and a Wobb (an ear).
local SkyFoes = {
  {eActorType.Ghost, eActorRank.Rank01, 3, -3},
  {eActorType.Mornstel, eActorRank.Rank01, 6, -2},
  {eActorType.Thorvel, eActorRank.Rank01, 6, 2},
  {eActorType.Wobb, eActorRank.Rank01, 3, 3},
}
local SkyFoeLevel = 10
-- Her blows, doubled once her sky makes her quick, take a level-20 leader
-- down in a few turns: this much lets him see the skies change.
local SkyLeaderHitPoints = 2400

sparring_match(function(player, at)
  raise_leader_hitpoints(player, SkyLeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  local boss = Dungeon.create_actor(eActorCategory.Boss, eActorType.Brambeline, eActorRank.Rank05, SkyFoeLevel,
                                    eRPFlags.Force, at.x + BossAt[1], at.y + BossAt[2])
  if boss ~= nil then Actor.set_direction(boss, eDirectionType.West) end
  for _, foe in ipairs(SkyFoes) do
    local actor = Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], SkyFoeLevel, eRPFlags.Force,
                                       at.x + foe[3], at.y + foe[4])
    if actor ~= nil then Actor.set_direction(actor, eDirectionType.West) end
  end
end)
