-- Snare Gallery, floor 1: one big hall. When the first turn is about to
-- start, one snare of every kind is laid on the row two cells below the
-- player, from fifteen cells west of him to fifteen east, in the order of
-- eTrapType; the row between is left free, so a walk along it reaches any
-- one snare without crossing another. A few crawlers may answer the snares
-- that call enemies up.
FloorDesc = {
  zone_name = "Snare Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {30, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 4,
  enemy_pop_interval = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 4, 1, -1},  -- moss crawlers
  },
}

-- The snares' row: below the player, the first kind this far to the west.
local SnareRowBelow = 2
local SnareRowWest = 15

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for kind = 0, eTrapType.MaxTrap - 1 do
    Dungeon.create_item(eItemCategory.Trap, kind, eRPFlags.Force, at.x - SnareRowWest + kind, at.y + SnareRowBelow)
  end
end
