-- Sparring Grounds, yard 29: the bamboo grove. A wall with one gap parts the
-- grove into a west and an east room. In the east room the leader starts
-- with a knife of +3 in hand beside three enemy Sulvardes (rank byte 1), who
-- strike with falling pillars and wear the knife down with their vine;
-- bamboo and icicles stand in the pillars' lines. Partner Sulvarde comes
-- along with her card and her rain. On the leader's row to the east a
-- Sulvarde boss of rank byte 4 throws her spread pillars and her piercing
-- pillar, which flies on through the leader and the wall behind him to the
-- grove's edge, and rains pillars over the screen.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {24, 14},
}

-- {cells east of the start, cells south}
local GroveWallColumn = -5 -- west of the yard's stairs
local GroveWallRows = {-6, 6} -- the wall's first and last row
local GroveWallGap = 5 -- the row of its gap
local GroveVines = {{-1, -1}, {-1, 1}, {0, 1}}
local GroveBamboo = {{-7, -3}, {-8, 2}, {2, -4}, {8, -3}}
local GroveIcicles = {{-7, 3}, {3, 4}, {9, 3}}
local GrovePartnerCell = {0, -5}
local GroveBossCell = {9, 0}
local GroveBossLevel = 10
-- The pillars of a rank-5 boss and two vines come to more than a level-20
-- leader's HP in a few turns: this much lets the leader see the rain.
local GroveLeaderHitPoints = 700
local GroveKnifeAug = 3
-- Barrage shots enough for a leading Sulvarde's four pillars (and seven
-- homing ones).
local GroveBarrageStock = 20

sparring_match(function(player, at)
  if Dungeon.get_barrage() < GroveBarrageStock then Dungeon.set_barrage(GroveBarrageStock) end
  raise_leader_hitpoints(player, GroveLeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  Actor.add_item(player, eItemCategory.Weapon, eWeaponType.Knife)
  local knife = Actor.get_item(player, Actor.get_num_items(player) - 1)
  if knife ~= nil then
    Item.update_level_max(knife)
    Item.identify(knife)
    Item.set_aug(knife, GroveKnifeAug)
    Item.equip_item(knife, player)
  end
  for y = GroveWallRows[1], GroveWallRows[2] do
    if y ~= GroveWallGap then Dungeon.set_cell_type(at.x + GroveWallColumn, at.y + y, eCellType.Wall) end
  end
  for _, d in ipairs(GroveBamboo) do
    Dungeon.create_landform(eLandformType.Bamboo, eRPFlags.Force, at.x + d[1], at.y + d[2])
  end
  for _, d in ipairs(GroveIcicles) do
    Dungeon.create_landform(eLandformType.Icicle, eRPFlags.Force, at.x + d[1], at.y + d[2])
  end
  for _, d in ipairs(GroveVines) do
    local s = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Sulvarde, eActorRank.Rank02, 5, eRPFlags.Force,
                                   at.x + d[1], at.y + d[2])
    if s ~= nil then Actor.set_direction(s, eDirectionType.East) end
  end
  local partner = Dungeon.create_friend(eActorType.Sulvarde)
  if partner ~= nil then
    Dungeon.put_gameobj(partner, at.x + GrovePartnerCell[1], at.y + GrovePartnerCell[2])
    Actor.set_direction(partner, eDirectionType.East)
  end
  local boss = Dungeon.create_actor(eActorCategory.Boss, eActorType.Sulvarde, eActorRank.Rank05, GroveBossLevel,
                                    eRPFlags.Force, at.x + GroveBossCell[1], at.y + GroveBossCell[2])
  if boss ~= nil then Actor.set_direction(boss, eDirectionType.West) end
end)
