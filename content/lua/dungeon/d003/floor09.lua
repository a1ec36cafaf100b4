-- Riddle Gallery, floor 9: puzzle 9, "Last Gallery": poison, a guard and snares together.
FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {10, 12},
  enable_announce = false,
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 2, 1, -1}, -- crawlers
  },
  init_enemy_count = 2,
  max_enemy_count = 2,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

function enter_floor()
  riddle_gallery_reached()
  lay_way_down_near_player({{0, -6}, {1, -6}, {-1, -6}, {0, -5}})
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  Actor.set_condition(player, eConditionType.Poisoning)
  Actor.add_item(player, eItemCategory.Drug, eDrugType.DeepSleepDrug)
  local at = GameObj.get_points(player)
  for dx = -3, 3 do
    Dungeon.create_item(eItemCategory.Trap, eTrapType.Hunger, eRPFlags.Force, at.x + dx, at.y - 2)
  end
end
