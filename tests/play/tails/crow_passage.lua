-- Added after the Gale Ridge's first floor script, in place of its start:
-- the hall without its storm-callers, and as the first turn is about to
-- start a short passage of walls built round the player. The partner stands
-- behind him, a sleeping, sturdy moss crawler in front; no cell lies beside
-- both the player and the crawler, so the partner cannot close in and every
-- turn it may send its crow at the foe beside the player.
--
--   # # # # #
--   . P W C .      P the partner, W the player, C the crawler
--   # # # # #
function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil or Dungeon.get_friends_count() < 1 then return end
  local at = GameObj.get_points(player)
  Dungeon.put_gameobj(Dungeon.get_friends_handle(0), at.x - 1, at.y)
  for dx = -2, 2 do
    Dungeon.set_cell_type(at.x + dx, at.y - 1, eCellType.Wall)
    Dungeon.set_cell_type(at.x + dx, at.y + 1, eCellType.Wall)
  end
  local crawler = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Half, eActorRank.Rank01, 1,
                                       eRPFlags.Force, at.x + 1, at.y)
  if crawler == nil then return end
  Actor.set_max_hitpoint(crawler, 500)
  Actor.set_hitpoint(crawler, 500)
  Actor.set_condition(crawler, eConditionType.Slumber, false)
end
