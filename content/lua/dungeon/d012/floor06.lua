-- Sparring Grounds, yard 6: the star empress's hall. A ring of plain
-- fighters stands around her; her first action drives them all berserk, so
-- that they fight each other, and at half her HP the stars come down.
FloorDesc = sparring_yard {
  floor_type = 1, -- boss floor
  map_size = {60, 30},
  player_point = {20, 10},
}

local BossOffset = {4, 0}
local Ring = {{3, -2}, {5, -2}, {6, 0}, {3, 2}, {5, 2}} -- the way from the start to her left open

sparring_match(function(player, at)
  for _, d in ipairs(Ring) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Mornstel, eActorRank.Rank01, 1, eRPFlags.Force,
                         at.x + d[1], at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.BossDravosk, eActorRank.Rank01, 1, eRPFlags.Force,
                       at.x + BossOffset[1], at.y + BossOffset[2])
end)
