-- Card Hall, floor 2: one big hall for the freezing card. When the first
-- turn is about to start five foes are held fast east of the player, two to
-- four cells off; puddles lie among them, one under the middle foe, and
-- fires burn beside them. The player is given the hit points to stand
-- through the hall, as on floor 1:
--
--   (22, 9) (23, 10) (22, 11) (24, 9) (23, 12)   the foes
--   (23, 10)                                      a puddle under a foe
--   (22, 10) (24, 10) (24, 11)                    puddles on open cells
--   (22, 8) (24, 12) (21, 12)                     fires
FloorDesc = one_room_floor("Card Hall", {
  map_size = {60, 30},
  player_point = {20, 10},
})

-- Offsets from the start.
local Foes = {{2, -1}, {3, 0}, {2, 1}, {4, -1}, {3, 2}}
local Puddles = {{3, 0}, {2, 0}, {4, 0}, {4, 1}}
local Fires = {{2, -2}, {4, 2}, {1, 2}}
-- Enough to stand through every card of the hall.
local FoeHitPoints = 9999
local PlayerHitPoints = 300
-- The hall's way out, south-west of the start as on floor 1.
local Stair = {-6, 3}

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  raise_leader_hitpoints(player, PlayerHitPoints)
  local at = GameObj.get_points(player)
  Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.Force, at.x + Stair[1], at.y + Stair[2])
  for _, spot in ipairs(Puddles) do
    Dungeon.create_landform(eLandformType.Puddle, eRPFlags.Force, at.x + spot[1], at.y + spot[2])
  end
  for _, spot in ipairs(Fires) do
    Dungeon.create_landform(eLandformType.Fire, eRPFlags.Force, at.x + spot[1], at.y + spot[2])
  end
  for _, spot in ipairs(Foes) do
    local foe = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Half, eActorRank.Rank01, 1, eRPFlags.Force,
                                     at.x + spot[1], at.y + spot[2])
    if foe ~= nil then
      Actor.set_max_hitpoint(foe, FoeHitPoints)
      Actor.set_condition(foe, eConditionType.Bind, false)
    end
  end
end
