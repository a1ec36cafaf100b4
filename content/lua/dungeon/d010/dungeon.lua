-- Dungeon 10: the Ember Trials, two floors of landforms that strike, bind or
-- strengthen. Floor 1 is generated and its landform rows lay blacksmiths of
-- both kinds, bogs and detection mines; floor 2 is a hall whose floor script
-- sets out a trial of its own (floor02.lua).
DungeonDesc = {
  shop_rate = 0,
  monsterhouse_rate = 0,
}

DropRangeTable = {
  items = {{{1, 0}, {2, 3}}},
  landform = {{{1, 1}, {4, 6}}},
}

ItemDropTable = {
  {eItemCategory.Weapon, eWeaponType.WoodenStick, 3},
  {eItemCategory.Shield, eShieldType.LidOfPot, 3},
  {eItemCategory.Drug, eDrugType.NaturalWater, 2},
}

-- Landform entries: {0, landform type, weight, nil, {first floor, last floor}}.
LandformTable = {
  {0, eLandformType.Blacksmith, 4, nil, {1, 1}},
  {0, eLandformType.MetalBlacksmith, 1, nil, {1, 1}},
  {0, eLandformType.Bog, 4, nil, {1, 1}},
  {0, eLandformType.DetectionMine, 3, nil, {1, 1}},
}

-- Floor 1 gets its way down on a room cell; the trial's hall its way out a
-- few steps west of its start, away from the trial laid east of it.
local TrialStairs = {{-5, 0}, {-5, 1}, {-5, -1}, {-4, 3}, {-4, -3}}
function setup()
  if Dungeon.get_floor_count() < Dungeon.get_max_floor_count() then
    lay_way_down()
  else
    lay_way_down_near_player(TrialStairs)
  end
end
