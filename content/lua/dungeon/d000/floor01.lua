-- The camp floor: the fixed town map (tiled_bin.dat entry 0, maps/town.txt),
-- a walled square with two roofed houses and a pond; no enemies.
FloorDesc = {
  zone_name = "Tallow Camp",
  floor_type = 2, -- stronghold
  map_type = 1,   -- fixed map
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {20, 14},
  enable_miss = true,
  enable_announce = false,
  npcs = {
    {50, 1, 1, 18, 12, 4, 0},
  },
}
