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
FloorDesc = {
  zone_name = "Card Hall",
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
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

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
  if Actor.get_max_hitpoint(player) < PlayerHitPoints then Actor.set_max_hitpoint(player, PlayerHitPoints) end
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
