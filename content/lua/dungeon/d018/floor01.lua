-- Doll Workshop, floor 1: one big hall. When the first turn is about to
-- start three puppeteers stand near the player, of rank bytes 1, 2 and 3
-- (each may summon as many dolls as her rank byte): one two cells east,
-- one three cells south, one four cells west.
--
--   (22, 10) rank 1, (20, 13) rank 2, (16, 10) rank 3
FloorDesc = one_room_floor("Doll Workshop", {
  map_size = {60, 30},
  player_point = {20, 10},
})

-- {east of the start, south of the start, rank}
local Puppeteers = {
  {2, 0, eActorRank.Rank02}, {0, 3, eActorRank.Rank03}, {-4, 0, eActorRank.Rank04},
}

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for _, puppeteer in ipairs(Puppeteers) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Dremola, puppeteer[3], 1, eRPFlags.Force,
                         at.x + puppeteer[1], at.y + puppeteer[2])
  end
end
