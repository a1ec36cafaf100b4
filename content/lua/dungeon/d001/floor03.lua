-- Lantern Caves, floor 3 (also floor 6 and later after the clear): the moss
-- halls, where crafting is offered.
FloorDesc = {
  zone_id = 2,
  zone_name = "Moss Halls",
  bgm_id = 6,
  map_type = 0,
  mapchip_id = 2,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {30, 18},
  enable_announce = true,
  enable_spawnevent = true,
  enable_obf = true,
  enable_obf_combine = true,
  enable_obf_decomposition = true,
  enable_obf_identify = true,
  init_enemy_count = 6,
  max_enemy_count = 10,
  enemy_pop_interval = 30,
  excavate_rate = 50,
  lupsy_upper = 10,
  lupsy_droprate = 5,
  generator = {{0, 1}, {9, 1}},
  generator_desc = {
    Quadrangle = { room_count_max = 9 },
  },
  enemies = {
    {eActorType.Pemberlin, eActorRank.Rank01, 1, -1, -1, 4, 40, -1},  -- drip wisps
    {eActorType.Twelk, eActorRank.Rank01, 1, -1, -1, 4, 35, -1},      -- lamp beetles
    {eActorType.Half, eActorRank.Rank02, 1, -1, -1, 4, 25, -1},       -- glowing crawlers
  },
  npcs = {
    {eActorType.Lormi, eActorRank.Rank01, 1, 32, 18, eDirectionType.West, 7},
  },
  treasure_rate = 40,
  shop_rate = 100,
  shop_rate_table = {{0, 1}},
  item_recipe_mode = {1, 1, 0, 0, 0, 1},
  equip_recipe_mode = {1},
}

-- The freeze-tag recipe, which the moss halls teach.
local FreezeTagRecipe = 20

-- Once the floor title has gone.
function loaded()
  lantern.loaded_floor = lantern.floors
  Dungeon.unlock_recipe(FreezeTagRecipe)
end

-- A forager's cache by the start of the first moss hall: a pot lid lies a
-- step from the player, known for what it is, and a knotted cord is tied on
-- at once when the player wears no amulet (else it is left beside the lid).
local MossHallsFirstFloor = 3
local function leave_forager_cache()
  local player = Dungeon.get_player_handle()
  if player == nil or Dungeon.get_floor_count() ~= MossHallsFirstFloor then return end
  local at = GameObj.get_points(player)
  local lid = Item.create_item(eItemCategory.Shield, eShieldType.LidOfPot)
  Item.identify(lid)
  -- A lid no cell takes is gone: drop_item deletes it.
  Item.drop_item(lid, at.x + 1, at.y, 0)
  local cord = Item.create_item(eItemCategory.Amulet, eAmuletType.CalmingTalisman)
  Item.identify(cord)
  if Actor.get_amulet(player) ~= nil or not Item.equip_item(cord, player) then
    Item.drop_item(cord, at.x - 1, at.y, 0)
  end
end

-- A peddler's spill across the moss halls, for the smith's appraisal and
-- dismantling: goods of several kinds still unknown, a satchel whose
-- contents may be taken out and a crate whose contents may not, and a staff
-- reborn once (dismantling refuses it). Each lands on a random room cell.
local function scatter_peddler_spill()
  if Dungeon.get_floor_count() ~= MossHallsFirstFloor then return end
  local unknown = {
    {eItemCategory.Drug, eDrugType.Clairvoyant},
    {eItemCategory.Amulet, eAmuletType.HealthTalisman},
    {eItemCategory.Shield, eShieldType.Ribbon},
    {eItemCategory.Tag, eTagType.FreezeTag},
  }
  for _, kind in ipairs(unknown) do
    local item = Item.create_item(kind[1], kind[2])
    if item ~= nil then
      Item.unidentified(item)
      Item.drop_item(item, -1, -1, 0)
    end
  end
  for _, kind in ipairs({eSukimaType.NormalSukima, eSukimaType.StorageSukima}) do
    local satchel = Item.create_item(eItemCategory.Sukima, kind)
    if satchel ~= nil then Item.drop_item(satchel, -1, -1, 0) end
  end
  local staff = Item.create_item(eItemCategory.Weapon, eWeaponType.IronStick)
  if staff ~= nil then
    Item.reincarnation_self(staff, 1)
    Item.identify(staff)
    Item.drop_item(staff, -1, -1, 0)
  end
end

-- The first turn is about to start.
function enter_floor()
  lantern.playing = true
  leave_forager_cache()
  scatter_peddler_spill()
end
