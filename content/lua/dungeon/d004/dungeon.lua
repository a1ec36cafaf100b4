-- Dungeon 4: the Turning Halls, where every floor is laid out by another
-- pattern: two spirals, a great hall with its side rooms, four rooms around
-- the middle (with and without the central cross), a floor of separate rooms
-- joined only by warps, the grid layouts, and a last floor that may take any
-- of the eleven layouts. Every floor asks for a monster house, so the layouts
-- that honour the request show where they put it.
DungeonDesc = {
  monsterhouse_rate = 100,
  shop_rate = 20,
  treasure_rate = 10,
}

DropRangeTable = {
  items = {{{1, 0}, {3, 5}}},
  money = {{{1, 0}, {1, 2}}},
  traps = {{{1, 0}, {2, 3}}},
}

ItemDropTable = {
  {3, 1, 10},        -- food
  {4, 1, 8},         -- drug
  {5, 3, 4},         -- a card
  -- Cards that act on bags, partners, the floor and the dungeon.
  {5, eCardType.PylorusExpander, 1},
  {5, eCardType.WarCryOfOkotonushi, 1},
  {5, eCardType.ParessoParticle, 1},
  {5, eCardType.DimensionConnect, 1},
  {5, eCardType.KingsField, 1},
  {5, eCardType.ClearFloorCondition, 1},
  {5, eCardType.HuntersMoon, 1},
  {5, eCardType.ReturnBase, 1},
}

TrapTable = {
  {11, 1, 6},
  {11, 8, 4},
}

-- The player's start cell; nil before the party is placed.
function turning_start()
  local player = Dungeon.get_player_handle()
  if player == nil then return nil end
  return GameObj.get_points(player)
end

-- Lays a staircase of the kind on the first cell of the steps from the start
-- that takes it (outside any shop); anywhere on the floor when none does.
function turning_stairs_by_start(kind, steps)
  local at = turning_start()
  if at ~= nil then
    for _, step in ipairs(steps) do
      if Dungeon.create_item(eItemCategory.Stair, kind, eRPFlags.WithoutShop, at.x + step[1], at.y + step[2]) ~= nil then
        return
      end
    end
  end
  Dungeon.create_item(eItemCategory.Stair, kind, eRPFlags.WithoutShop)
end

-- Every floor gets its way on (on the last floor its way out) on a room cell
-- outside any shop, unless its file lays its stairs by the start itself
-- (FloorDesc.stairs_by_start).
function setup()
  if not FloorDesc.stairs_by_start then lay_way_down() end
end

-- The special rooms of the hall of rooms (floor 9, whose own candidates pick
-- entry 0 of each table); no other floor names a candidate.
local Food, Drug, Card, Trap = 3, 4, 5, 11

MonsterHouseTable = {
  {
    enter_msg = "The hall is packed with sleepers!",
    bgm_id = 7,
    enemy_count = {4, 6},
    enemy_count_table = {{{1, 15}, {3, 4}}, {{16, 60}, {5, 7}}},
    -- {actor type, rank, level, weight}: striders and shades
    enemys = {{eActorType.Palvorth, eActorRank.Rank01, 2, 3}, {eActorType.Ghost, eActorRank.Rank01, 2, 1}},
    item_count = {2, 3},
    items = {{Food, 1, 10}, {Drug, 1, 5}},
    trap_count = {1, 2},
    traps = {{Trap, 1, 5}},
    landform_count = {0, 1},
    landforms = {{0, eLandformType.TurbulentAir, 5}},
  },
  -- The great hall's (floor03.lua takes only this one): the house may land
  -- in the hall the player starts in, so only a few young striders sleep there.
  {
    enter_msg = "A few striders doze in the hall.",
    bgm_id = 7,
    enemy_count = {2, 3},
    enemys = {{eActorType.Palvorth, eActorRank.Rank01, 1, 1}},
    item_count = {1, 2},
    items = {{Food, 1, 10}, {Drug, 1, 5}},
    trap_count = {0, 1},
    traps = {{Trap, 1, 5}},
  },
}

ShopTable = {
  {
    item_count = {{4, 1}, {6, 2}, {9, 1}},  -- {number of goods, weight}
    items = {{Food, 1, 10}, {Drug, 1, 10}, {Card, 3, 5}},
    shop_type = 0,
  },
}

TreasureTable = {
  {
    items = {{Food, 1, 5}, {Card, 3, 5}},
    landform_count = {0, 1},
    landforms = {{0, eLandformType.Deposit, 10}},
  },
}
