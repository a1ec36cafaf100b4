-- Glass Steps, floor 1.
FloorDesc = {
  zone_id = 3,
  zone_name = "Glass Steps",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  map_size = {48, 30},
  player_point = {6, 6},
  init_enemy_count = 1,
  max_enemy_count = 3,
  enemy_pop_interval = 50,
  generator = {{5, 1}},
  enemies = {
    {eActorType.Ghost, eActorRank.Rank01, 1, -1, -1, 4, 1, -1},  -- shades
  },
}
