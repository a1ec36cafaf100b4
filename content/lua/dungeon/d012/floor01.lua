-- Sparring Grounds, yard 1: one hall where Wren tries her four barrages.
-- Three of her own enemy forms stand east of the start in a row, the
-- first a plain striker, the second raising the double barrier, the third
-- casting the sealing card before it.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}

-- {cells east of the start, rank}
local Rivals = {{3, eActorRank.Rank01}, {5, eActorRank.Rank03}, {7, eActorRank.Rank04}}

-- Barrage shots for each of her four barrages once (1 + 3 + 5 + 10): the
-- yard is where she tries them, and a dungeon is entered with one.
local SparringBarrageStock = 19

sparring_match(function(player, at)
  if Dungeon.get_barrage() < SparringBarrageStock then Dungeon.set_barrage(SparringBarrageStock) end
  for _, rival in ipairs(Rivals) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Talvo, rival[2], 1, eRPFlags.Force, at.x + rival[1], at.y)
  end
end)
