-- Gale Ridge, floor 1: one big hall. When the first turn is about to start
-- five storm-callers stand around the player: ranks 1 and 2 three cells
-- north and south of it, ranks 3 to 5 in a row east of it, so that the
-- higher ones find it on their line and blow it along:
--
--   (20, 7) (20, 13)            ranks 1, 2
--   (23, 10) (25, 10) (27, 10)  ranks 3, 4, 5
FloorDesc = one_room_floor("Gale Ridge", {
  map_size = {60, 30},
  player_point = {20, 10},
})

-- {east of the start, south of the start, rank}
local Callers = {
  {0, -3, eActorRank.Rank01}, {0, 3, eActorRank.Rank02},
  {3, 0, eActorRank.Rank03}, {5, 0, eActorRank.Rank04}, {7, 0, eActorRank.Rank05},
}

function enter_floor()
  local player = bring_leader_to_route_level()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for _, caller in ipairs(Callers) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Pelk, caller[3], 1, eRPFlags.Force,
                         at.x + caller[1], at.y + caller[2])
  end
end
