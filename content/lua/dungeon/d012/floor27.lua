-- Sparring Grounds, yard 27: the junk yard, a boss floor. The hall of yard
-- 14 strewn with loaves, potions and traps; the party starts in the shop
-- room north of it, where the boss Tirnessa waits among the goods. At her
-- turn's start her wave turns what lies around her into junk (shop goods
-- among it, charged to the leader who stands in the shop); badly hurt she
-- vanishes into stealth and fires six shots over the room.
FloorDesc = {
  zone_name = "Sparring Grounds",
  floor_type = 1, -- boss floor
  map_type = 1,   -- fixed map: the hall and its shop (maps/yard14.txt)
  mapchip_id = 1, -- tiled_bin.dat entry 1
  bgm_id = 3,
  map_size = {60, 30},
  player_point = {17, 3},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  monsterhouse_rate = 0,
  shop_rate_table = {{0, 1}}, -- ShopTable entry 0
}

-- A cell of the shop room; its keeper stands in the door.
local JunkShopCell = {x = 20, y = 3}
-- {cells east of the start, cells south}
local JunkBossCell = {6, 0}
local JunkShopWares = {{2, -1}, {3, 1}, {4, -1}, {5, 1}}
-- Cells of the hall south of the shop: loaves and potions, then traps.
local JunkHallItems = {{12, 10}, {16, 9}, {20, 11}, {24, 9}, {28, 12}, {18, 14}, {26, 15}}
local JunkHallTraps = {{14, 13}, {22, 13}, {30, 10}}
local JunkBossLevel = 5

function setup()
  Dungeon.create_shop(JunkShopCell.x, JunkShopCell.y)
  lay_yard_stairs()
end

sparring_match(function(player, at)
  for i, d in ipairs(JunkShopWares) do
    local kind = i % 2 == 0 and eItemCategory.Drug or eItemCategory.Food
    Dungeon.create_item(kind, 0, eRPFlags.Force, at.x + d[1], at.y + d[2])
  end
  for i, c in ipairs(JunkHallItems) do
    local kind = i % 2 == 0 and eItemCategory.Drug or eItemCategory.Food
    Dungeon.create_item(kind, 0, eRPFlags.Force, c[1], c[2])
  end
  for _, c in ipairs(JunkHallTraps) do
    Dungeon.create_item(eItemCategory.Trap, eTrapType.Slow, eRPFlags.Force, c[1], c[2])
  end
  local boss = Dungeon.create_actor(eActorCategory.Boss, eActorType.Tirnessa, eActorRank.Rank03, JunkBossLevel,
                                    eRPFlags.Force, at.x + JunkBossCell[1], at.y + JunkBossCell[2])
  if boss ~= nil then Actor.set_direction(boss, eDirectionType.West) end
end)
