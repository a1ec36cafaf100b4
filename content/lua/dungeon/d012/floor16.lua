-- Sparring Grounds, yard 16: Pellidor as the partner. A pack of four plain
-- fighters waits five to seven cells east of the start, close together, so
-- that her long jump takes her off the floor and her landings chain from one
-- to the next; far to the south-east her boss form (rank byte 2) brings the
-- rain down around whoever it hunts.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}

-- {east, south} of the start: the pack, then the boss.
local PellidorPack = {{5, 0}, {6, 1}, {6, -1}, {7, 0}}
local PellidorBossCell = {16, 4}

sparring_match(function(player, at)
  local partner = Dungeon.create_friend(eActorType.Pellidor)
  if partner ~= nil then Actor.set_direction(partner, eDirectionType.East) end
  for _, d in ipairs(PellidorPack) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Mornstel, eActorRank.Rank01, 1, eRPFlags.Force, at.x + d[1],
                         at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Pellidor, eActorRank.Rank03, 1, eRPFlags.Force,
                       at.x + PellidorBossCell[1], at.y + PellidorBossCell[2])
end)
