-- Overgrown Terraces, floor 2: generated halls; the dungeon's landform rows
-- place the growing, holding and giving kinds, and a deposit finds something
-- one time in three.
FloorDesc = {
  zone_name = "Lower Terraces",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 36},
  player_point = {10, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  excavate_rate = 30,
  generator = {{0, 1}},
}
