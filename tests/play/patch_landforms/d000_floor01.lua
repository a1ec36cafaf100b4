-- Laid over Tallow Camp by a patch folder (1_01/): the camp's street west of
-- the square with one landform of each kind that keeps still, in cells two apart
-- on the player's row and the rows two above and below it, all in the first
-- view. The camp has no enemies and no minimap, so the landforms' two
-- animated layers are all that moves beside the actors.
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
  -- Beside the start, on its row, and below it.
  {eLandformType.Blacksmith, 8, 12},
  {eLandformType.MetalBlacksmith, 10, 12},
  {eLandformType.DetectionMine, 14, 12},
  {eLandformType.P300wave, 16, 12},
}

function setup()
  for _, landform in ipairs(Landforms) do
    Dungeon.create_landform(landform[1], eRPFlags.Force, landform[2], landform[3])
  end
end
