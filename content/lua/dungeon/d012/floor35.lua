-- Sparring Grounds, yard 35: the training room. A sandbag hangs one cell
-- east of the leader, who faces it: a foe that takes every blow and shows
-- it, is always whole again and never strikes back; a partner leaves it be.
FloorDesc = sparring_yard {
  map_size = {40, 24},
  player_point = {14, 12},
}

local SandbagLevel = 1

sparring_match(function(player, at)
  Actor.set_direction(player, eDirectionType.East)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Sandbag, eActorRank.Rank01, SandbagLevel, eRPFlags.Force,
                       at.x + 1, at.y)
end)
