-- Sparring Grounds, yard 37: the partner ice fairy beside a crowded hall.
-- She joins beside the leader (south of him) at half her HP; a pack of
-- crawlers crowds in north of him, out of her reach at first, so that she
-- shoots icicles at those next to him and calls the ice tornado, and when
-- their blows bring her down she makes her last stand, freezing every foe
-- of the yard, the two stragglers far off too.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
}

-- The pack: {cells east of the leader, cells south}
local Pack = {{-1, -1}, {0, -1}, {1, -1}, {-1, -2}, {0, -2}, {1, -2}, {-1, -3}, {0, -3}, {1, -3}}
-- Two stragglers far off: the last stand reaches them too.
local Stragglers = {{14, -6}, {16, 6}}
local PackLevel = 16
local PressedShare = 5 -- tenths of her HP left
local HallLeaderHitPoints = 1500

sparring_match(function(player, at)
  raise_leader_hitpoints(player, HallLeaderHitPoints)
  Actor.set_direction(player, eDirectionType.East)
  local partner = Dungeon.create_friend(eActorType.PlayerFrelka)
  if partner ~= nil then
    local pressed = Actor.get_max_hitpoint(partner) * PressedShare
    Actor.set_hitpoint(partner, (pressed - pressed % 10) / 10)
  end
  for _, list in ipairs({Pack, Stragglers}) do
    for _, d in ipairs(list) do
      local actor = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Half, eActorRank.Rank02, PackLevel,
                                         eRPFlags.Force, at.x + d[1], at.y + d[2])
      if actor ~= nil then Actor.set_direction(actor, eDirectionType.West) end
    end
  end
end)
