-- Sparring Grounds, yard 21: the grove. The devil treant stands rooted one
-- cell west of the start; at the first turn's end it grows a fruit four
-- cells either side of it, whose life keeps up its forbidden field, and the
-- fruits' flowers call crawlers and wisps of the grove's table.
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {30, 15},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
  -- {type, rank byte, level, x, y, -, weight, -}: what the fruits' flowers call.
  enemies = {
    {eActorType.Half, 0, 8, -1, -1, 0, 10, 0},
    {eActorType.Pemberlin, 0, 8, -1, -1, 0, 5, 0},
  },
}

local TreantWest = 1 -- cells west of the start
local TreantLevel = 10

function enter_floor()
  local player = sparring_leader()
  if player == nil then return end
  local at = GameObj.get_points(player)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.DevilTreant, eActorRank.Rank01, TreantLevel, eRPFlags.Force,
                       at.x - TreantWest, at.y)
end
