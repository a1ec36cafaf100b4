-- Laid over Tallow Camp by a patch folder (1_01/): the camp's street west of
-- the square with one landform of each kind built so far, two rows of cells
-- two apart above and below the player's start and more beside and just
-- below it, all in the first view. The camp has no enemies and no minimap,
-- so the landforms' two animated layers are all that moves beside the actors.
FloorDesc = {
  zone_name = "Tallow Camp",
  floor_type = 2,
  map_type = 1,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {12, 12},
  enable_miss = true,
  enable_announce = false,
}

local Landforms = {
  {eLandformType.Fire, 8, 10},
  {eLandformType.PoisonFog, 10, 10},
  {eLandformType.Poisonswamp, 12, 10},
  {eLandformType.ColdDraft, 14, 10},
  {eLandformType.DangerDraft, 16, 10},
  {eLandformType.Updraft, 8, 14},
  {eLandformType.TurbulentAir, 10, 14},
  {eLandformType.Bog, 14, 14},
  {eLandformType.Deposit, 16, 14},
  -- The growing, holding and giving kinds, on the player's row and the row
  -- below it, every stage of the growing ones side by side.
  {eLandformType.BambooShootChild, 8, 12},
  {eLandformType.BambooShoot, 9, 12},
  {eLandformType.Bamboo, 10, 12},
  {eLandformType.SmallMushroom, 14, 12},
  {eLandformType.Mushroom, 15, 12},
  {eLandformType.BigMushroom, 16, 12},
  {eLandformType.ClearSkyBasket, 9, 13},
  {eLandformType.CloudyBasket, 11, 13},
  {eLandformType.FlowerBed, 13, 13},
  {eLandformType.Flowering, 15, 13},
  {eLandformType.Shrine, 12, 14},
  -- The striking kinds that keep still, on the row just above the player's.
  {eLandformType.Blacksmith, 8, 11},
  {eLandformType.MetalBlacksmith, 10, 11},
  {eLandformType.DetectionMine, 14, 11},
  {eLandformType.P300wave, 16, 11},
}

function setup()
  for _, landform in ipairs(Landforms) do
    Dungeon.create_landform(landform[1], eRPFlags.Force, landform[2], landform[3])
  end
end
