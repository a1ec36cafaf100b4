-- Flooded Halls, floor 1: rooms and corridors in deep water. The tide slugs
-- swim across it; nobody else can.
FloorDesc = {
  zone_name = "Flooded Halls",
  map_type = 0,
  mapchip_id = 1,
  bgm_id = 5,
  floor_type = 0,
  wall_type = 7,   -- water fills everything but the rooms and corridors
  map_size = {50, 30},
  player_point = {8, 8},
  enable_announce = false,
  init_enemy_count = 5,
  max_enemy_count = 7,
  enemy_pop_interval = 30,
  generator = {{0, 1}},
  generator_desc = {
    Standard = { room_count_min = 4, room_count_max = 6, room_maze_ratio = 0 },
  },
  -- {actor type, rank, level, x, y, value, weight, value}
  enemies = {
    {eActorType.ArubinoNamako, 0, 2, -1, -1, 4, 60, -1},
    {eActorType.Mornstel, 0, 2, -1, -1, 4, 40, -1},
  },
}
