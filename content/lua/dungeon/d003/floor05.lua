-- Riddle Gallery, floor 5: puzzle 5, "Snare Walk": a hall whose middle row is laid with hunger snares.
FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 20},
  player_point = {10, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

function enter_floor()
  riddle_gallery_reached()
  lay_way_down_near_player({{2, 5}, {1, 5}, {3, 5}, {0, 4}})
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for dx = -6, 6 do
    Dungeon.create_item(eItemCategory.Trap, eTrapType.Hunger, eRPFlags.Force, at.x + dx, at.y + 2)
  end
end
