-- Added after the shrine's script, in place of its start: the leader at his
-- sparring level and the shrine maiden boss alone beside him (east of him),
-- rank 0 with 1 HP of 1, so that his first strike would end her: she fakes
-- her fall instead.
function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  if Actor.get_actor_level(player) < 20 then Actor.set_actor_level(player, 20) end
  local at = GameObj.get_points(player)
  local boss = Dungeon.create_actor(eActorCategory.Boss, eActorType.BossTalvo, eActorRank.Rank01, 5, eRPFlags.Force,
                                    at.x + 1, at.y)
  if boss ~= nil then
    Actor.set_max_hitpoint(boss, 1)
    Actor.set_hitpoint(boss, 1)
  end
end
