-- Sparring Grounds, yard 19: the throne room, the commander's boss floor. It
-- waits at the far end of the hall; on its first turn it calls the other
-- bosses to the hall, strikes back through its cape at anyone who hits it
-- from afar, and once hard pressed gives its last command down the hall.
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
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

-- {east, south} of the start: the throne, far enough for a hit from afar.
local ThroneCell = {9, 0}

function enter_floor()
  local player = sparring_leader()
  if player == nil then return end
  local at = GameObj.get_points(player)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossDorvath, eActorRank.Rank01, 5, eRPFlags.Force,
                       at.x + ThroneCell[1], at.y + ThroneCell[2])
end
