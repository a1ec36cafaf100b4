-- Turning Halls, floor 8: any of the eleven layouts, each with its own parameters.
FloorDesc = {
  zone_id = 4,
  zone_name = "Shifting Depths",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}},
  generator_desc = {
    Standard = { room_count_min = 6, room_count_max = 9 },
    BigOneRoom = { big_ratio = 20, medium_ratio = 50, small_ratio = 30, room_maze_ratio = 10 },
    FourRooms = { center_connect_rario = 50 },
    SpiralWay = { room_count_min = 6, room_count_max = 10 },
    Quadrangle = { room_count_min = 5, room_count_max = 9 },
    Warp = { room_count_min = 4, room_count_max = 6 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 4, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 4, -1, -1, 4, 1, -1},     -- shades
  },
}
