-- Sparring Grounds, yard 11: the hall. The hollow keeper waits three cells
-- north of the start, its ray sweeping the cells below it; the start stands
-- just outside that sweep, so its room-wide ray opens the match and its
-- proton beam comes on the fifth turn. When left alone it calls crawlers and
-- wisps of the hall's table, and its dream scatters the hall's items and
-- traps (the dungeon's tables for yard 11).
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 15},
  enemies = sparring_callers(1), -- what the keeper calls
}

local GratholNorth = 3 -- cells north of the start

sparring_match(function(player, at)
  Dungeon.create_actor(eActorCategory.Boss, eActorType.EvilGrathol, eActorRank.Rank01, 1, eRPFlags.Force, at.x,
                       at.y - GratholNorth)
end)
