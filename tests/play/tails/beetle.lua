-- Added after a floor's own script: as the first turn is about to start
-- (after the floor's own start), a lantern beetle of the beetles' stronger
-- rank stands next to the player, so a player who only waits is beaten
-- within a few turns.
local own_enter_floor = enter_floor

local function place_beetle()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for _, step in ipairs({{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) do
    if Dungeon.create_actor(eActorCategory.Enemy, eActorType.Twelk, eActorRank.Rank02, 1, 0,
                            at.x + step[1], at.y + step[2]) ~= nil then
      return
    end
  end
end

function enter_floor()
  if own_enter_floor ~= nil then own_enter_floor() end
  place_beetle()
end
