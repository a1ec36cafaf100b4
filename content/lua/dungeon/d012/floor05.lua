-- Sparring Grounds, yard 5: the frozen queen's pond room. A pond lies
-- between the start and the queen, she stands in a puddle, a brazier burns
-- beside it, and a blade, a bread, a flask and a gap bag lie about. Her card
-- on her first turn turns the pond to ice, puts the brazier out and freezes
-- what lies there and the leader's drugs.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 10},
}

local BossOffset = {3, 0}          -- from the start
local Pond = {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}
local Brazier = {1, -2}
local Loose = {
  {eItemCategory.Weapon, eWeaponType.Log, {-1, 1}},
  {eItemCategory.Food, eFoodType.Ohagi, {-2, 1}},
  {eItemCategory.Drug, eDrugType.Cordyceps, {-1, -1}},
  {eItemCategory.Sukima, eSukimaType.NormalSukima, {-2, -1}},
}

sparring_match(function(player, at)
  -- A flask in the bag for the card to freeze.
  Actor.add_item(player, eItemCategory.Drug, eDrugType.DeepSleepDrug)
  for _, d in ipairs(Pond) do Dungeon.set_cell_type(at.x + d[1], at.y + d[2], eCellType.Water) end
  Dungeon.create_landform(eLandformType.Fire, eRPFlags.Force, at.x + Brazier[1], at.y + Brazier[2])
  for _, item in ipairs(Loose) do
    Dungeon.create_item(item[1], item[2], eRPFlags.Force, at.x + item[3][1], at.y + item[3][2])
  end
  local bx, by = at.x + BossOffset[1], at.y + BossOffset[2]
  Dungeon.create_landform(eLandformType.Puddle, eRPFlags.Force, bx, by)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossFrelka, eActorRank.Rank01, 5, eRPFlags.Force, bx, by)
end)
