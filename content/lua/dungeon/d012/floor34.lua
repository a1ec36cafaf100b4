-- Sparring Grounds, yard 34: the glade and the pond. North-east of the
-- leader a glade of fairies of three colours and three tengu of three
-- colours; east of it a pond where two sea slugs wade and stand in the
-- water, while two trobbles keep to the dry ground south of it. A sea slug
-- leading the yard starts with shots for its barrages.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {14, 14},
}

-- The pond's water: {first cell east of the start, first cell south, last east, last south}.
local Pond = {12, -3, 26, 4}
-- {category, type, rank, cells east, cells south}
local GladeFoes = {
  {eActorType.FairyBlue, eActorRank.Rank01, 4, -6},
  {eActorType.FairyGreen, eActorRank.Rank02, 6, -7},
  {eActorType.FairyRed, eActorRank.Rank03, 8, -6},
  {eActorType.MobtenguBlue, eActorRank.Rank01, 5, -9},
  {eActorType.MobtenguGreen, eActorRank.Rank02, 7, -10},
  {eActorType.MobtenguRed, eActorRank.Rank03, 9, -9},
}
local PondFoes = {
  {eActorType.YumeNamako, eActorRank.Rank01, 24, 0},
  {eActorType.PureaNamako, eActorRank.Rank01, 24, 2},
  {eActorType.Trobble, eActorRank.Rank01, 16, 7},
  {eActorType.Trobble, eActorRank.Rank02, 20, 7},
}
-- A leading sea slug's three barrages cost 1, 3 and 5 shots.
local PondBarrageStock = 20
-- Low enough that the leader outlasts the whole glade for a good while.
local FoeLevel = 2

sparring_match(function(player, at)
  if Dungeon.get_barrage() < PondBarrageStock then Dungeon.set_barrage(PondBarrageStock) end
  for dx = Pond[1], Pond[3] do
    for dy = Pond[2], Pond[4] do Dungeon.set_cell_type(at.x + dx, at.y + dy, eCellType.Water) end
  end
  for _, list in ipairs({GladeFoes, PondFoes}) do
    for _, foe in ipairs(list) do
      Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], FoeLevel, eRPFlags.Force, at.x + foe[3], at.y + foe[4])
    end
  end
end)
