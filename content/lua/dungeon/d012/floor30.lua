-- Sparring Grounds, yard 30: the cloud floor. East of the start an enemy
-- Vossamer with her cloud and a Wobb at her side (her hold needs another able
-- foe of hers beside her), both rooted to their cells: she sends the cloud
-- onto the leader, holds back without it for twenty turn starts, and acts
-- again once it is back. South-east, a Durvalt beside a Thorvel, who quickens
-- her: she draws the leader, the partners and her own side to her. Far east,
-- Wobbs and Tremvaldes of several ranks and the two partners, Vossamer and
-- Wobb. South of the start, walled into a pocket of her own where the
-- leader sees her from the first turn, the boss Vossamer with her big cloud
-- beside her.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {6, 12},
}

local CloudLevel = 20
-- {rank, {cells east of the start, cells south}}
local CloudVossamer = {eActorRank.Rank03, {3, 0}}
local CloudCompanion = {eActorRank.Rank02, {4, 1}} -- the Wobb beside her
-- {actor type, rank, cells east of the start, cells south}
local FarSide = {
  {eActorType.Wobb, eActorRank.Rank03, {38, -3}},
  {eActorType.Wobb, eActorRank.Rank04, {40, 3}},
  {eActorType.Wobb, eActorRank.Rank05, {42, -1}},
  {eActorType.Tremvalde, eActorRank.Rank02, {39, 0}},
  {eActorType.Tremvalde, eActorRank.Rank04, {43, 2}},
  {eActorType.Tremvalde, eActorRank.Rank05, {44, -4}},
}
local DurvaltCell = {8, 6}
local ThorvelCell = {9, 6}
local BossCell = {2, 3}
local PartnerCells = {{36, 0}, {36, 2}}
-- The leader waits through the hold and the cloud's return: this much HP
-- sees him through the blows meanwhile.
local CloudLeaderHitPoints = 3000

local function enemy(type, rank, d, at, level)
  return Dungeon.create_actor(eActorCategory.Enemy, type, rank, level or 10, eRPFlags.Force, at.x + d[1], at.y + d[2])
end

sparring_match(function(player, at)
  raise_leader_hitpoints(player, CloudLeaderHitPoints)
  Actor.set_hitpoint(player, Actor.get_max_hitpoint(player))
  Actor.set_direction(player, eDirectionType.East)
  for _, e in ipairs({{eActorType.Vossamer, CloudVossamer}, {eActorType.Wobb, CloudCompanion}}) do
    local rooted = enemy(e[1], e[2][1], e[2][2], at, CloudLevel)
    if rooted ~= nil then Actor.set_condition(rooted, eConditionType.Bind, false) end
  end
  for _, e in ipairs(FarSide) do enemy(e[1], e[2], e[3], at) end
  enemy(eActorType.Durvalt, eActorRank.Rank03, DurvaltCell, at)
  Dungeon.create_actor(eActorCategory.NonPlayer, eActorType.Thorvel, eActorRank.Rank02, 10, eRPFlags.Force,
                       at.x + ThorvelCell[1], at.y + ThorvelCell[2])
  for dx = -1, 1 do
    for dy = -1, 1 do
      if dx ~= 0 or dy ~= 0 then
        Dungeon.set_cell_type(at.x + BossCell[1] + dx, at.y + BossCell[2] + dy, eCellType.Wall)
      end
    end
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Vossamer, eActorRank.Rank02, 10, eRPFlags.Force,
                       at.x + BossCell[1], at.y + BossCell[2])
  for i, type in ipairs({eActorType.Vossamer, eActorType.Wobb}) do
    local partner = Dungeon.create_friend(type)
    if partner ~= nil then
      Dungeon.put_gameobj(partner, at.x + PartnerCells[i][1], at.y + PartnerCells[i][2])
      Actor.set_direction(partner, eDirectionType.East)
    end
  end
end)
