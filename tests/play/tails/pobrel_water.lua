-- Added after the fairy pond's own floor script: as the first turn is about
-- to start (after the pond's own start), one more Pobrel stands bound on the
-- pond's east shore and the pond grows under it, so that it stands in the
-- water without a step of its own, as a warp would leave it (a placement
-- never puts it on water; bound, it cannot step off again): the water check
-- at the end of the turn finds it there. A line says where it stands; the
-- census after the turn counts the pond's own four Pobrels.
local own_enter_floor = enter_floor
local Shore = {34, 12}

function enter_floor()
  if own_enter_floor ~= nil then own_enter_floor() end
  local pobrel = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Pobrel, eActorRank.Rank01, 1, eRPFlags.Force,
                                     Shore[1], Shore[2])
  if pobrel == nil then return end
  local at = GameObj.get_points(pobrel)
  Actor.set_condition(pobrel, eConditionType.Bind, false)
  Dungeon.set_cell_type(at.x, at.y, eCellType.Water)
  Dungeon.post_log("A fifth Pobrel stands in the pond at " .. at.x .. "," .. at.y .. ".")
end
