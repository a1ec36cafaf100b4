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
  init_enemy_count = 0, -- the warden and its marksman hold the chamber alone
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  power_droprate = 100,
  generator = {{1, 1}},
  generator_desc = {
    BigOneRoom = { big_ratio = 0, medium_ratio = 100, small_ratio = 0 },
  },
  enable_spawnevent = true,
  -- The court of the chamber (its one room is a monster house).
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 2, -1, -1, 4, 2, -1},       -- moss crawlers
    {eActorType.Pemberlin, eActorRank.Rank02, 1, -1, -1, 4, 1, -1},  -- pale wisps
  },
  monsterhouse_rate = 0,
  shop_rate = 0,
  treasure_rate = 0,
}

-- Once the floor title has gone.
function loaded()
  lantern.loaded_floor = lantern.floors
end

-- The chamber's guardian, the lantern warden, waits at its north end; a
-- soldier of the rifle line holds the way to it, a marksman who shoots along
-- the chamber's rows. Once the warden falls the caves are cleared, or, while deeper floors
-- are open (the route's clear flag), the way down opens where it stood.
local WardenRank, WardenLevel = eActorRank.Rank01, 1
local SoldierRank, SoldierLevel = eActorRank.Rank01, 1
-- {east of the warden, south of the warden}: a few steps toward the start.
local Soldiers = {{0, 8}}

local function post_soldiers(warden)
  local at = GameObj.get_points(warden)
  for _, post in ipairs(Soldiers) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Veroviv2, SoldierRank, SoldierLevel, eRPFlags.WithoutShop,
                         at.x + post[1], at.y + post[2])
  end
end

local function raise_warden()
  local warden = Dungeon.create_actor(eActorCategory.Boss, eActorType.Twelk, WardenRank, WardenLevel,
                                      eRPFlags.WithoutShop, 30, 8)
  warden = warden or Dungeon.create_actor(eActorCategory.Boss, eActorType.Twelk, WardenRank, WardenLevel,
                                          eRPFlags.WithoutShop)
  if warden ~= nil then
    Dungeon.add_boss_handle(warden)
    post_soldiers(warden)
  end
  lantern.warden = warden
end

-- The first turn is about to start: a glow marks the cell two steps west of
-- the player's start (cells are 100 pixels; the glow sits on the middle).
function enter_floor()
  lantern.playing = true
  Dungeon.add_animation_object(eAnim.FloorGlow, 28 * 100 + 50, 30 * 100 + 50)
  if Dungeon.get_boss_count() == 0 then raise_warden() end
end

-- Asked after a death while a guardian is registered on the floor. A fallen
-- warden stays on the floor's list until the turn ends: its life counts.
function isAchievedGoal()
  lantern.goal_checks = (lantern.goal_checks or 0) + 1
  if lantern.warden == nil or Actor.is_alive(lantern.warden) then return end
  local fallen = GameObj.get_points(lantern.warden)
  lantern.warden = nil
  if Dungeon.get_floor_count() < Dungeon.get_max_floor_count() then
    if Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop, fallen.x, fallen.y) == nil then
      Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
    end
  else
    Dungeon.set_game_flags(eGameFlags.GameClear)
  end
end
