-- Overgrown Terraces, floor 1: one big hall without wandering enemies. When
-- the first turn is about to start, the landforms lie around the player
-- (the start is at 20,10):
--
--   (17, 8) a flowering       (20, 9) a deposit          (23, 8) a cloudy basket
--   (19,10) a bamboo sprout   (20,10) the start          (21,10) a small mushroom
--   (16,12) a shrine          (20,11) a clear-sky basket
--                             (20,12) a flower bed, its Bramolt keeper at (22,13)
--
-- Every find is dug: the excavation rate is 100.
FloorDesc = {
  zone_name = "Overgrown Terraces",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  excavate_rate = 100,
  monsterhouse_rate = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

-- {landform type, east of the start, south of the start}
local Terrace = {
  {eLandformType.SmallMushroom, 1, 0},
  {eLandformType.BambooShootChild, -1, 0},
  {eLandformType.Deposit, 0, -1},
  {eLandformType.ClearSkyBasket, 0, 1},
  {eLandformType.CloudyBasket, 3, -2},
  {eLandformType.FlowerBed, 0, 2},
  {eLandformType.Flowering, -3, -2},
  {eLandformType.Shrine, -4, 2},
}
local Keeper = {2, 3} -- the Bramolt by the flower bed, out of reach of the path

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for _, spot in ipairs(Terrace) do
    Dungeon.create_landform(spot[1], eRPFlags.Force, at.x + spot[2], at.y + spot[3])
  end
  -- The keeper stays by its flowers until they are trampled.
  local keeper = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Bramolt, 0, 1, eRPFlags.Force,
                                      at.x + Keeper[1], at.y + Keeper[2])
  if keeper ~= nil then Actor.set_condition(keeper, eConditionType.Bind, false) end
end
