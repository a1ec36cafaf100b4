-- Sparring Grounds, yard 1: one hall where Wren tries her four barrages.
-- Three of her own enemy forms stand east of the start in a row, the
-- first a plain striker, the second raising the double barrier, the third
-- casting the sealing card before it.
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

-- {cells east of the start, rank}
local Rivals = {{3, eActorRank.Rank01}, {5, eActorRank.Rank03}, {7, eActorRank.Rank04}}

-- Barrage shots for each of her four barrages once (1 + 3 + 5 + 10): the
-- yard is where she tries them, and a dungeon is entered with one.
local SparringBarrageStock = 19

function enter_floor()
  local player = sparring_leader()
  if player == nil then return end
  if Dungeon.get_barrage() < SparringBarrageStock then Dungeon.set_barrage(SparringBarrageStock) end
  local at = GameObj.get_points(player)
  for _, rival in ipairs(Rivals) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Talvo, rival[2], 1, eRPFlags.Force, at.x + rival[1], at.y)
  end
end
