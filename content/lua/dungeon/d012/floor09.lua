-- Sparring Grounds, yard 9: the boss floor of the masked dancer. Her omen
-- form waits east of the start with its rabbits' beam; Sorvelle and Nevelisk
-- come along as partners.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 10},
}

local BossOffset = 5 -- cells east of the start


sparring_match(function(player, at)
  Dungeon.create_friend(eActorType.Sorvelle)
  Dungeon.create_friend(eActorType.Nevelisk)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossNevelisk, eActorRank.Rank01, 5, eRPFlags.Force,
                       at.x + BossOffset, at.y)
end)
