-- Added after the star empress's hall script, in place of its start: the
-- leader at his sparring level and the empress alone beside him (east of
-- him) with 1 HP left, so the leader's first strike ends her before she acts.
function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  if Actor.get_actor_level(player) < 20 then Actor.set_actor_level(player, 20) end
  local at = GameObj.get_points(player)
  local boss = Dungeon.create_actor(eActorCategory.Boss, eActorType.BossDravosk, eActorRank.Rank01, 5, eRPFlags.Force,
                                    at.x + 1, at.y)
  if boss ~= nil then Actor.set_hitpoint(boss, 1) end
end
