-- Sparring Grounds, yard 13: Faldune's boss form (rank byte 2) across the
-- room, behind a line of plain fighters for the leader's shells, her
-- harmonica and her dash; with Faldune leading, her mecha rabbit has room
-- to come and fire its beam.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {16, 12},
}

-- {east, south} of the start: the fighters, then the boss.
local FalduneLine = {{3, 0}, {4, 1}, {4, -1}, {5, 2}, {5, -2}}
local FalduneBossCell = {12, 0}
-- Barrage shots enough for the mecha rabbit and a few of its beams.
local FalduneBarrageStock = 40

sparring_match(function(player, at)
  if Dungeon.get_barrage() < FalduneBarrageStock then Dungeon.set_barrage(FalduneBarrageStock) end
  for _, d in ipairs(FalduneLine) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Mornstel, eActorRank.Rank01, 1, eRPFlags.Force, at.x + d[1],
                         at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Faldune, eActorRank.Rank03, 1, eRPFlags.Force,
                       at.x + FalduneBossCell[1], at.y + FalduneBossCell[2])
end)
