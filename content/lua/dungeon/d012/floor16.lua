-- Sparring Grounds, yard 16: Pellidor as the partner. A pack of four plain
-- fighters waits five to seven cells east of the start, close together, so
-- that her long jump takes her off the floor and her landings chain from one
-- to the next; far to the south-east her boss form (rank byte 2) brings the
-- rain down around whoever it hunts.
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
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

-- {east, south} of the start: the pack, then the boss.
local PellidorPack = {{5, 0}, {6, 1}, {6, -1}, {7, 0}}
local PellidorBossCell = {16, 4}

function enter_floor()
  local player = sparring_leader()
  if player == nil then return end
  local partner = Dungeon.create_friend(eActorType.Pellidor)
  if partner ~= nil then Actor.set_direction(partner, eDirectionType.East) end
  local at = GameObj.get_points(player)
  for _, d in ipairs(PellidorPack) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Mornstel, eActorRank.Rank01, 1, eRPFlags.Force, at.x + d[1],
                         at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Pellidor, eActorRank.Rank03, 1, eRPFlags.Force,
                       at.x + PellidorBossCell[1], at.y + PellidorBossCell[2])
end
