-- Turning Halls, floor 7: the grid layouts, from two rooms to sixteen.
FloorDesc = {
  zone_id = 4,
  zone_name = "Grid Halls",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{2, 1}, {3, 1}, {4, 1}, {5, 2}},
  generator_desc = {
    DualPartition = { room_width_min = 12, room_width_max = 20, room_height_min = 16, room_height_max = 26 },
    QuadPartition = { room_width_min = 10, room_width_max = 20, room_height_min = 6, room_height_max = 10 },
    TwelvePartition = { room_width_max = 5, room_height_max = 5, room_maze_ratio = 0 },
    NPartition = { room_width_min = 4, room_height_min = 3, room_expand_ratio = 50, room_maze_ratio = 30,
                   room_maze_count = 2 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 3, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 3, -1, -1, 4, 1, -1},     -- shades
  },
}
