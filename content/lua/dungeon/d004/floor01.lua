-- Turning Halls, floor 1: a spiral of rooms and passage points around the middle row.
FloorDesc = {
  zone_id = 4,
  zone_name = "Spiral Ways",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{7, 1}},
  generator_desc = {
    SpiralWay = { room_count_min = 8, room_count_max = 12, room_maze_ratio = 40, room_maze_count = 1 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 1, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 1, -1, -1, 4, 1, -1},     -- shades
  },
}
