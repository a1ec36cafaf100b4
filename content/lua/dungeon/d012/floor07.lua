-- Sparring Grounds, yard 7: the barracks. The rifle line holds the room east
-- of the start: a marksman and a bayonet soldier of each flank, a recruit in
-- front and their commander behind them, with a kiln geomancer among them;
-- Kelvane comes along as the partner. A leader enters with shots for each of
-- her four barrages once, as in the first yard.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 10},
}

-- The soldiers by type and place (cells east and south of the start).
local Barracks = {
  { eActorType.Veroviv1, 3, 0 },
  { eActorType.Veroviv2, 5, -2 },
  { eActorType.Veroviv2, 5, 2 },
  { eActorType.Veroviv3, 4, -1 },
  { eActorType.Veroviv3, 4, 1 },
  { eActorType.Kelvane, 6, 0 },
  { eActorType.VerovivEX, 8, 0 },
}

-- Barrage shots for the four barrages once each (1 + 3 + 5 + 10).
local BarracksBarrageStock = 19

sparring_match(function(player, at)
  if Dungeon.get_barrage() < BarracksBarrageStock then Dungeon.set_barrage(BarracksBarrageStock) end
  Dungeon.create_friend(eActorType.Kelvane)
  for _, soldier in ipairs(Barracks) do
    Dungeon.create_actor(eActorCategory.Enemy, soldier[1], eActorRank.Rank01, 5, eRPFlags.Force,
                         at.x + soldier[2], at.y + soldier[3])
  end
end)
