-- Sparring Grounds, yard 11: the hall. The hollow keeper waits three cells
-- north of the start, its ray sweeping the cells below it; the start stands
-- just outside that sweep, so its room-wide ray opens the match and its
-- proton beam comes on the fifth turn. When left alone it calls crawlers and
-- wisps of the hall's table, and its dream scatters the hall's items and
-- traps (the dungeon's tables for yard 11).
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 15},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
  -- {type, rank byte, level, x, y, -, weight, -}: what the keeper calls.
  enemies = {
    {eActorType.Half, 0, 1, -1, -1, 0, 10, 0},
    {eActorType.Pemberlin, 0, 1, -1, -1, 0, 5, 0},
  },
}

local GratholNorth = 3 -- cells north of the start

function enter_floor()
  local player = sparring_leader()
  if player == nil then return end
  local at = GameObj.get_points(player)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.EvilGrathol, eActorRank.Rank01, 1, eRPFlags.Force, at.x,
                       at.y - GratholNorth)
end
