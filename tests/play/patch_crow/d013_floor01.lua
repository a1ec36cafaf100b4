-- Laid over the Gale Ridge's first floor by a patch folder: the hall without
-- its storm-callers, and a short passage of walls built round the player
-- when the first turn is about to start. The partner stands behind him, a
-- sleeping, sturdy moss crawler in front; no cell lies beside both the
-- player and the crawler, so the partner cannot close in and every turn it
-- may send its crow at the foe beside the player.
--
--   # # # # #
--   . P W C .      P the partner, W the player, C the crawler
--   # # # # #
FloorDesc = {
  zone_name = "Gale Ridge",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  generator = {{1, 1}},
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil or Dungeon.get_friends_count() < 1 then return end
  local at = GameObj.get_points(player)
  local partner = Dungeon.get_friends_handle(0)
  Dungeon.put_gameobj(partner, at.x - 1, at.y)
  for dx = -2, 2 do
    Dungeon.set_cell_type(at.x + dx, at.y - 1, eCellType.Wall)
    Dungeon.set_cell_type(at.x + dx, at.y + 1, eCellType.Wall)
  end
  local crawler = Dungeon.create_actor(eActorCategory.Enemy, 12, 0, 1, eRPFlags.Force, at.x + 1, at.y)
  if crawler == nil then return end
  Actor.set_max_hitpoint(crawler, 500)
  Actor.set_hitpoint(crawler, 500)
  Actor.set_condition(crawler, eConditionType.Slumber, false)
end
