-- Sparring Grounds, yard 9: the boss floor of the masked dancer. Her omen
-- form waits east of the start with its rabbits' beam; Sorvelle and Nevelisk
-- come along as partners.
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

local BossOffset = 5 -- cells east of the start


function enter_floor()
  local player = sparring_leader()
  if player == nil then return end
  Dungeon.create_friend(eActorType.Sorvelle)
  Dungeon.create_friend(eActorType.Nevelisk)
  local at = GameObj.get_points(player)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossNevelisk, eActorRank.Rank01, 5, eRPFlags.Force,
                       at.x + BossOffset, at.y)
end
