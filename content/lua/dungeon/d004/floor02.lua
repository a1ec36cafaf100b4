-- Turning Halls, floor 2: the spiral with one more link, closing a loop; every cell holds a room.
FloorDesc = {
  zone_id = 4,
  zone_name = "Spiral Ways",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  stairs_by_start = true, -- enter_floor lays them
  init_enemy_count = 4,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{8, 1}},
  generator_desc = {
    SpiralWay = { room_count_min = 15, room_count_max = 20, room_maze_ratio = 0 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 1, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 1, -1, -1, 4, 1, -1},     -- shades
  },
}

-- Three staircases by the start: back up to the west (a reverse staircase),
-- a fake one to the east (or south-west) that only vanishes in smoke, and
-- the true way on south or north (or anywhere on the floor). The start cell itself asks, when stepped on again, whether
-- to suspend or give up the expedition.
function enter_floor()
  turning_stairs_by_start(eStairType.Reverse, {{-2, 0}, {-2, 1}, {-2, -1}, {-1, 2}})
  turning_stairs_by_start(eStairType.Fake, {{2, 0}, {2, 1}, {2, -1}, {-1, 2}, {1, -2}})
  turning_stairs_by_start(eStairType.MagicSquare, {{0, 2}, {0, -2}, {1, 2}, {-1, -2}})
  local at = turning_start()
  if at ~= nil then
    Dungeon.set_cell_event(at.x, at.y, eEventType.OpenMenu, eEventMode.OnCell, eMenuType.Suspend, 0)
  end
end
