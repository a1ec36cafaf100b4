-- Lighthouse Steps, floor 1: one round hall at the foot of the stair, without enemies.
FloorDesc = {
  zone_name = "Lighthouse Steps",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}
