-- Sparring Grounds, yard 15: Pellidor's river room. A river three cells wide
-- runs north to south east of the start, with puddles on its banks and loose
-- goods lying in its stream; she wades it and draws strength beside it.
-- Across the river wait two of her cursing enemy forms (rank bytes 2 and 4):
-- whoever fells them is cursed, by the stronger on its goods too.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}

-- {first and last cells east of the start, first and last rows from the start}
local PellidorRiver = {3, 5, -4, 4}
-- Puddles on the near bank, {east, south} of the start.
local PellidorPuddles = {{2, -2}, {2, 1}, {6, 3}}
-- Goods in the stream and beside it.
local PellidorLoose = {
  {eItemCategory.Food, eFoodType.Ohagi, {4, -1}},
  {eItemCategory.Drug, eDrugType.Cordyceps, {3, 2}},
  {eItemCategory.Weapon, eWeaponType.Log, {1, 1}},
}
-- {east, south, rank}: across the river.
local PellidorRivals = {{8, -1, eActorRank.Rank03}, {9, 2, eActorRank.Rank05}}
-- Barrage shots for each of her four skills a few times over.
local PellidorBarrageStock = 40

sparring_match(function(player, at)
  if Dungeon.get_barrage() < PellidorBarrageStock then Dungeon.set_barrage(PellidorBarrageStock) end
  for x = PellidorRiver[1], PellidorRiver[2] do
    for y = PellidorRiver[3], PellidorRiver[4] do Dungeon.set_cell_type(at.x + x, at.y + y, eCellType.Water) end
  end
  for _, d in ipairs(PellidorPuddles) do
    Dungeon.create_landform(eLandformType.Puddle, eRPFlags.Force, at.x + d[1], at.y + d[2])
  end
  for _, item in ipairs(PellidorLoose) do
    Dungeon.create_item(item[1], item[2], eRPFlags.Force, at.x + item[3][1], at.y + item[3][2])
  end
  for _, rival in ipairs(PellidorRivals) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Pellidor, rival[3], 1, eRPFlags.Force, at.x + rival[1],
                         at.y + rival[2])
  end
end)
