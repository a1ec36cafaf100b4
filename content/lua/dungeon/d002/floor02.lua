-- Glass Steps, floor 2.
FloorDesc = {
  zone_id = 3,
  zone_name = "Glass Steps",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  map_size = {48, 30},
  player_point = {40, 24},
  init_enemy_count = 4,
  max_enemy_count = 6,
  enemy_pop_interval = 45,
  generator = {{6, 1}},
  enemies = {
    {17, 1, 3, -1, -1, 4, 3, -1},
    {18, 1, 3, -1, -1, 4, 1, -1},
  },
}
