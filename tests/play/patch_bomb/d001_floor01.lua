-- Laid over the Lantern Caves' first floor by a patch folder (1_01/): a
-- plain generated floor without enemies where an earth-break bomb is set
-- beside the player when the first turn is about to start. The player waits;
-- at its fifth turn end the bomb blasts the floor, and every wall but the
-- hard ones and those of row 0 and column 0 falls.
FloorDesc = {
  zone_id = 1,
  zone_name = "Upper Galleries",
  bgm_id = 5,
  map_type = 0,
  mapchip_id = 1,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {8, 8},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  generator = {{0, 1}},
  enemies = {},
  npcs = {},
}

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  local around = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}
  for _, step in ipairs(around) do
    if Dungeon.create_landform(eLandformType.EarthBreakBomb, eRPFlags.Force, at.x + step[1], at.y + step[2]) ~= nil then
      return
    end
  end
end
