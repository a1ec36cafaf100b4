-- Sparring Grounds, yard 4: the fairy pond. Pobrels of every rank dart about
-- the pond and its puddle; an ice fairy stands guard east of the leader with
-- a Morlevan beside her to lift her up again; a Dravosk waits among them to
-- drive the crowd mad. The leader's partner is an ice fairy too, and a fire
-- burns south-west of the party. The leader carries a few things for the ice
-- fairy's touch to freeze.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}

-- The pond's water: {left column, top row, right column, bottom row}.
local Pond = {30, 8, 33, 12}
local Puddle = {27, 14}
local Fire = {15, 13}
-- {type, rank, column, row}
local Fairies = {
  {eActorType.Pobrel, eActorRank.Rank01, 29, 9},
  {eActorType.Pobrel, eActorRank.Rank02, 29, 11},
  {eActorType.Pobrel, eActorRank.Rank03, 34, 10},
  {eActorType.Pobrel, eActorRank.Rank04, 31, 13},
  {eActorType.Frelka, eActorRank.Rank04, 22, 10},
  {eActorType.Morlevan, eActorRank.Rank03, 23, 11},
  {eActorType.Dravosk, eActorRank.Rank04, 24, 8},
}
local FairyLevel = 1
-- {category, type} of what the leader carries in.
local Carried = {
  {eItemCategory.Food, eFoodType.Ohagi},
  {eItemCategory.Food, eFoodType.Waffle},
  {eItemCategory.Drug, eDrugType.GreenTea},
  {eItemCategory.Drug, eDrugType.Antidote},
}


function enter_floor()
  for x = Pond[1], Pond[3] do
    for y = Pond[2], Pond[4] do Dungeon.set_cell_type(x, y, eCellType.Water) end
  end
  Dungeon.create_landform(eLandformType.Puddle, eRPFlags.Force, Puddle[1], Puddle[2])
  Dungeon.create_landform(eLandformType.Fire, eRPFlags.Force, Fire[1], Fire[2])
  local player = sparring_leader()
  if player ~= nil then
    for _, item in ipairs(Carried) do Actor.add_item(player, item[1], item[2]) end
  end
  Dungeon.create_friend(eActorType.Frelka)
  for _, fairy in ipairs(Fairies) do
    Dungeon.create_actor(eActorCategory.Enemy, fairy[1], fairy[2], FairyLevel, eRPFlags.Force, fairy[3], fairy[4])
  end
end
