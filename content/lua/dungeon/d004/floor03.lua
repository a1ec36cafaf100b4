-- Turning Halls, floor 3: a great hall with up to twelve side rooms; the monster house
-- request lands in the hall or in a side room.
FloorDesc = {
  zone_id = 4,
  zone_name = "Great Hall",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  monsterhouse_rate_table = {{1, 1}}, -- the great hall's house (dungeon.lua)
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{9, 1}},
  generator_desc = {
    Quadrangle = { room_count_min = 9, room_count_max = 13, center_room_width = 30, center_room_height = 10,
                   room_size_max = 7, room_expand_ratio = 30, room_maze_ratio = 50, room_maze_count = 2,
                   center_maze_ratio = 20 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 1, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 1, -1, -1, 4, 1, -1},     -- shades
  },
}
