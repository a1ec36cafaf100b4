-- Sparring Grounds, yard 40: the thieves' corridors. The leader starts in
-- the west hall, coins two steps east of him and a loaf in his bag; a
-- pickpocket Bendrel (rank byte 1) comes from beyond the coins to take the
-- party's money or the loaf, fly up, warp away and flee for the rest of the
-- yard. Far east, beyond a wall with one gap and the corridors, a comet
-- thief (rank byte 5) starts in the air, armed: once the leader stands on
-- one of its lines it charges its beam, holds it one turn and fires it
-- across the yard, tearing down the walls and the goods on its line. A
-- partner Bendrel rains meteors on foes beside the leader, shakes items out
-- of them and drains them into the party's power.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {14, 14},
}

-- {cells east of the start, cells south}
local Coins = {{1, 0}, {2, 0}}
local Pickpocket = {5, 0}
local CometThief = {30, 6}
local WallColumn = 9
local WallRows = {-6, 6} -- the wall's rows; row 0 is its gap
local CorridorWalls = {{12, -2}, {13, -2}, {14, -2}, {12, 2}, {13, 2}, {14, 2}}
local GoodsOnTheLine = {{11, 0}, {15, 0}}
local PickpocketLevel = 20
local CometLevel = 10
-- The comet thief's beam hits for 250 and more: this much lets the leader
-- live through a shot or two.
local LeaderHitPoints = 1500

sparring_match(function(player, at)
  raise_leader_hitpoints(player, LeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  Actor.add_item(player, eItemCategory.Food, eFoodType.Ohagi)
  for _, d in ipairs(Coins) do
    Dungeon.create_item(eItemCategory.Other, eOtherType.Money, 0, at.x + d[1], at.y + d[2])
  end
  for row = WallRows[1], WallRows[2] do
    if row ~= 0 then Dungeon.set_cell_type(at.x + WallColumn, at.y + row, eCellType.Wall) end
  end
  for _, d in ipairs(CorridorWalls) do Dungeon.set_cell_type(at.x + d[1], at.y + d[2], eCellType.Wall) end
  for _, d in ipairs(GoodsOnTheLine) do
    Dungeon.create_item(eItemCategory.Food, eFoodType.Ohagi, 0, at.x + d[1], at.y + d[2])
  end
  local partner = Dungeon.create_friend(eActorType.Bendrel)
  if partner ~= nil then Actor.set_direction(partner, eDirectionType.East) end
  local thieves = {{eActorRank.Rank02, Pickpocket, PickpocketLevel}, {eActorRank.Rank06, CometThief, CometLevel}}
  for _, t in ipairs(thieves) do
    local thief = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Bendrel, t[1], t[3], eRPFlags.Force,
                                       at.x + t[2][1], at.y + t[2][2])
    if thief ~= nil then Actor.set_direction(thief, eDirectionType.West) end
  end
end)
