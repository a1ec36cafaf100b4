-- Laid over the Lantern Caves' first floor by a patch folder (1_01/): a
-- plain generated floor without enemies, where the player sets out with an
-- ember kiln (an amulet that makes its wearer burst into flames now and
-- then, first in the bag) and eight travel loaves, which the fire may bake.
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
  Actor.clear_items(player)
  Actor.supply_item(player, eItemCategory.Amulet, eAmuletType.MagicFurnace)
  for _ = 1, 8 do Actor.add_item(player, eItemCategory.Food, eFoodType.Ohagi) end
end
