-- Sparring Grounds, yard 26: the forge. Two cells east of the start an enemy
-- Tirnessa (rank byte 4) stands in a ring of fires that cannot touch her;
-- her flaming sword sets the cells ahead of her alight, the start's among
-- them, and she feeds on blood at every turn. Partner Tirnessa comes along
-- and sweeps the two fighters north of the start back with her sword; far
-- to the east her boss form waits to crush what carries good conditions.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
}

-- {cells east of the start, cells south}
local ForgeRivalCell = {2, 0}
local ForgeFires = {{2, 0}, {2, -1}, {2, 1}, {3, -1}, {3, 0}, {3, 1}}
local ForgePartnerCell = {-1, -2}
local ForgeFighters = {{-1, -3}, {0, -3}}
local ForgeBossCell = {18, 2}
-- The sword and the blows of a rank-5 enemy come to more than a level-20
-- leader's HP in a few turns: this much lets the leader see the fire.
local ForgeLeaderHitPoints = 600

sparring_match(function(player, at)
  raise_leader_hitpoints(player, ForgeLeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  for _, d in ipairs(ForgeFires) do
    Dungeon.create_landform(eLandformType.Fire, eRPFlags.Force, at.x + d[1], at.y + d[2])
  end
  local rival = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Tirnessa, eActorRank.Rank05, 10, eRPFlags.Force,
                                     at.x + ForgeRivalCell[1], at.y + ForgeRivalCell[2])
  if rival ~= nil then Actor.set_direction(rival, eDirectionType.West) end
  local partner = Dungeon.create_friend(eActorType.Tirnessa)
  if partner ~= nil then
    Dungeon.put_gameobj(partner, at.x + ForgePartnerCell[1], at.y + ForgePartnerCell[2])
    Actor.set_direction(partner, eDirectionType.North)
  end
  for _, d in ipairs(ForgeFighters) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Mornstel, eActorRank.Rank01, 1, eRPFlags.Force, at.x + d[1],
                         at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Tirnessa, eActorRank.Rank03, 1, eRPFlags.Force,
                       at.x + ForgeBossCell[1], at.y + ForgeBossCell[2])
end)
