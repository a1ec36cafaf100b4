-- Riddle Gallery, floor 1. The puzzle menu reads PazzleDescTable from this
-- file: the puzzles in order (the menu starts puzzle i + 1 at index i and
-- shows those solved so far and the next).
PazzleDescTable = {
  { name = "First Light", description = "Reach the stairs before the lamp goes out." },
  { name = "Two Doors", description = "Only one of the wisps tells the truth." },
  { name = "Moss Garden", description = "Cross the room without waking a crawler." },
}

FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 30},
  player_point = {5, 5},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  generator = {{1, 1}}, -- one big room
}
