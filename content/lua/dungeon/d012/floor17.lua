-- Sparring Grounds, yard 17: the den. Four frenzied Wulfraines of rank bytes
-- 1 to 4 crouch each at her leap's reach of the start, one of them south of
-- it, so that her landing beside the leader falls on the trap laid there (a
-- trap here springs under the leader only, so it stays still under her); far
-- east across the den a frenzied enemy Dolvane (rank byte 4) calls her herd
-- at once, out of her arm's reach; partner Dolvane comes along to roar and set
-- the den's beasts on one another. East of the start, behind a short wall, a
-- plain fighter: with Dolvane leading, her paws reach it through the wall, her
-- arm throws it over her shoulder and her bubbles fly eight ways.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
}

-- {cells east of the start, cells south}; each Wulfraine as far off as her
-- leap reaches (rank byte + 1 cells, diamond).
local DenWulfraines = {
  {eActorRank.Rank02, {0, 2}}, -- lands south of the start, on the trap
  {eActorRank.Rank03, {-3, 0}},
  {eActorRank.Rank04, {0, -4}},
  {eActorRank.Rank05, {-3, -2}},
}
local DenTrapCell = {0, 1}
local DenPartnerCell = {1, -2} -- nearer the two far Wulfraines than the leader is
local DenWall = {{2, -1}, {2, 0}, {2, 1}}
local DenFighterCell = {3, 0}
-- Farther than her hands reach (twice her rank byte), in the same room.
local DenDolvaneCell = {16, 0}
-- Barrage shots enough for the leader's paws and bubbles.
local DenBarrageStock = 20
-- The four leaps and the herd of the first round come to more than a level-20
-- leader's HP: this much lets the leader outlast them and see the partner's roar and
-- call (or, leading, her paws, arm and bubbles).
local DenLeaderHitPoints = 400

sparring_match(function(player, at)
  if Dungeon.get_barrage() < DenBarrageStock then Dungeon.set_barrage(DenBarrageStock) end
  raise_leader_hitpoints(player, DenLeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  for _, d in ipairs(DenWall) do Dungeon.set_cell_type(at.x + d[1], at.y + d[2], eCellType.Wall) end
  Dungeon.create_item(eItemCategory.Trap, eTrapType.Slow, eRPFlags.Force, at.x + DenTrapCell[1],
                      at.y + DenTrapCell[2])
  local partner = Dungeon.create_friend(eActorType.Dolvane)
  if partner ~= nil then
    Dungeon.put_gameobj(partner, at.x + DenPartnerCell[1], at.y + DenPartnerCell[2])
    Actor.set_direction(partner, eDirectionType.West)
  end
  for _, w in ipairs(DenWulfraines) do
    local wolf = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Wulfraine, w[1], 5, eRPFlags.Force,
                                      at.x + w[2][1], at.y + w[2][2])
    if wolf ~= nil then Actor.set_condition(wolf, eConditionType.Unhinged, false) end
  end
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Mornstel, eActorRank.Rank01, 1, eRPFlags.Force,
                       at.x + DenFighterCell[1], at.y + DenFighterCell[2])
  local tamer = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Dolvane, eActorRank.Rank05, 5, eRPFlags.Force,
                                     at.x + DenDolvaneCell[1], at.y + DenDolvaneCell[2])
  if tamer ~= nil then Actor.set_condition(tamer, eConditionType.Unhinged, false) end
end)
