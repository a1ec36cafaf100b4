-- Laid over the Lantern Caves' first floor by a patch folder (1_01/): the
-- floor's own "enter_floor" starts the versus screen of a boss fight (kind 1).
FloorDesc = {
  zone_id = 1,
  zone_name = "Upper Galleries",
  bgm_id = 5,
  map_type = 0,
  mapchip_id = 1,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {8, 8},
  enable_announce = true,
  init_enemy_count = 0,
  max_enemy_count = 0,
  generator = {{0, 1}},
  enemies = {},
  npcs = {},
}

local WardenFight = 1 -- the versus screen's kind

function enter_floor()
  Dungeon.play_battle_matching(WardenFight)
end
