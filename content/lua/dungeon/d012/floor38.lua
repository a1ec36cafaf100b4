-- Sparring Grounds, yard 38: the elements' pond. The leader faces east; a
-- strip of water lies south-east of her, a hunger trap two cells east and
-- stairs-free ground beyond, where three plain fighters wait in a line and
-- two more stand a diagonal away. A leading fairy of the elements burns,
-- floods and shakes them; a leading mask dancer throws at the line, leaps
-- over it and sets the ground ahead alight. The leader starts with shots
-- enough for her four skills.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
}

-- {cells east of the start, cells south}
local PondCells = {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}
local TrapAt = {2, 0}
-- {actor type, rank byte, cells east, cells south}
local PondFoes = {
  {eActorType.Mornstel, eActorRank.Rank01, 4, 0},
  {eActorType.Mornstel, eActorRank.Rank01, 5, 0},
  {eActorType.Mornstel, eActorRank.Rank01, 6, -1},
  {eActorType.Mornstel, eActorRank.Rank01, 3, -3},
  {eActorType.Mornstel, eActorRank.Rank01, 5, 4},
}
local PondFoeLevel = 5
local PondBarrageStock = 20

sparring_match(function(player, at)
  Actor.set_direction(player, eDirectionType.East)
  if Dungeon.get_barrage() < PondBarrageStock then Dungeon.set_barrage(PondBarrageStock) end
  for _, d in ipairs(PondCells) do Dungeon.set_cell_type(at.x + d[1], at.y + d[2], eCellType.Water) end
  Dungeon.create_item(eItemCategory.Trap, eTrapType.Hunger, eRPFlags.Force, at.x + TrapAt[1], at.y + TrapAt[2])
  for _, foe in ipairs(PondFoes) do
    local actor = Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], PondFoeLevel, eRPFlags.Force,
                                       at.x + foe[3], at.y + foe[4])
    if actor ~= nil then Actor.set_direction(actor, eDirectionType.West) end
  end
end)
