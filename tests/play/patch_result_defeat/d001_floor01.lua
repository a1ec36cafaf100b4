-- Laid over the Lantern Caves' first floor by a patch folder (1_01/): the
-- first floor of a new game becomes the camp's walled square (the fixed map,
-- tiled_bin.dat entry 0) with no other enemies and no wanderers, and a
-- lantern beetle (the beetles' stronger rank, whose blows take most of a new
-- player's HP) stands on the cell east of the start as the first turn is
-- about to start: a player who only waits is beaten within a few turns. The
-- story scene before the first turn is kept.
FloorDesc = {
  zone_id = 1,
  zone_name = "Upper Galleries",
  bgm_id = 5,
  map_type = 1,   -- fixed map
  mapchip_id = 0,
  floor_type = 0, -- normal
  map_size = {40, 24},
  player_point = {20, 14},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  enemies = {},
  npcs = {},
}

local BeetleLevel = 1

function prologue()
  return sample_scene()
end

function enter_floor()
  local player = find_player()
  if player == nil then return end
  local at = GameObj.get_points(player)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Twelk, eActorRank.Rank02, BeetleLevel, 0, at.x + 1, at.y)
end
