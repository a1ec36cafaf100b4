-- Pack Trail, floor 1: one big hall without enemies. When the first turn is
-- about to start, a tonic, a barrel lid and three materials (two pebbles and a
-- bitterroot) lie on the cells east of the player, one a cell, so a walk
-- eastwards picks them up in that order.
FloorDesc = {
  zone_name = "Pack Trail",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

-- What lies east of the start, nearest first.
local TrailGoods = {
  {eItemCategory.Drug, eDrugType.GreenTea},
  {eItemCategory.Shield, eShieldType.LidOfPot},
  {eItemCategory.Material, eMaterialType.Pebble},
  {eItemCategory.Material, eMaterialType.Herb},
  {eItemCategory.Material, eMaterialType.Pebble},
}

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for step, goods in ipairs(TrailGoods) do
    Dungeon.create_item(goods[1], goods[2], eRPFlags.Force, at.x + step, at.y)
  end
end
