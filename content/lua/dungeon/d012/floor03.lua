-- Sparring Grounds, yard 3: the boss floor. Wren's boss form waits east of
-- the start: each turn she strips the party of its good conditions, and
-- she conjures drinks, bombs and cards to use.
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

local BossOffset = 4 -- cells east of the start


function enter_floor()
  local player = sparring_leader()
  if player == nil then return end
  -- The leader steps in strengthened: the shadow's dispel has a good
  -- condition to strip from the first turn.
  Actor.set_condition(player, eConditionType.Strengthening)
  local at = GameObj.get_points(player)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Talvo, eActorRank.Rank01, 1, eRPFlags.Force,
                       at.x + BossOffset, at.y)
end
