-- Laid over the Lantern Caves' first floor by a patch folder (1_01/): no
-- enemies; the player sets out with the gem-set parasol, a plain satchel, a
-- travel loaf and an unidentified draught, and the way down lies two steps
-- west of the start, as on the sample floor, so a key script can fill the
-- satchel, look into it, name the draught and suspend on the stairs.
FloorDesc = {
  zone_id = 1,
  zone_name = "Upper Galleries",
  bgm_id = 5,
  map_type = 0,
  mapchip_id = 1,
  floor_type = 0,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {8, 8},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 1000,
  generator = {{0, 1}},
  generator_desc = {
    Standard = { room_count_min = 5, room_count_max = 8, room_maze_ratio = 0 },
  },
  enemies = {},
  npcs = {},
}

function enter_floor()
  local player = find_player()
  if player == nil then return end
  Actor.clear_items(player)
  Actor.supply_item(player, eItemCategory.Weapon, eWeaponType.Umbrella, 0, 4, 2)
  -- Room for three, no curse roll.
  Actor.supply_item(player, eItemCategory.Sukima, eSukimaType.NormalSukima, 3, 0)
  Actor.supply_item(player, eItemCategory.Food, eFoodType.Ohagi)
  Actor.supply_item(player, eItemCategory.Drug, eDrugType.Antidote)
  local at = GameObj.get_points(player)
  local around = {{-2, 0}, {-2, 1}, {-2, -1}, {0, 2}, {0, -2}, {2, 1}, {2, -1}}
  for _, step in ipairs(around) do
    if Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop, at.x + step[1], at.y + step[2]) ~= nil then
      return
    end
  end
  Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
end
