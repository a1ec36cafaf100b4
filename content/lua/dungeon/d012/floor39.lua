-- Sparring Grounds, yard 39: the seasons' meadow. The fairy of the elements
-- and the mask dancer follow the leader as partners; foes stand around them
-- in the one room: two ice fairies (a Frelka and a Mivrosa), a fire fairy
-- (Jarvessa) and two plain fighters, one of them right beside the leader,
-- where the fairy shoots fire or water at it, tends the room and calls the
-- four seasons' fairies.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
}

-- {actor type, rank byte, cells east, cells south}
local MeadowFoes = {
  {eActorType.Mornstel, eActorRank.Rank01, 1, -1},
  {eActorType.Frelka, eActorRank.Rank01, 4, 1},
  {eActorType.Jarvessa, eActorRank.Rank01, 5, -2},
  {eActorType.Mivrosa, eActorRank.Rank01, 6, 2},
  {eActorType.Mornstel, eActorRank.Rank01, 7, 0},
}
local MeadowFoeLevel = 5
local MeadowPartners = {eActorType.PlayerMorlevan, eActorType.PlayerNevelisk}
-- Five foes at once come to more than a level-20 leader or partner has in a
-- few turns (the fire fairy's kick alone to most of a partner's); she dozes
-- through the first turns.
local MeadowHitPoints = 3000

sparring_match(function(player, at)
  raise_leader_hitpoints(player, MeadowHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  for _, type in ipairs(MeadowPartners) do
    local partner = Dungeon.create_friend(type)
    if partner ~= nil then
      raise_leader_hitpoints(partner, MeadowHitPoints)
      Actor.set_direction(partner, eDirectionType.East)
    end
  end
  for _, foe in ipairs(MeadowFoes) do
    local actor = Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], MeadowFoeLevel, eRPFlags.Force,
                                       at.x + foe[3], at.y + foe[4])
    if actor ~= nil then
      Actor.set_direction(actor, eDirectionType.West)
      if foe[1] == eActorType.Jarvessa then Actor.set_condition(actor, eConditionType.Sleep) end
    end
  end
end)
