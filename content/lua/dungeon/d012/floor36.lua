-- Sparring Grounds, yard 36: the ice fairy's frost room. The leader faces
-- east into a room of mixed foes: a Mornstel and a Half close enough for
-- her Freeze Touch Me to slow them at each turn's end, a Jarvessa beside
-- them whom the state never slows, and two more Halves further east for
-- her icicles, frozen ray and volley. She starts with shots for her barrages.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
}

-- {actor type, rank, cells east, cells south}
local FrostFoes = {
  {eActorType.Mornstel, eActorRank.Rank01, 2, 0},
  {eActorType.Half, eActorRank.Rank02, 1, 1},
  {eActorType.Jarvessa, eActorRank.Rank01, 1, -1},
  {eActorType.Half, eActorRank.Rank02, 5, 0},
  {eActorType.Half, eActorRank.Rank02, 6, 2},
}
local FrostFoeLevel = 8
-- Five foes at once wear a level-20 leader down in a few turns: this much
-- lets the state's slowing and its power cost be seen.
local FrostLeaderHitPoints = 1500
-- Her four barrages cost 1, 3, 5 and 10 shots, and the state a shot an action from its fifth.
local FrostBarrageStock = 30

sparring_match(function(player, at)
  raise_leader_hitpoints(player, FrostLeaderHitPoints)
  if Dungeon.get_barrage() < FrostBarrageStock then Dungeon.set_barrage(FrostBarrageStock) end
  Actor.set_direction(player, eDirectionType.East)
  for _, foe in ipairs(FrostFoes) do
    local actor = Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], FrostFoeLevel, eRPFlags.Force,
                                       at.x + foe[3], at.y + foe[4])
    if actor ~= nil then Actor.set_direction(actor, eDirectionType.West) end
  end
end)
