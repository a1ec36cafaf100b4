-- Sparring Grounds, yard 43: Suvanne's room. A walled room in the middle of
-- the yard, ringed by a corridor loop and entered by four doors
-- (maps/yard43.txt). Suvanne guards it: she never steps out of it (knocked
-- or warped into the corridor she warps away, and a chase stops at the
-- door), her skill hits are blocked, and she strikes with a sure critical.
-- A partner Festrel comes along and smoke-screens enemies beside the leader.
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 1,   -- fixed map: the room and its corridor loop (maps/yard43.txt)
  mapchip_id = 2, -- tiled_bin.dat entry 2
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {12, 11},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
}

-- {actor type, rank, cells east of the start, cells south}
local RoomGuards = {
  {eActorType.Suvanne, eActorRank.Rank02, 4, 0},
  {eActorType.Suvanne, eActorRank.Rank03, 12, 4},
  {eActorType.Mornstel, eActorRank.Rank01, 1, 1},
}
local RoomGuardLevel = 6
local RoomPartnerCell = {-1, -1}

sparring_match(function(player, at)
  Actor.set_direction(player, eDirectionType.East)
  for _, g in ipairs(RoomGuards) do
    local foe = Dungeon.create_actor(eActorCategory.Enemy, g[1], g[2], RoomGuardLevel, eRPFlags.Force, at.x + g[3],
                                     at.y + g[4])
    if foe ~= nil then Actor.set_direction(foe, eDirectionType.West) end
  end
  local partner = Dungeon.create_friend(eActorType.Festrel)
  if partner ~= nil then
    Dungeon.put_gameobj(partner, at.x + RoomPartnerCell[1], at.y + RoomPartnerCell[2])
    Actor.set_direction(partner, eDirectionType.East)
  end
end)
