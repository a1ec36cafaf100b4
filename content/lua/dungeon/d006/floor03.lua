-- Flooded Halls, floor 3: the reed pond. Its rooms stand in shallow water
-- that the pond slugs and the two waders cross at will; the shade, the
-- sentry, the striders and the pages keep to the dry ground and fight with
-- one blow each.
FloorDesc = {
  zone_name = "Reed Pond",
  map_type = 0,
  mapchip_id = 1,
  bgm_id = 5,
  floor_type = 0,
  wall_type = 7,   -- water between the rooms: the pond
  map_size = {44, 28},
  player_point = {8, 8},
  enable_announce = false,
  init_enemy_count = 6,
  max_enemy_count = 9,
  enemy_pop_interval = 25,
  generator = {{0, 1}},
  generator_desc = {
    Standard = { room_count_min = 4, room_count_max = 6, room_maze_ratio = 0 },
  },
  -- {actor type, rank, level, x, y, value, weight, value}
  enemies = {
    {eActorType.EboshiNamako, 0, 2, -1, -1, 4, 14, -1},
    {eActorType.EkureaNamako, 0, 2, -1, -1, 4, 14, -1},
    {eActorType.DurodazIvaroz, 0, 3, -1, -1, 4, 10, -1},
    {eActorType.DivuvodirIdodev, 0, 3, -1, -1, 4, 10, -1},
    {eActorType.Ghost, 0, 2, -1, -1, 4, 10, -1},
    {eActorType.Gurdmk2, 0, 2, -1, -1, 4, 10, -1},
    {eActorType.Palvorth, 0, 2, -1, -1, 4, 8, -1},
    {eActorType.Palvorth, 5, 4, -1, -1, 4, 4, -1},
    {eActorType.Pagewin, 0, 2, -1, -1, 4, 10, -1},
    {eActorType.PagewinTanuki, 0, 2, -1, -1, 4, 10, -1},
  },
}
