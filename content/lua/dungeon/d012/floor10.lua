-- Sparring Grounds, yard 10: the winged boss's nest. It waits east of the
-- start, too great to move, and calls its dark casters to its side.
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

-- Its cell, four east of the start: beyond its wings' sweep. The nest stays
-- put wherever the player starts.
local NestCell = {24, 10}

function enter_floor()
  if sparring_leader() == nil then return end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossBramvelle, eActorRank.Rank01, 5, eRPFlags.Force,
                       NestCell[1], NestCell[2])
end
