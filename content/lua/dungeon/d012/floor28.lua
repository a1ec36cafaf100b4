-- Sparring Grounds, yard 28: the shrine hall. The great angel stands at the
-- hall's top edge, one cell north of the start, with the hall open below it
-- for the lanes of its counter beam. It comes in at 70 % of its HP, so its
-- first decision takes its stance: the first blow is voided and answered.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {30, 8},
}

local AngelNorth = 1 -- cells north of the start
local AngelLevel = 5
local AngelHpPercent = 70

sparring_match(function(player, at)
  local angel = Dungeon.create_actor(eActorCategory.Boss, eActorType.GreatGlendroveAngel, eActorRank.Rank01,
                                     AngelLevel, eRPFlags.Force, at.x, at.y - AngelNorth)
  if angel ~= nil then
    local hp = Actor.get_max_hitpoint(angel) * AngelHpPercent / 100
    Actor.set_hitpoint(angel, hp - hp % 1)
  end
end)
