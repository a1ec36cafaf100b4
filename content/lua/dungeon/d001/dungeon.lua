-- Dungeon 1: the Lantern Caves. Four floors, two more once the route's clear
-- flag is set; floor 4 is the boss floor.
--
-- Item entries: {category, type, weight, {min, max}, {first floor, last floor},
-- condition, orbs = ...}; a condition k names ConditionalItems[k].
local Weapon, Shield, Amulet, Food, Drug, Card, Tag, Sukima = 0, 1, 2, 3, 4, 5, 6, 7
local Orb, Other, Material, Trap, Power = 8, 9, 10, 11, 12

DungeonDesc = {
  monsterhouse_rate = 10,
  shop_rate = 15,
  treasure_rate = 8,
  -- {table index, weight, {first floor, last floor}}
  monsterhouse_rate_table = {{0, 3}, {1, 1, {3, 0}}},
  shop_rate_table = {{0, 1, {1, 3}}},
  treasure_rate_table = {{0, 1, {2, 0}}},
  -- {{first floor, last floor}, floor file entry}: the deeper floors reuse
  -- the middle floors' files.
  floor_script_table = {
    {{5, 5}, 2},
    {{6, 0}, 3},
  },
}

-- Conditions evaluated once, when the dungeon is entered.
ConditionalItems = {"lantern_oil_found", "vault_key_found"}
function lantern_oil_found() return true end
function vault_key_found() return false end

DropRangeTable = {
  -- {{first floor, last floor}, {min, max}}
  items = {{{1, 3}, {3, 5}}, {{4, 0}, {5, 7}}},
  money = {{{1, 0}, {1, 3}}},
  power = {{{1, 0}, {1, 2}}},
  material = {{{1, 0}, {0, 2}}},
  traps = {{{1, 3}, {2, 4}}, {{4, 0}, {3, 5}}},
  landform = {{{1, 0}, {1, 3}}},
}

UnavailableItemTable = {
  {Card, 9},     -- a card this dungeon never shows
  {Weapon, 12},
}

ItemDropTable = {
  {Weapon, 2, 6, {0, 2}},
  {Weapon, 12, 4},                          -- unavailable here: removed
  {Shield, 3, 6, {0, 1}},
  {Amulet, 4, 3, nil, {2, 0}},
  {Food, 1, 20},
  {Food, 2, 8, nil, {3, 0}},
  {Drug, 1, 12},
  {Drug, 5, 6, nil, {1, 3}},
  {Card, 3, 8},
  {Card, 9, 8},                             -- unavailable here: removed
  {Tag, 2, 5, {1, 3}},
  {Sukima, 1, 4, {2, 4}, {2, 0}},
  {Other, 1, 5, {1, 1}},
  {Drug, 7, 30, nil, nil, 1},               -- only while lantern_oil_found()
  {Amulet, 9, 30, nil, nil, 2},             -- only while vault_key_found(): never
  {Weapon, 5, 2, {1, 3}, {3, 0}, 0, orbs = {12, {40, value = 2}}},
  {Orb, 12, 4, nil, {2, 0}},                -- a mending orb from floor 2 on
  -- The middle galleries' drinks; the route keeps drugs unknown until drunk.
  {Drug, eDrugType.ActivityElixir, 4, nil, {2, 3}},
  {Drug, eDrugType.Cordyceps, 2, nil, {2, 3}},
  {Drug, eDrugType.DeepSleepDrug, 4, nil, {2, 3}},
  {Drug, eDrugType.DangerousDrug, 5, nil, {2, 3}},
  {Drug, eDrugType.DetonatingPowder, 3, nil, {2, 3}},
  -- The deeper galleries' later drinks.
  {Drug, eDrugType.Gyokuro, 2, nil, {3, 0}},
  {Drug, eDrugType.GreenJuice, 2, nil, {3, 0}},
  {Drug, eDrugType.Dokudami, 2, nil, {3, 0}},
  {Drug, eDrugType.MuscleDrink, 2, nil, {3, 0}},
  {Drug, eDrugType.SleepingDrink, 2, nil, {3, 0}},
  {Drug, eDrugType.Sake, 2, nil, {3, 0}},
  {Drug, eDrugType.PiCan, 2, nil, {3, 0}},
  {Drug, eDrugType.NaturalWater, 2, nil, {3, 0}},
  {Drug, eDrugType.SpringDrug, 2, nil, {3, 0}},
  {Drug, eDrugType.MolotovCocktail, 2, nil, {3, 0}},
  {Drug, eDrugType.JumpDrug, 2, nil, {3, 0}},
  {Drug, eDrugType.FamousSake, 2, nil, {3, 0}},
  {Drug, eDrugType.Kachohugetsu, 2, nil, {3, 0}},
  {Drug, eDrugType.EarthquakeDrug, 2, nil, {3, 0}},
  {Drug, eDrugType.BrammishRocket, 2, nil, {3, 0}},
  {Drug, eDrugType.Hot_Water, 2, nil, {3, 0}},
  -- Goods that act, in the deeper galleries.
  {Other, eOtherType.SurpriseBall, 3, nil, {2, 0}},
  {Other, eOtherType.MostSurpriseBall, 1, nil, {3, 0}},
  {Other, eOtherType.Shirikodama, 2, nil, {3, 0}},
  {Other, eOtherType.QUIBFuel, 3, nil, {2, 0}},
  {Other, eOtherType.Takenoko, 3, nil, {2, 0}},
  -- Cards from the second floor on.
  {Card, eCardType.SardineHead, 4, nil, {2, 3}},
  {Card, eCardType.ColonelSalvage, 3, nil, {2, 3}},
  {Card, eCardType.Google, 3, nil, {2, 3}},
  {Card, eCardType.MadeInHeaven, 2, nil, {2, 3}},
  {Card, eCardType.PlanetMavek, 2, nil, {2, 3}},
  {Card, eCardType.FantasticSealing, 3, nil, {2, 3}},
  -- Tags from the second floor on; the range is the uses.
  {Tag, eTagType.AccelerateTag, 3, {2, 4}, {2, 3}},
  {Tag, eTagType.FreezeTag, 3, {1, 3}, {2, 3}},
  {Tag, eTagType.BlowOutTag, 3, {1, 3}, {2, 3}},
  {Tag, eTagType.BurnOutTag, 2, {1, 2}, {2, 3}},
  {Tag, eTagType.UniversalRemedyTag, 2, {1, 2}, {2, 3}},
  {Tag, eTagType.ItemguardTag, 2, {1, 3}, {2, 3}},
  -- Gap bags from the second floor on; the range is the capacity.
  {Sukima, eSukimaType.BlendingSukima, 3, {2, 4}, {2, 3}},
  {Sukima, eSukimaType.HealingSukima, 2, {2, 3}, {2, 3}},
  {Sukima, eSukimaType.CurseSukima, 2, {2, 4}, {2, 3}},
  {Sukima, eSukimaType.OharaiSukima, 2, {2, 4}, {2, 3}},
  {Sukima, eSukimaType.StrengthenSukima, 2, {2, 3}, {2, 3}},
  -- The tonic of the starting kit, known once carried.
  {Drug, eDrugType.GreenTea, 14},
}

-- Money lies as Other items of the money kinds; the range is the amount.
MoneyTable = {
  {Other, 1, 10, {20, 60}, {1, 3}},
  {Other, 1, 10, {50, 120}, {4, 0}},
  {Other, 2, 1, {200, 300}, {3, 0}},
}

PowerTable = {
  {Power, 1, 10, {1, 1}},
  {Power, 2, 3, {1, 2}, {3, 0}},
}

MaterialTable = {
  {Material, 1, 10},
  {Material, 4, 4, nil, {2, 0}},
}

TrapTable = {
  {Trap, 1, 10},
  {Trap, 3, 8},
  {Trap, 8, 6},   -- pitfall: never on the boss floor
  {Trap, 20, 2},  -- taboo: never on the boss floor
}

-- Landform entries: {0, landform type, weight, nil, {first floor, last floor}}.
LandformTable = {
  {0, eLandformType.Fire, 4},
  {0, eLandformType.PoisonFog, 4},
  {0, eLandformType.Poisonswamp, 3, nil, {2, 0}},
  {0, eLandformType.ColdDraft, 3},
  {0, eLandformType.DangerDraft, 2, nil, {2, 0}},
  {0, eLandformType.TurbulentAir, 4},
  {0, eLandformType.Updraft, 4},
  {0, eLandformType.Deposit, 5},
  {0, eLandformType.ClearSkyBasket, 3},
  {0, eLandformType.CloudyBasket, 2, nil, {2, 0}},
  {0, eLandformType.Puddle, 4, nil, {3, 0}},
}

MonsterHouseTable = {
  {
    enter_msg = "The hall is full of sleeping eyes!",
    bgm_id = 12,
    enemy_count = {4, 6},
    enemy_count_table = {{{1, 20}, {2, 3}}, {{21, 40}, {6, 8}}},
    -- {actor type, rank, level, weight}: moss crawlers and drip wisps
    enemys = {{eActorType.Half, eActorRank.Rank01, 2, 5}, {eActorType.Pemberlin, eActorRank.Rank01, 1, 2}},
    item_count = {2, 4},
    item_count_table = {{{1, 30}, {1, 2}}},
    items = {{Drug, 1, 10}, {Food, 2, 5}},
    trap_count = {1, 2},
    traps = {{Trap, 3, 5}},
    landform_count = {0, 1},
    landforms = {{0, eLandformType.TurbulentAir, 5}},
  },
  {
    enter_msg = "Something stirs in the moss.",
    enemy_count = {3, 5},
    npcs = {{1, 2, true, 3}, {4, 0, false}},
    item_count = {1, 3},
    trap_count = {0, 1},
  },
  -- The first floor's: a hall where a few young crawlers sleep on a store of
  -- food (floor01.lua takes only this one).
  {
    enter_msg = "A few crawlers sleep on a heap of moss.",
    enemy_count = {2, 3},
    enemys = {{eActorType.Half, eActorRank.Rank01, 1, 1}},
    item_count = {1, 2},
    items = {{Food, 1, 10}, {Drug, eDrugType.GreenTea, 5}},
    trap_count = {0, 0},
  },
}

ShopTable = {
  {
    item_count = {{3, 2}, {6, 5}, {9, 1}},  -- {number of goods, weight}
    items = {{Weapon, 2, 10, {0, 2}}, {Food, 1, 20}, {Card, 3, 10}, {Card, 9, 10},
             {Sukima, eSukimaType.NormalSukima, 10, {3, 5}},
             -- A drawing gourd and a den jar (range: capacity), a freezing tag (range: uses).
             {Sukima, eSukimaType.VacuumSukima, 5, {2, 4}}, {Sukima, eSukimaType.MonsterSukima, 3, {2, 3}},
             {Tag, eTagType.FreezeTag, 6, {1, 3}}},
    shop_type = 0,
  },
}

TreasureTable = {
  {
    items = {{Amulet, 4, 5}, {Sukima, 2, 5, {3, 3}}},
    landform_count = {1, 2},
    landforms = {{0, eLandformType.Deposit, 10}},
  },
}

ClearSkyBasketTable = {
  {Food, 1, 10},
  {Drug, 1, 5, nil, {2, 0}},
}

CloudyBasketTable = {
  {Drug, 5, 10},
  {Food, 2, 5},
}

DepositTable = {
  {Material, 1, 10},
  {Material, 4, 5, nil, {3, 0}},
}

-- The visit's hooks. The dungeon-wide ones live here; each floor file adds
-- its own "loaded" and "enter_floor", which the visit clears after use.
lantern = { entered = 0, floors = 0, supplied = 0 }

function setup_flags()
  start_setup_watch()
end

function enter_dungeon()
  lantern.entered = lantern.entered + 1
  lantern.floors = 0
end

-- The set-up's watch of its enemies starts afresh with the population.
function init()
  lantern.floors = lantern.floors + 1
  start_setup_watch()
  lantern.warden = nil
end

function retrieve_items()
  lantern.retrieved = lantern.floors
end

function supply_items()
  lantern.supplied = lantern.supplied + 1
end

-- A floor's first turn never opens with a wanderer within this many cells
-- of the player (send_foes_off_start, ways.lua).
local StartClearance = 5

-- Every floor between the first (which lays its own by the start,
-- floor01.lua) and the last (the guardian's chamber) gets its way down: a
-- stair on a room cell outside any shop.
function setup()
  send_foes_off_start(StartClearance)
  local floor = Dungeon.get_floor_count()
  if floor > 1 and floor < Dungeon.get_max_floor_count() then lay_way_down() end
end

spawn_event = watch_spawned
