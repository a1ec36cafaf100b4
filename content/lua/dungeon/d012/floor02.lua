-- Sparring Grounds, yard 2: the partner Talvo hard pressed. She joins
-- beside the leader at three tenths of her HP, with seven foes around her: the first blow that finds her so (or would kill her) starts
-- her fantasy nature, and she answers every blow with amulets.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}

-- The foes around her: {east of her, south of her}
local Foes = {{1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}, {2, 0}, {2, 1}}
local PressedShare = 3 -- tenths of her HP left
local FoeLevel = 3     -- enough of them outlast her card to keep her pressed


sparring_match(function(player)
  local partner = Dungeon.create_friend(eActorType.Talvo)
  if partner == nil then return end
  local spot = GameObj.get_points(partner)
  local pressed = Actor.get_max_hitpoint(partner) * PressedShare
  Actor.set_hitpoint(partner, (pressed - pressed % 10) / 10)
  for _, foe in ipairs(Foes) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Half, eActorRank.Rank02, FoeLevel, eRPFlags.Force,
                         spot.x + foe[1], spot.y + foe[2])
  end
end)
