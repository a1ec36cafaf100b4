-- Sparring Grounds, yard 31: the bazaar. Goods lie strewn over the yard,
-- a loaf one cell east of the leader, who faces east, with a few hidden
-- traps among them. North-east of the start an enemy Selvarth (rank byte 3) poses her
-- riddles to the whole yard: she strews traps, moves the goods, turns the
-- other foes and makes the leader forget the map. Three cells east a Twelk
-- (rank byte 4) turns back whatever is thrown at her, and north-west a
-- Pemberlin (rank byte 1) reads the leader's pack. The partner Farvelle walks
-- onto the goods and traps beside her and slings them: traps at the foes,
-- the rest to the leader's feet.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 12},
  enemies = sparring_callers(10), -- what the riddle may turn the foes into
}

-- {category, type, cells east of the start, cells south}
local BazaarGoods = {
  {eItemCategory.Food, 0, 1, 0}, {eItemCategory.Food, 0, -2, -2}, {eItemCategory.Food, 1, 0, -3}, {eItemCategory.Drug, 0, 2, -3},
  {eItemCategory.Food, 0, -4, 2}, {eItemCategory.Drug, 0, -1, 3}, {eItemCategory.Food, 1, 3, 3},
  {eItemCategory.Drug, 0, 6, -2}, {eItemCategory.Food, 0, 7, 2},
}
local BazaarTraps = {{eTrapType.Hunger, -2, 4}, {eTrapType.Slow, 5, -4}}
local PartnerTrap = eTrapType.Slow
-- {actor type, rank, cells east, cells south}
local BazaarFoes = {
  {eActorType.Selvarth, eActorRank.Rank04, 5, -3},
  {eActorType.Twelk, eActorRank.Rank05, 3, 0},
  {eActorType.Pemberlin, eActorRank.Rank02, -3, -2},
}
local BazaarFoeLevel = 10
-- The riddles and the foes' blows come to more than a level-20 leader has
-- in a few turns: this much lets the leader see them all.
local BazaarLeaderHitPoints = 600
-- A leading Selvarth's riddle on F4 costs the fourth barrage's 10 shots.
local BazaarBarrageStock = 20

sparring_match(function(player, at)
  raise_leader_hitpoints(player, BazaarLeaderHitPoints)
  if Dungeon.get_barrage() < BazaarBarrageStock then Dungeon.set_barrage(BazaarBarrageStock) end
  Actor.set_direction(player, eDirectionType.East)
  for _, good in ipairs(BazaarGoods) do
    Dungeon.create_item(good[1], good[2], eRPFlags.Force, at.x + good[3], at.y + good[4])
  end
  for _, trap in ipairs(BazaarTraps) do
    Dungeon.create_item(eItemCategory.Trap, trap[1], eRPFlags.Force, at.x + trap[2], at.y + trap[3])
  end
  for _, foe in ipairs(BazaarFoes) do
    local actor = Dungeon.create_actor(eActorCategory.Enemy, foe[1], foe[2], BazaarFoeLevel, eRPFlags.Force,
                                       at.x + foe[3], at.y + foe[4])
    if actor ~= nil then Actor.set_direction(actor, eDirectionType.West) end
  end
  -- The partner starts on a hidden trap, which she slings at a foe.
  local partner = Dungeon.create_friend(eActorType.Farvelle)
  if partner == nil then return end
  local spot = GameObj.get_points(partner)
  Dungeon.create_item(eItemCategory.Trap, PartnerTrap, eRPFlags.Force, spot.x, spot.y)
end)
