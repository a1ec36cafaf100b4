-- Sparring Grounds, yard 32: the winter garden. A pond lies south-east of
-- the leader, who faces east, a puddle east of him and a turbulent air to
-- the north. A dazed SorNavel (rank byte 3) stands among the winter
-- fairies: two Frelkas beside her and a Mivrosa (rank byte 1), whose chill
-- slows the yard and turns its puddle and air to ice and cold air, until
-- the herald comes to herself, spring comes and ends them all. A Sorquell (rank byte 2)
-- lights her neighbours with good conditions, and a PemBrisk (rank byte 2)
-- mutes everyone in her reach.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
}

-- {cells east of the start, cells south}
local Pond = {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}
local PuddleAt = {5, 2}
local AirAt = {2, -3}
-- {actor type, rank, cells east, cells south}
local GardenFoes = {
  {eActorType.Mivrosa, eActorRank.Rank02, 3, -1},
  {eActorType.SorNavel, eActorRank.Rank04, 6, 0},
  {eActorType.Frelka, eActorRank.Rank01, 7, -1},
  {eActorType.Frelka, eActorRank.Rank01, 7, 1},
  {eActorType.Sorquell, eActorRank.Rank03, 4, 2},
  {eActorType.PemBrisk, eActorRank.Rank03, 5, -3},
}
local GardenFoeLevel = 10
-- Six foes at once come to more than a level-20 leader has in a few turns:
-- this much lets the leader see spring come.
local GardenLeaderHitPoints = 1000

sparring_match(function(player, at)
  raise_leader_hitpoints(player, GardenLeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  for _, d in ipairs(Pond) do Dungeon.set_cell_type(at.x + d[1], at.y + d[2], eCellType.Water) end
  Dungeon.create_landform(eLandformType.Puddle, eRPFlags.Force, at.x + PuddleAt[1], at.y + PuddleAt[2])
  Dungeon.create_landform(eLandformType.TurbulentAir, eRPFlags.Force, at.x + AirAt[1], at.y + AirAt[2])
  for _, foe in ipairs(GardenFoes) do
    local actor = Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], GardenFoeLevel, eRPFlags.Force,
                                       at.x + foe[3], at.y + foe[4])
    if actor ~= nil then
      Actor.set_direction(actor, eDirectionType.West)
      -- The herald wanders dazed through the first turns of the winter.
      if foe[1] == eActorType.SorNavel then Actor.set_condition(actor, eConditionType.Confusion) end
    end
  end
end)
