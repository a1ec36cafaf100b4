-- Card Hall, floor 1: one big hall. When the first turn is about to start
-- the player holds its own three spell cards (the sealing, the drakebane and
-- the spirit orbs), four more cards lie in a row west of it, and five foes
-- stand in the hall east of it, within three cells, so that every card finds
-- them. The foes stand through several cards, and the player is given the
-- hit points to stand beside them:
--
--   (22, 9) (23, 10) (22, 11) (21, 10) (23, 12)  the foes
--   (19, 10) (18, 10) (17, 10) (16, 10)          the cards, nearest first
--   (14, 13)                                      the way down to floor 2
FloorDesc = one_room_floor("Card Hall", {
  map_size = {60, 30},
  player_point = {20, 10},
})

local OwnCards = {eCardType.FantasticSealing, eCardType.DragonKiller, eCardType.DivineSpiritOrbs}
-- Cards of other characters (they do nothing for this player) and the card
-- anybody may cast.
local LaidCards = {eCardType.Designated_All_01, eCardType.ChewingSatisfaction, eCardType.DarkSpark,
                   eCardType.DollsWar}
-- {east of the start, south of the start}
local Foes = {{2, -1}, {3, 0}, {2, 1}, {1, 0}, {3, 2}}
local Stair = {-6, 3}
local FoeHitPoints = 999
local PlayerHitPoints = 300

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  -- A run resumed here builds the floor anew, but the player keeps his bag:
  -- a card he still holds is not given twice.
  for _, card in ipairs(OwnCards) do
    if not Actor.has_item(player, eItemCategory.Card, card) then Actor.add_item(player, eItemCategory.Card, card) end
  end
  raise_leader_hitpoints(player, PlayerHitPoints)
  local at = GameObj.get_points(player)
  for step, card in ipairs(LaidCards) do
    Dungeon.create_item(eItemCategory.Card, card, eRPFlags.Force, at.x - step, at.y)
  end
  Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.Force, at.x + Stair[1], at.y + Stair[2])
  for _, spot in ipairs(Foes) do
    local foe = Dungeon.create_actor(eActorCategory.Enemy, eActorType.Half, eActorRank.Rank01, 1, eRPFlags.Force,
                                     at.x + spot[1], at.y + spot[2])
    if foe ~= nil then Actor.set_max_hitpoint(foe, FoeHitPoints) end
  end
end
