-- Dungeon 9: the Overgrown Terraces, two floors where things grow. The first
-- floor's script lays one of each growing, holding and giving landform around
-- the start (floor01.lua); the second floor is generated and its landform
-- rows place the same kinds at random.
local Food, Drug, Material = 3, 4, 10

DungeonDesc = {
  shop_rate = 0,
  monsterhouse_rate = 0,
}

DropRangeTable = {
  -- {{first floor, last floor}, {min, max}}
  items = {{{1, 0}, {1, 2}}},
  landform = {{{2, 0}, {6, 9}}},
}

ItemDropTable = {
  {Food, 1, 10},
}

-- Landform entries: {0, landform type, weight, nil, {first floor, last floor}}.
LandformTable = {
  {0, eLandformType.SmallMushroom, 4},
  {0, eLandformType.Mushroom, 2},
  {0, eLandformType.BambooShootChild, 4},
  {0, eLandformType.BambooShoot, 2},
  {0, eLandformType.ClearSkyBasket, 3},
  {0, eLandformType.CloudyBasket, 2},
  {0, eLandformType.Deposit, 4},
  {0, eLandformType.FlowerBed, 2},
  {0, eLandformType.Flowering, 2},
  {0, eLandformType.Shrine, 1},
}

-- What the baskets and the deposits hold: {category, type, weight, range, floors}.
ClearSkyBasketTable = {
  {Food, 1, 10},
  {Drug, eDrugType.GreenTea, 5},
}

CloudyBasketTable = {
  {Drug, 5, 10},
  {Food, 2, 5, nil, {2, 0}},
}

DepositTable = {
  {Material, eMaterialType.Pebble, 10},
  {Material, eMaterialType.Herb, 5},
}

-- Floor 1's way down lies east of the terrace laid round the start, floor
-- 2's way out on any room cell.
function setup()
  if Dungeon.get_floor_count() == 1 then
    lay_way_down_near_player({{7, 0}, {7, 1}, {7, -1}, {6, -3}, {6, 3}})
  else
    lay_way_down()
  end
end
