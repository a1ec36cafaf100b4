-- Lantern Caves, floor 2 (also floor 5 after the clear): dim, with water.
FloorDesc = {
  zone_id = 1,
  zone_name = "Upper Galleries",
  bgm_id = 5,
  map_type = 0,
  mapchip_id = 1,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {50, 28},
  enable_dimness = true,
  enable_announce = true,
  init_enemy_count = 5,
  max_enemy_count = 9,
  enemy_pop_interval = 35,
  mimic_rate = 10,
  normal_droprate = 4,
  generator = {{0, 2}, {3, 1}, {7, 1}},
  generator_desc = {
    Standard = { waterway_ratio = 60, pond_ratio = 40 },
    QuadPartition = { room_width_max = 20 },
  },
  enable_spawnevent = true,
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 2, -1, -1, 4, 45, -1},       -- moss crawlers
    {eActorType.Pemberlin, eActorRank.Rank01, 1, -1, -1, 4, 35, -1},  -- drip wisps
    {eActorType.Twelk, eActorRank.Rank01, 1, -1, -1, 4, 20, -1},      -- lamp beetles
  },
  monsterhouse_rate = 25,
  shop_rate_table = {{0, 1}},
  equip_recipe_mode = {0, 1},
}

-- Once the floor title has gone.
function loaded()
  lantern.loaded_floor = lantern.floors
end

-- The first turn is about to start.
function enter_floor()
  lantern.playing = true
end
