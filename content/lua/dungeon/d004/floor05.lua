-- Turning Halls, floor 5: four rooms around the middle, each pair of neighbours joined twice
-- at the corners and never through the middle. A stronghold halfway down: its
-- stairs offer no suspending.
FloorDesc = {
  zone_id = 4,
  zone_name = "Four Chambers",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  floor_type = 2,   -- stronghold
  map_size = {60, 36},
  player_point = {30, 18},
  stairs_by_start = true, -- enter_floor lays them
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{6, 1}},
  generator_desc = {
    FourRooms = { center_connect_rario = 0, room_maze_ratio = 50, room_maze_count = 1 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 2, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 2, -1, -1, 4, 1, -1},     -- shades
  },
}

-- The way on lies just south (or north) of the start.
function enter_floor()
  turning_stairs_by_start(eStairType.MagicSquare, {{0, 2}, {0, -2}, {2, 0}, {-2, 0}})
end
