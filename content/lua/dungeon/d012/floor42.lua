-- Sparring Grounds, yard 42: Festrel's guard. The leader faces east between
-- two strikers, one east of her (in front) and one west (behind), with two
-- more a few cells off: raised, her guard softens and answers the blow from
-- the front, not the one from behind. A wall with one gap parts the yard;
-- beyond it to the east enemy Festrels of Rank02 and Rank06 stand round a
-- partner hidden by Stealth: their paint ball shows the partner and calls
-- the conch, which wakes and, from the sixth rank, strengthens them.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 14},
}

-- {actor type, cells east of the start, cells south}
local GuardStrikers = {
  {eActorType.Mornstel, 1, 0},  -- in front of her
  {eActorType.Mornstel, -1, 0}, -- behind her
  {eActorType.Pemberlin, 4, -3},
  {eActorType.Ghost, 5, 3},
}
local GuardStrikerLevel = 5
local GuardWallColumn = 10 -- east of the start
local GuardWallRows = {-8, 8}
local GuardWallGap = 6
-- {rank, cells east, cells south}
local GuardFestrels = {
  {eActorRank.Rank02, 15, -2},
  {eActorRank.Rank06, 17, 0},
  {eActorRank.Rank02, 15, 2},
}
local GuardFestrelLevel = 8
local GuardHiddenPartner = {14, 0}
-- Enough for her barrages and a few blows from both sides.
local GuardBarrageStock = 20
local GuardLeaderHitPoints = 900

sparring_match(function(player, at)
  if Dungeon.get_barrage() < GuardBarrageStock then Dungeon.set_barrage(GuardBarrageStock) end
  raise_leader_hitpoints(player, GuardLeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  for _, s in ipairs(GuardStrikers) do
    local foe = Dungeon.create_actor(eActorCategory.Enemy, s[1], eActorRank.Rank01, GuardStrikerLevel, eRPFlags.Force,
                                     at.x + s[2], at.y + s[3])
    if foe ~= nil then Actor.set_direction(foe, s[2] > 0 and eDirectionType.West or eDirectionType.East) end
  end
  for y = GuardWallRows[1], GuardWallRows[2] do
    if y ~= GuardWallGap then Dungeon.set_cell_type(at.x + GuardWallColumn, at.y + y, eCellType.Wall) end
  end
  for _, f in ipairs(GuardFestrels) do
    local foe = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Festrel, f[1], GuardFestrelLevel, eRPFlags.Force,
                                     at.x + f[2], at.y + f[3])
    if foe ~= nil then Actor.set_direction(foe, eDirectionType.West) end
  end
  local partner = Dungeon.create_friend(eActorType.Mornstel)
  if partner ~= nil then
    Dungeon.put_gameobj(partner, at.x + GuardHiddenPartner[1], at.y + GuardHiddenPartner[2])
    Actor.set_condition(partner, eConditionType.Stealth)
  end
end)
