-- Sparring Grounds, yard 14: Brisvane's. A hall where she tries her knives,
-- her blink and the time stop: a trap and a fire beside the start stand
-- still while time does, and a line of her own enemy forms waits east of
-- her, the strongest (rank byte 3) able to warp behind her and hang knives.
-- Far to the west three of Tamsin's hungry forms (rank bytes 1, 3 and 5)
-- come on once time runs: they bite for power and, from rank byte 2, throw
-- their spears down the hall. North of the start, through one door, a shop:
-- goods carried out while time stands still are noticed once it runs.
FloorDesc = {
  zone_name = "Sparring Grounds",
  map_type = 1,   -- fixed map: the hall and its shop (maps/yard14.txt)
  mapchip_id = 1, -- tiled_bin.dat entry 1
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {20, 10},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  shop_rate_table = {{0, 1}}, -- ShopTable entry 0
}

-- A cell of the shop room north of the start; its keeper stands in the door.
local BrisvaneShopCell = {x = 20, y = 3}

-- {cells east of the start, cells south, rank}
local BrisvaneRivals = {{4, 0, eActorRank.Rank02}, {7, 2, eActorRank.Rank04}}
-- {cells west of the start, cells south, rank}: beyond the longest spear's reach at the start.
local NalvetraRivals = {{14, -4, eActorRank.Rank02}, {16, 0, eActorRank.Rank04}, {14, 4, eActorRank.Rank06}}
-- Cells south of the start: the trap, then the fire.
local BrisvaneTrapCell = {0, 2}
local BrisvaneFireCell = {2, 2}

-- Barrage shots for her volley, fan, blink and time stop once (1 + 3 + 5 + 10),
-- and the drain of a long stop.
local SparringBarrageStock = 40

function setup()
  Dungeon.create_shop(BrisvaneShopCell.x, BrisvaneShopCell.y)
  lay_yard_stairs()
end

sparring_match(function(player, at)
  if Dungeon.get_barrage() < SparringBarrageStock then Dungeon.set_barrage(SparringBarrageStock) end
  Dungeon.create_item(eItemCategory.Trap, eTrapType.Hunger, eRPFlags.Force, at.x + BrisvaneTrapCell[1],
                      at.y + BrisvaneTrapCell[2])
  Dungeon.create_landform(eLandformType.Fire, eRPFlags.Force, at.x + BrisvaneFireCell[1], at.y + BrisvaneFireCell[2])
  for _, rival in ipairs(BrisvaneRivals) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Brisvane, rival[3], 1, eRPFlags.Force, at.x + rival[1],
                         at.y + rival[2])
  end
  for _, rival in ipairs(NalvetraRivals) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Nalvetra, rival[3], 1, eRPFlags.Force, at.x - rival[1],
                         at.y + rival[2])
  end
end)
