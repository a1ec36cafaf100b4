-- Turning Halls, floor 4: four rooms around the middle, always joined through the cross.
FloorDesc = {
  zone_id = 4,
  zone_name = "Four Chambers",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{6, 1}},
  generator_desc = {
    FourRooms = { center_connect_rario = 100, room_maze_ratio = 0 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 2, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 2, -1, -1, 4, 1, -1},     -- shades
  },
}
