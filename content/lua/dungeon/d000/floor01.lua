-- The camp floor: one open room, no enemies.
FloorDesc = {
  zone_name = "Tallow Camp",
  floor_type = 2, -- stronghold
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 36},
  player_point = {30, 18},
  enable_miss = true,
  enable_announce = false,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
  npcs = {
    {50, 1, 1, 28, 16, 4, 0},
  },
}
