-- The camp floor: the fixed town map (tiled_bin.dat entry 0, maps/town.txt),
-- a walled square with two roofed houses and a pond; no enemies.
FloorDesc = {
  zone_name = "Tallow Camp",
  floor_type = 2, -- stronghold
  map_type = 1,   -- fixed map
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {20, 14},
  enable_miss = true,
  enable_announce = false,
  shop_rate_table = {{0, 1}}, -- ShopTable entry 0
  npcs = {
    {50, 1, 1, 18, 12, 4, 0},
  },
}

-- The shop: the square becomes the camp's shop, its keeper at the east gate.
local function open_camp_shop()
  Dungeon.create_shop(20, 14)
end

-- The merchandise lists the shop's menu offers: goods to buy, then two lists
-- the keepers' menus pick with Dungeon.set_current_merchandise.
function create_merchandise()
  local goods = {
    {eItemCategory.Food, eFoodType.Ohagi, 1},
    {eItemCategory.Food, eFoodType.Waffle, 1},
    {eItemCategory.Drug, eDrugType.GreenTea, 1},
    {eItemCategory.Drug, eDrugType.Antidote, 1},
  }
  local materials = {
    {eItemCategory.Material, eMaterialType.Herb, 1},
    {eItemCategory.Material, eMaterialType.TeaLeaf, 1},
  }
  return goods, materials, {}
end

function setup()
  open_camp_shop()
end
