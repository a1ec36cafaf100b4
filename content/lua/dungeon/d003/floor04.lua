-- Riddle Gallery, floor 4: puzzle 4, "Hungry Hall": a long hall with a single rice cake to cross it on.
FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {70, 16},
  player_point = {17, 8},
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
  lay_way_down_near_player({{44, 0}, {44, 1}, {44, -1}, {43, 0}})
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  Actor.add_item(player, eItemCategory.Food, eFoodType.Ohagi)
end
