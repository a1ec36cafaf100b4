-- Turning Halls, floor 9: the hall of special rooms. Every build asks for a
-- monster house, a shop and a buried-treasure room, furnished from the
-- dungeon's room tables. The route's last floor: its stairs offer no
-- suspending; the way on clears the halls, and a return staircase leads
-- straight back out.
FloorDesc = {
  zone_id = 4,
  zone_name = "Hall of Rooms",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  stairs_by_start = true, -- enter_floor lays them
  init_enemy_count = 3,
  max_enemy_count = 7,
  enemy_pop_interval = 40,
  generator = {{0, 1}},
  generator_desc = {
    Standard = { room_count_min = 6, room_count_max = 8, room_maze_ratio = 0 },
  },
  enemies = {
    {eActorType.Palvorth, eActorRank.Rank01, 4, -1, -1, 4, 2, -1},  -- striders
    {eActorType.Ghost, eActorRank.Rank01, 4, -1, -1, 4, 1, -1},     -- shades
  },
  -- {table entry, weight}: the first entry of each room table, always.
  monsterhouse_rate = 100,
  monsterhouse_rate_table = {{0, 1}},
  shop_rate = 100,
  shop_rate_table = {{0, 1}},
  treasure_rate = 100,
  treasure_rate_table = {{0, 1}},
}

function enter_floor()
  turning_stairs_by_start(eStairType.MagicSquare, {{0, 2}, {0, -2}, {2, 0}, {-2, 0}})
  turning_stairs_by_start(eStairType.Return, {{2, 2}, {-2, -2}, {2, -2}, {-2, 2}})
end
