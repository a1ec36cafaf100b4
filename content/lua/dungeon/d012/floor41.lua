-- Sparring Grounds, yard 41: the star witch's boss form (rank byte 4) on a
-- boss floor. She starts in the air, armed: she charges the final master
-- spark, five lines wide, and fires it across the yard at the cost of a
-- fifth of her HP; it removes the goods on its lines but breaks no walls.
-- With Bendrel leading, her star, star burst, meteor shower and master
-- spark answer F1 to F4.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
}

-- {east, south} of the start: the goods, the wall and the boss.
local Goods = {{3, 0}, {4, 1}, {5, -1}, {6, 2}}
local Wall = {{10, -3}, {10, -2}, {10, 2}, {10, 3}}
local BossCell = {12, 0}
local BossLevel = 10
-- The final master spark hits for 100 and more, twice over: this much lets
-- the leader see it and answer.
local LeaderHitPoints = 1500
-- Enough shots for each of the leader's four barrages once (1 + 3 + 5 + 10).
local BarrageStock = 19

sparring_match(function(player, at)
  raise_leader_hitpoints(player, LeaderHitPoints)
  if Dungeon.get_barrage() < BarrageStock then Dungeon.set_barrage(BarrageStock) end
  Actor.set_direction(player, eDirectionType.East)
  for _, d in ipairs(Goods) do
    Dungeon.create_item(eItemCategory.Food, eFoodType.Ohagi, 0, at.x + d[1], at.y + d[2])
  end
  for _, d in ipairs(Wall) do Dungeon.set_cell_type(at.x + d[1], at.y + d[2], eCellType.Wall) end
  local boss = Dungeon.create_actor(eActorCategory.Boss, eActorType.Bendrel, eActorRank.Rank05, BossLevel,
                                    eRPFlags.Force, at.x + BossCell[1], at.y + BossCell[2])
  if boss ~= nil then Actor.set_direction(boss, eDirectionType.West) end
end)
