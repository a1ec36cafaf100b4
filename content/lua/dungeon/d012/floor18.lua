-- Sparring Grounds, yard 18: the night camp. Two dream eaters wait beside
-- the start (rank bytes 2 and 3), to lull the leader and feed on his dreams;
-- three archers stand on his lines: the poison archer to the north, the
-- sleep archer to the west behind a palisade that only her piercing arrow
-- crosses, and the blast archer to the south-east; a judge comes from the
-- south-west. Tulveth comes along as the partner. The leader enters with a
-- stock of power for the judge to drain.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}

-- {type, rank, east, south} of the start.
local NightCamp = {
  { eActorType.Slumbrova, eActorRank.Rank03, 1, 0 },
  { eActorType.Slumbrova, eActorRank.Rank04, 0, 1 },
  { eActorType.Tulveth, eActorRank.Rank03, 0, -5 },
  { eActorType.Tulveth, eActorRank.Rank04, -6, 0 },
  { eActorType.Tulveth, eActorRank.Rank05, 4, 4 },
  { eActorType.Thorvel, eActorRank.Rank04, -2, 2 },
}
-- The palisade between the start and the sleep archer.
local Palisade = { {-3, -1}, {-3, 0}, {-3, 1} }
local NightCampBarrageStock = 20

sparring_match(function(player, at)
  if Dungeon.get_barrage() < NightCampBarrageStock then Dungeon.set_barrage(NightCampBarrageStock) end
  for _, d in ipairs(Palisade) do Dungeon.set_cell_type(at.x + d[1], at.y + d[2], eCellType.Wall) end
  local partner = Dungeon.create_friend(eActorType.Tulveth)
  if partner ~= nil then Actor.set_direction(partner, eDirectionType.East) end
  for _, foe in ipairs(NightCamp) do
    Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], 1, eRPFlags.Force, at.x + foe[3], at.y + foe[4])
  end
end)
