-- Sparring Grounds, yard 3: the boss floor. Wren's boss form waits east of
-- the start: each turn she strips the party of its good conditions, and
-- she conjures drinks, bombs and cards to use.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 10},
}

local BossOffset = 4 -- cells east of the start

sparring_match(function(player, at)
  -- The leader steps in strengthened: the shadow's dispel has a good
  -- condition to strip from the first turn.
  Actor.set_condition(player, eConditionType.Strengthening)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Talvo, eActorRank.Rank01, 1, eRPFlags.Force,
                       at.x + BossOffset, at.y)
end)
