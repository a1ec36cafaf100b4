-- The Lamp Market's cellars: rooms below the square, one of them a shop with
-- a keeper on each of its doors. The stairs down are laid beside the goods
-- once the keepers stand at the doors, so they lie inside the shop: standing
-- on them with goods unpaid is leaving the shop.
FloorDesc = {
  zone_name = "Market Cellars",
  map_type = 0,
  mapchip_id = 1,
  bgm_id = 3,
  floor_type = 0,
  wall_type = 4,
  map_size = {40, 28},
  player_point = {20, 14},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  generator = {{0, 1}},
  generator_desc = {
    Standard = { room_count_min = 3, room_count_max = 4, room_maze_ratio = 0 },
  },
  shop_rate = 100,
  shop_rate_table = {{1, 1}}, -- ShopTable entry 1
}

local Food = 3

-- The first of the cells around `at` (by the steps) that takes a new item of the kind.
local function lay_beside(at, category, kind, steps)
  for _, step in ipairs(steps) do
    if Dungeon.create_item(category, kind, 0, at.x + step[1], at.y + step[2]) ~= nil then return true end
  end
  return false
end

-- The stairs down beside the first loaf; the player comes down the cellar
-- steps into the shop, two rows past the goods.
function enter_floor()
  local good = Dungeon.find_item(Food, 0)
  if good == nil then
    Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
    return
  end
  local at = GameObj.get_points(good)
  if not lay_beside(at, eItemCategory.Stair, 0, {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {-1, -1}}) then
    Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
  end
  local player = Dungeon.get_player_handle()
  if player ~= nil then Dungeon.put_gameobj(player, at.x + 1, at.y + 2) end
end
