-- The Lamp Market: the camp's walled square (tiled_bin.dat entry 0) as one
-- shop, a stronghold floor, so a run suspended here goes on here. The stairs
-- lie inside the square before the shop opens, so its keeper keeps the
-- stairs, not the east gate: goods carried out through the gate unpaid are
-- stolen. A stall-side cell west of the goods offers the suspend menu.
FloorDesc = {
  zone_name = "Lamp Market",
  floor_type = 2, -- stronghold
  map_type = 1,   -- fixed map
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {20, 14},
  enable_miss = true,
  enable_announce = false,
  shop_rate_table = {{0, 1}}, -- ShopTable entry 0
}

local Stairs = {x = 8, y = 14}
local SuspendCell = {x = 16, y = 11}
local ShopCell = {x = 20, y = 14}

function setup()
  Dungeon.create_item(eItemCategory.Stair, 0, 0, Stairs.x, Stairs.y)
  Dungeon.create_shop(ShopCell.x, ShopCell.y)
end

function enter_floor()
  Dungeon.set_cell_event(SuspendCell.x, SuspendCell.y, eEventType.OpenMenu, eEventMode.OnCell, eMenuType.Suspend, 0)
end
