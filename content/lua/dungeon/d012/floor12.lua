-- Sparring Grounds, yard 12: Faldune as the partner. Three plain fighters
-- come at the player from the east, for her cover fire, her rabbit soldiers
-- and her charge; the cannon fires two turns after the charge along the
-- five lanes ahead of her. Far to the east an enemy Faldune (rank byte 2)
-- waits with a pair of rabbits: a mecha rabbit that leaps beside its target
-- and bursts when it falls, and a moon rabbit that strikes.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {16, 12},
}

-- {east, south} of the start: the fighters, then the enemy Faldune and her rabbits.
local FalduneFighters = {{5, 0}, {6, 1}, {6, -1}}
local FalduneEnemyCell = {20, 2}
local FalduneRabbitCells = {{19, 3}, {21, 3}}

sparring_match(function(player, at)
  local partner = Dungeon.create_friend(eActorType.Faldune)
  if partner ~= nil then Actor.set_direction(partner, eDirectionType.East) end
  for _, d in ipairs(FalduneFighters) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Mornstel, eActorRank.Rank01, 1, eRPFlags.Force, at.x + d[1],
                         at.y + d[2])
  end
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Faldune, eActorRank.Rank03, 1, eRPFlags.Force,
                       at.x + FalduneEnemyCell[1], at.y + FalduneEnemyCell[2])
  local rabbits = {eActorType.MechaRabbit, eActorType.Lunarabbit}
  for i, d in ipairs(FalduneRabbitCells) do
    Dungeon.create_actor(eActorCategory.Enemy, rabbits[i], eActorRank.Rank01, 1, eRPFlags.Force, at.x + d[1],
                         at.y + d[2])
  end
end)
