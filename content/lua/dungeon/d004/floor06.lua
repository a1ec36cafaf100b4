-- Turning Halls, floor 6: separate rooms without corridors; only warps join them.
FloorDesc = {
  zone_id = 4,
  zone_name = "Severed Rooms",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{10, 1}},
  generator_desc = {
    Warp = { room_count_min = 5, room_count_max = 9, room_width_min = 4, room_width_max = 9,
             room_height_min = 4, room_height_max = 8, room_expand_ratio = 20, partition_size_min = 11,
             partition_margin = 6 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 3, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 3, -1, -1, 4, 1, -1},     -- shades
  },
}
