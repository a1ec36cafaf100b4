-- Ember Trials, floor 1: rooms and corridors where blacksmiths, bogs and
-- detection mines lie about (the dungeon's landform rows).
FloorDesc = {
  zone_name = "Ember Trials",
  bgm_id = 5,
  map_type = 0,
  mapchip_id = 1,
  map_size = {60, 36},
  player_point = {8, 8},
  enable_announce = true,
  init_enemy_count = 3,
  max_enemy_count = 6,
  enemy_pop_interval = 50,
  generator = {{0, 1}},
  generator_desc = {
    Standard = { room_count_min = 5, room_count_max = 7, room_maze_ratio = 0 },
  },
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 4, 70, -1},
    {eActorType.Pemberlin, eActorRank.Rank01, 1, -1, -1, 4, 30, -1},
  },
}
