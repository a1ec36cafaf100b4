-- Lantern Caves, floor 4: the boss chamber. No pitfalls or taboo traps here.
FloorDesc = {
  zone_id = 2,
  zone_name = "Moss Halls",
  bgm_id = 9,
  map_type = 0,
  mapchip_id = 2,
  floor_type = 1,   -- boss
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 30},
  enable_announce = true,
  enable_miss = false,
  enable_dropitem = false,
  enable_waterway = false,
  init_enemy_count = 1,
  max_enemy_count = 1,
  enemy_pop_interval = 0,
  power_droprate = 100,
  generator = {{1, 1}},
  generator_desc = {
    BigOneRoom = { big_ratio = 0, medium_ratio = 100, small_ratio = 0 },
  },
  enemies = {
    {90, 3, 8, 30, 10, 4, 1, -1},
  },
  monsterhouse_rate = 0,
  shop_rate = 0,
  treasure_rate = 0,
}

-- Once the floor title has gone.
function loaded()
  lantern.loaded_floor = lantern.floors
end

-- The first turn is about to start: a glow marks the cell two steps west of
-- the player's start (cells are 100 pixels; the glow sits on the middle).
function enter_floor()
  lantern.playing = true
  Dungeon.add_animation_object(eAnim.FloorGlow, 28 * 100 + 50, 30 * 100 + 50)
end

-- Asked after every action while a guardian of the chamber is registered on
-- the floor. It only counts the checks: the guardian's own script ends the
-- floor when it falls.
function isAchievedGoal()
  lantern.goal_checks = (lantern.goal_checks or 0) + 1
end
