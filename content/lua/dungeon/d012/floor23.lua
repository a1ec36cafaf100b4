-- Sparring Grounds, yard 23: the sword lord's still form, one cell east of
-- the start and down to its last hit point, with its five minions round it
-- in colour order. It never walks and buffs the minions; struck down, it
-- keeps one hit point, its minions fall, and on its next turn it rises in
-- its third form.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {14, 12},
}

-- {east, south} of the start: Grathol beside the start, then blue, green,
-- pink, red and yellow round it.
local GratholCell = {1, 0}
local Minions = {
  {eActorType.SmabbitBlue, {3, -2}}, {eActorType.SmabbitGreen, {4, -1}}, {eActorType.SmabbitPink, {4, 1}},
  {eActorType.SmabbitRed, {3, 2}}, {eActorType.SmabbitYellow, {5, 0}},
}
local GratholLevel = 5

sparring_match(function(player, at)
  local grathol = Dungeon.create_actor(eActorCategory.Boss, eActorType.Grathol, eActorRank.Rank02, GratholLevel,
                                       eRPFlags.Force, at.x + GratholCell[1], at.y + GratholCell[2])
  if grathol ~= nil then Actor.set_hitpoint(grathol, 1) end
  for _, m in ipairs(Minions) do
    Dungeon.create_actor(eActorCategory.Enemy, m[1], eActorRank.Rank02, 1, eRPFlags.Force,
                         at.x + m[2][1], at.y + m[2][2])
  end
end)
