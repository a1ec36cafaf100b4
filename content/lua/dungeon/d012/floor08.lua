-- Sparring Grounds, yard 8: Dolvane's. She comes along as the partner with
-- her pet Griffold; east of the start waits her enemy form (rank byte 3),
-- whose giant arm punches from afar and pulls foes to her side: her arm sets
-- its catch down three cells from her, on a ring of traps laid round her,
-- with one more trap beside her; farther east her boss form blinks next to
-- whoever she hunts.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}

-- {cells east of the start, cells south}
local DolvaneRivalCell = {5, 0} -- within her arm's reach of the start
local DolvaneTrapCell = {4, 0} -- beside her, on the start's side
local DolvaneCatchRing = 3 -- her arm's catch: the farthest ring within her rank
local DolvaneBossCell = {16, 3}

sparring_match(function(player, at)
  local partner = Dungeon.create_friend(eActorType.Dolvane)
  -- She starts facing east, her pet drawn in front of her.
  if partner ~= nil then Actor.set_direction(partner, eDirectionType.East) end
  Dungeon.create_item(eItemCategory.Trap, eTrapType.Hunger, eRPFlags.Force, at.x + DolvaneTrapCell[1],
                      at.y + DolvaneTrapCell[2])
  local cx, cy = at.x + DolvaneRivalCell[1], at.y + DolvaneRivalCell[2]
  for dy = -DolvaneCatchRing, DolvaneCatchRing do
    for dx = -DolvaneCatchRing, DolvaneCatchRing do
      if dx == -DolvaneCatchRing or dx == DolvaneCatchRing or dy == -DolvaneCatchRing or dy == DolvaneCatchRing then
        Dungeon.create_item(eItemCategory.Trap, eTrapType.Hunger, eRPFlags.Force, cx + dx, cy + dy)
      end
    end
  end
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Dolvane, eActorRank.Rank04, 1, eRPFlags.Force,
                       at.x + DolvaneRivalCell[1], at.y + DolvaneRivalCell[2])
  Dungeon.create_actor(eActorCategory.Boss, eActorType.Dolvane, eActorRank.Rank04, 1, eRPFlags.Force,
                       at.x + DolvaneBossCell[1], at.y + DolvaneBossCell[2])
end)
