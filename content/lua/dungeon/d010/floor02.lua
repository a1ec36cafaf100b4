-- Ember Trials, floor 2: one lit hall. When the first turn is about to start
-- a player without a weapon is handed a wooden stick (one with a weapon finds
-- it beside him), a blacksmith stands a step east of him, and further east a
-- band of crawlers is held fast in a burning trial: a caloric feather and a
-- caloric nail among them, a star ritual whose area holds them but not the
-- start, and a P300 wave on the first step of the one crawler left free to
-- come west from the far side.
FloorDesc = {
  zone_name = "Ember Trials",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 5,
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

-- Offsets from the start.
local Smith = {1, 0}
local Feather = {10, 0}
local Nail = {10, 2}
local Ritual = {12, 0}
local Wave = {15, 0}
local FreeCrawler = {16, 0}
-- The crawlers held in the ritual's area, around the feather and the nail.
local HeldCrawlers = {{9, -1}, {11, -1}, {9, 1}, {11, 1}, {10, 3}}
-- The held ones last through the trial; the free one is weak and far off.
local HeldLevel = 6
local FreeLevel = 1

local function crawler(at, offset, level)
  return Dungeon.create_actor(eActorCategory.Enemy, eActorType.Half, eActorRank.Rank01, level,
                              eRPFlags.Force, at.x + offset[1], at.y + offset[2])
end

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  local stick = Item.create_item(eItemCategory.Weapon, eWeaponType.WoodenStick)
  Item.identify(stick)
  if Actor.get_weapon(player) ~= nil or not Item.equip_item(stick, player) then
    Item.drop_item(stick, at.x - 1, at.y, 0)
  end
  Dungeon.create_landform(eLandformType.Blacksmith, eRPFlags.Force, at.x + Smith[1], at.y + Smith[2])
  for _, d in ipairs(HeldCrawlers) do
    local held = crawler(at, d, HeldLevel)
    if held ~= nil then Actor.set_condition(held, eConditionType.Bind, false) end
  end
  crawler(at, FreeCrawler, FreeLevel)
  Dungeon.create_landform(eLandformType.CaloricFeather, eRPFlags.Force, at.x + Feather[1], at.y + Feather[2])
  Dungeon.create_landform(eLandformType.CaloricNail, eRPFlags.Force, at.x + Nail[1], at.y + Nail[2])
  Dungeon.create_landform(eLandformType.StarRitual, eRPFlags.Force, at.x + Ritual[1], at.y + Ritual[2])
  Dungeon.create_landform(eLandformType.P300wave, eRPFlags.Force, at.x + Wave[1], at.y + Wave[2])
end
