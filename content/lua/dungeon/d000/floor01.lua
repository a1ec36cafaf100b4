-- The camp floor: the fixed town map (tiled_bin.dat entry 0, maps/town.txt),
-- a walled square with two roofed houses and a pond; no enemies.
FloorDesc = {
  zone_name = "Tallow Camp",
  floor_type = 2, -- stronghold
  map_type = 1,   -- fixed map
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {20, 14},
  enable_miss = true,
  enable_announce = false,
  enable_obf_identify = true,      -- the smith appraises here
  enable_obf_decomposition = true, -- and dismantles
  shop_rate_table = {{0, 1}}, -- ShopTable entry 0
  -- The camp's folk are the keeper's bystander ranks, each dressed for the part.
  npcs = {
    {eActorType.Brisvane, eActorRank.Rank02, 1, 18, 12, eDirectionType.South, 0}, -- the elder, by the road
    {eActorType.Brisvane, eActorRank.Rank03, 1, 20, 13, eDirectionType.South, 0}, -- the cook, north of the start
    {eActorType.Brisvane, eActorRank.Rank04, 1, 12, 14, eDirectionType.East, 0},  -- the scout, by the pond
    {eActorType.Brisvane, eActorRank.Rank06, 1, 14, 12, eDirectionType.South, 0}, -- the merchant, west of the start
    {eActorType.Brisvane, eActorRank.Rank06, 1, 18, 13, eDirectionType.East, 0},  -- the lot keeper, south of the elder
    {eActorType.Brisvane, eActorRank.Rank06, 1, 16, 13, eDirectionType.East, 0},  -- the archivist, west of the lot keeper
    {eActorType.Brisvane, eActorRank.Rank06, 1, 15, 13, eDirectionType.East, 0},  -- the chronicler, west of the archivist
    {eActorType.Brisvane, eActorRank.Rank05, 1, 22, 13, eDirectionType.South, 0}, -- the smith, east of the cook
  },
}

-- The camp's events, placed each time the floor is entered: the elder by the
-- road talks with whoever faces him, the cook north of the start asks a
-- question and offers three answers, the scout by the pond brings Tamsin
-- along, the notice board east of the start tells the news when stepped on,
-- the stone circle further east carries the player to the ring of stones in
-- the camp's south-west corner (the log says so), the counter in the west
-- house's front wall keeps the warehouse and the one in the east house's the
-- cash box (both asked facing them), and
-- the last cell before the east gate, faced, lists the routes of the gate,
-- the grass cell north of it whether to set out for the Ember Trials, the
-- grass cell west of that whether to set out for the Card Hall, the
-- road's cell south of the gate's whether to set out for the Overgrown Terraces,
-- the road's cell west of that whether to set out for the Gale Ridge,
-- the one west of that whether to set out for the Doll Workshop,
-- and the gate's own door whether to set out for the Sparring Grounds.
local NoticeBoard = {x = 24, y = 14}
local StoneCircle = {x = 30, y = 14}
local CampCorner = {x = 8, y = 20}
local GateCell = {x = 38, y = 11}
local TrialsGateCell = {x = 38, y = 10}
local TerracesGateCell = {x = 38, y = 12}
local CardHallGateCell = {x = 37, y = 10}
local SparringGateCell = {x = 39, y = 11}
local GaleRidgeGateCell = {x = 37, y = 12}
local WorkshopGateCell = {x = 36, y = 12}
local WarehouseCounter = {x = 7, y = 8}
local CashBox = {x = 31, y = 8}
local Pond = {x = 19, y = 17}
local CampFloorScript = 1 -- d000_floor01.lua, this file's entry in the dungeon's list
local RouteGateBit = 64   -- the routes whose entry_point has this bit are offered at the gate
local EmberTrials = 10    -- the dungeon the cell north of it leads to
local OvergrownTerraces = 9 -- the dungeon the road's cell south of it leads to
local CardHall = 11       -- the dungeon the grass cell west of the Trials' leads to
local SparringGrounds = 12 -- the dungeon the gate's door leads to
local GaleRidge = 13      -- the dungeon the road's cell west of the Terraces' leads to
local DollWorkshop = 18   -- the dungeon the road's cell west of the Gale Ridge's leads to
local ElderIndex = 0      -- the elder is the floor's first NPC
local CookIndex = 1       -- the cook the second
local ScoutIndex = 2      -- the scout the third
local MerchantIndex = 3   -- the merchant the fourth
local Tamsin = eActorType.Nalvetra
local Dunvelle = eActorType.Dunvelle -- the lantern warden the scout brings word of
local NoVoice = -1

-- Before the stone circle carries the player, the log says where to.
function camp_stones()
  Dungeon.post_log(ConstText.get("TallowCamp_Stones"))
end

function camp_notice()
  local T = ConstText.get
  AdvSys.msg(T("TallowCamp_Notice"), T("TallowCamp_Name_Board"), NoVoice)
  coroutine.yield()
end

-- The elder's first talk shows the newcomer the land: the configuration
-- screen offers the world map (and the encyclopedia) from then on, with the
-- caves, the glass steps and the market as its destinations. His welcome
-- and his word on the caves become scenes of the gallery's replay.
function camp_elder_talk(elder)
  local A, T = AdvSys, ConstText.get
  Dungeon.set_global_flags(eGF.npc_mornstel_02, true)
  Dungeon.set_global_flags(eGF.open_route_01, true)
  Dungeon.set_global_flags(eGF.open_route_02, true)
  Dungeon.set_global_flags(eGF.open_route_07, true)
  Dungeon.set_global_flags(eGF.SceneList_002, true)
  Dungeon.set_global_flags(eGF.SceneList_003, true)
  local name = T("TallowCamp_Name_Elder")
  A.msg(T("TallowCamp_ElderGreeting"), name, NoVoice)
  coroutine.yield()
  Npc.open_select(T("TallowCamp_AskCaves"), T("TallowCamp_AskNothing"))
  coroutine.yield()
  if Npc.get_menu_select() == 0 then
    A.msg(T("TallowCamp_ElderCaves"), name, NoVoice)
    coroutine.yield()
  end
end

-- The cook asks yes or no, then offers three answers; each answer has its
-- line. A bowl of his stew is eaten on the spot: it fills the player up.
function camp_cook_talk(cook)
  local A, T = AdvSys, ConstText.get
  local name = T("TallowCamp_Name_Cook")
  Npc.open_dialog(T("TallowCamp_CookQuestion"), 0)
  coroutine.yield()
  if Npc.get_menu_select() then
    A.msg(T("TallowCamp_CookYes"), name, NoVoice)
    coroutine.yield()
    local player = Dungeon.get_player_handle()
    if player ~= nil then Actor.set_satiety(player, Actor.get_max_satiety(player)) end
    A.msg(T("TallowCamp_CookFull"), nil, NoVoice)
  else
    A.msg(T("TallowCamp_CookNo"), name, NoVoice)
  end
  coroutine.yield()
  Npc.open_select(T("TallowCamp_CookAskRecipe"), T("TallowCamp_CookAskNews"), T("TallowCamp_CookAskNothing"))
  coroutine.yield()
  local answers = {[0] = "TallowCamp_CookRecipe", [1] = "TallowCamp_CookNews", [2] = "TallowCamp_CookBye"}
  local answer = answers[Npc.get_menu_select()] or "TallowCamp_CookBye"
  A.msg(T(answer), name, NoVoice)
  coroutine.yield()
end

-- The scout by the pond: Tamsin, who scouts with him, walks with the party
-- or waits by the pond, takes the lead for a moment, lights the camp's
-- lanterns, or draws lots for the next expedition's luck. Each talk is
-- counted, the last answer kept, and meeting Tamsin opens her entry in the
-- character list. The first talk also brings word of Dunvelle.
local PondGlow = {x = Pond.x * 100 + 50, y = Pond.y * 100 + 50} -- map pixels: the pond's middle
local LotIds = {3, 1, 4}

-- The first talk brings Dunvelle into the records: from then on she may walk
-- along, chosen on the configuration's character page. Told in the log, once.
local function word_of_dunvelle()
  if Dungeon.is_join_partner(Dunvelle) then return end
  Dungeon.join_partner(Dunvelle)
  Dungeon.post_log(ConstText.get("TallowCamp_ScoutDunvelle"))
end

local function tamsin_in_camp()
  return Dungeon.find_friend(Tamsin) or Dungeon.find_actor(eActorCategory.NonPlayer, Tamsin)
end

function camp_scout_talk(scout)
  local A, T = AdvSys, ConstText.get
  local name = T("TallowCamp_Name_Scout")
  Dungeon.set_global_value(eGV.Dungeon_Temp_count_01, Dungeon.get_global_value(eGV.Dungeon_Temp_count_01) + 1)
  Dungeon.play_voice(voice.Dalla_Chapter_01_000)
  A.msg(T("TallowCamp_ScoutGreeting"), name, NoVoice)
  coroutine.yield()
  Dungeon.stop_voice(voice.Dalla_Chapter_01_000)
  local walking = Dungeon.find_friend(Tamsin)
  Npc.open_select(T(walking and "TallowCamp_ScoutAskWait" or "TallowCamp_ScoutAskWalk"), T("TallowCamp_ScoutAskLead"),
                  T("TallowCamp_ScoutAskLanterns"), T("TallowCamp_ScoutAskLots"))
  coroutine.yield()
  local answer = Npc.get_menu_select()
  Dungeon.set_global_value(eGV.last_talk_index, answer or -1)
  if answer == 0 then
    local tamsin = tamsin_in_camp()
    if walking then
      Dungeon.leave_party(walking)
      A.msg(T("TallowCamp_TamsinWaits"), T("TallowCamp_Name_Tamsin"), NoVoice)
    elseif tamsin then
      Dungeon.join_party(tamsin)
      A.msg(T("TallowCamp_TamsinJoins"), T("TallowCamp_Name_Tamsin"), NoVoice)
    elseif Dungeon.create_friend(Tamsin) then
      Dungeon.join_partner(Tamsin)
      Dungeon.set_global_flags(eGF.CharacterList_Nalvetra, true)
      A.msg(T("TallowCamp_TamsinJoins"), T("TallowCamp_Name_Tamsin"), NoVoice)
    end
  elseif answer == 1 then
    -- She leads while she talks, then hands the lead back.
    if walking then
      Dungeon.swap_player(walking)
      A.msg(T("TallowCamp_TamsinLeads"), T("TallowCamp_Name_Tamsin"), NoVoice)
      coroutine.yield()
      Dungeon.swap_player(walking)
    end
    A.msg(T(walking and "TallowCamp_ScoutLeadBack" or "TallowCamp_ScoutNoTamsin"), name, NoVoice)
  elseif answer == 2 then
    Dungeon.set_light_state()
    Dungeon.add_animation_object(eAnim.FloorGlow, PondGlow.x, PondGlow.y)
    Dungeon.post_log(T("TallowCamp_LanternsLit"))
    A.msg(T("TallowCamp_ScoutLanterns"), name, NoVoice)
  elseif answer == 3 then
    A.msg(T("TallowCamp_ScoutLots"), name, NoVoice)
    coroutine.yield()
    word_of_dunvelle()
    Dungeon.play_gacha_animation(LotIds)
    return
  end
  word_of_dunvelle()
  coroutine.yield()
end

-- The warehouse holds something the first time the camp is entered: a stack
-- of antidotes, two loaves and two materials, so a new player finds
-- something to take out.
local function stock_warehouse()
  if Dungeon.get_global_flags(eGF.storage_open) then return end
  Dungeon.set_global_flags(eGF.storage_open, true)
  for _ = 1, 3 do Dungeon.add_item_to_storage(eItemCategory.Drug, eDrugType.Antidote) end
  Dungeon.add_item_to_storage(eItemCategory.Food, eFoodType.Ohagi)
  Dungeon.add_item_to_storage(eItemCategory.Food, eFoodType.BigOhagi)
  for _ = 1, 3 do Dungeon.storage_material(eMaterialType.Weed) end
  for _ = 1, 2 do Dungeon.storage_material(eMaterialType.TeaLeaf) end
end

-- The camp's trade: the merchant by the road buys and sells over the shop's
-- goods, the terminal in the west house's front wall restores the party for a
-- price (and sells the same goods), and the dwimble box in the east house's
-- front wall keeps dwimble. On the first visit the bank holds 1,000 coins for
-- the newcomer to draw at the cash box.
local RestoreTerminal = {x = 9, y = 8}
local DwimbleBox = {x = 33, y = 8}
local Goods = 0 -- the merchandise list the merchant and the terminal sell
local WelcomeCoins = 1000

function camp_merchant_talk(merchant)
  local A, T = AdvSys, ConstText.get
  A.msg(T("TallowCamp_MerchantGreeting"), T("TallowCamp_Name_Merchant"), NoVoice)
  coroutine.yield()
  Npc.open_select(T("TallowCamp_MerchantBuy"), T("TallowCamp_MerchantSell"), T("TallowCamp_MerchantNothing"))
  coroutine.yield()
  local answer = Npc.get_menu_select()
  if answer == 0 or answer == 1 then
    Dungeon.set_current_merchandise(Goods)
    Npc.open_menu(eMenuType.MerchandiseMenu, answer) -- 0 buys, 1 sells
    coroutine.yield()
  end
end

-- The lot keeper shows what his gacha's lots hold; the archivist and the
-- chronicler open the camp's encyclopedia and its chronicles. The carved
-- stone in the east house's west end takes bonus passwords (password.lua).
local LotKeeperIndex = 4
local ArchivistIndex = 5
local ChroniclerIndex = 6
local PasswordStone = {x = 28, y = 8}
local M = eMaterialType
local LotPrizes = {M.Diamond, M.Ruby, M.Sapphire, M.Emerald, M.Amethyst, M.Aquamarine, M.Tourmaline, M.Moonstone,
                   M.Lapislazuli, M.Turquoise, M.Apatite, M.Rosequartz, M.Smokyquartz, M.Citrinequartz, M.Amazonite,
                   M.DeliciousWater, M.Pebble}

function camp_lot_keeper_talk(keeper)
  local T = ConstText.get
  AdvSys.msg(T("TallowCamp_GachaGreeting"), T("TallowCamp_Name_GachaKeeper"), NoVoice)
  coroutine.yield()
  Npc.open_gachalist(LotPrizes)
  coroutine.yield()
end

-- A keeper's greeting, then the menu of his records.
local function records_talk(greeting, name, menu)
  local T = ConstText.get
  AdvSys.msg(T(greeting), T(name), NoVoice)
  coroutine.yield()
  Npc.open_menu(menu, 0)
  coroutine.yield()
end

function camp_archivist_talk(archivist)
  records_talk("TallowCamp_ArchivistGreeting", "TallowCamp_Name_Archivist", eMenuType.DictionarycMenu)
end

-- The chronicler greets, and his gallery opens once the greeting's scene has
-- ended: a scene replayed from the gallery needs the story scene free.
function camp_chronicler_talk(chronicler)
  AdvSys.msg(ConstText.get("TallowCamp_ChroniclerGreeting"), ConstText.get("TallowCamp_Name_Chronicler"), NoVoice)
  coroutine.yield()
end

function camp_chronicler_gallery()
  Npc.open_menu(eMenuType.VendalmoorChronicles, 0)
end

local Afterwards = {[ChroniclerIndex] = "camp_chronicler_gallery"}

local function place_archive_and_lots()
  Dungeon.set_cell_event(PasswordStone.x, PasswordStone.y, eEventType.OpenMenu, eEventMode.Talk,
                         eMenuType.QuelsworthPasswordMenu, 0)
  for index, talk in pairs({[LotKeeperIndex] = "camp_lot_keeper_talk", [ArchivistIndex] = "camp_archivist_talk",
                            [ChroniclerIndex] = "camp_chronicler_talk"}) do
    local npc = Dungeon.get_npcs_handle(index)
    if npc >= 0 then Dungeon.set_gameobj_event(npc, eEventType.Npc, eEventMode.Actor, talk, Afterwards[index]) end
  end
end

-- The smith keeps the crafting shop. His first talk hands the newcomer
-- 3,000 dwimbles and opens combining, both blendings and equipment fusion;
-- appraisal and dismantling are the camp floor's own. He also hands over an
-- amulet nobody has named yet and two worn weapons, for the shop's
-- appraisal and dismantling to work on (the two combine), and stores three
-- practice shivs at their highest level (a low one) for equipment fusion.
local SmithIndex = 7
local SmithWelcomeDwimbles = 3000
local SmithFusionShivs = 3
local BlankTag = 0

local function give_smith_samples()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local amulet = Item.create_item(eItemCategory.Amulet, eAmuletType.CalmingTalisman)
  if amulet ~= nil then
    Item.unidentified(amulet)
    Item.append_item(amulet, player)
  end
  for _, kind in ipairs({eWeaponType.WoodenStick, eWeaponType.Knife}) do
    local weapon = Item.create_item(eItemCategory.Weapon, kind)
    if weapon ~= nil then Item.append_item(weapon, player) end
  end
  -- Three equal shivs at their highest level, each with two orbs, go to the
  -- warehouse (one stack) for equipment fusion to work on: practice pieces,
  -- too weak to carry a newcomer through the caves.
  for _ = 1, SmithFusionShivs do
    local shiv = Item.create_item(eItemCategory.Weapon, eWeaponType.Bone)
    if shiv ~= nil then
      Item.update_level_max(shiv)
      Item.set_orb(shiv, eOrbType.Hit)
      Item.set_orb(shiv, eOrbType.Stronger)
      Item.store_item(shiv)
    end
  end
  -- What the tag recipe takes, in the warehouse: a blank tag, and price tags
  -- in its material bank.
  local tag = Item.create_item(eItemCategory.Tag, BlankTag)
  if tag ~= nil then Item.store_item(tag) end
  for _ = 1, 3 do Dungeon.storage_material(eMaterialType.PriceTag) end
end

function camp_smith_talk(smith)
  local T = ConstText.get
  if not Dungeon.get_global_flags(eGF.Unlock_Fusion) then
    AdvSys.msg(T("TallowCamp_SmithWelcome"), T("TallowCamp_Name_Smith"), NoVoice)
    coroutine.yield()
    Dungeon.set_dwimble(SmithWelcomeDwimbles)
    give_smith_samples()
    -- The smith's first recipes: every rank 0 recipe, items and equipment.
    Dungeon.unlock_recipe_rank(0, false)
    Dungeon.unlock_recipe_rank(0, true)
    for _, flag in ipairs({eGF.Unlock_Combine, eGF.Unlock_BlendItem, eGF.Unlock_BlendEquip, eGF.Unlock_Fusion}) do
      Dungeon.set_global_flags(flag, true)
    end
  else
    AdvSys.msg(T("TallowCamp_SmithGreeting"), T("TallowCamp_Name_Smith"), NoVoice)
    coroutine.yield()
  end
  Npc.open_menu(eMenuType.ObbertFusion, -1)
  coroutine.yield()
end

local function place_smith()
  local smith = Dungeon.get_npcs_handle(SmithIndex)
  if smith >= 0 then Dungeon.set_gameobj_event(smith, eEventType.Npc, eEventMode.Actor, "camp_smith_talk") end
end

function enter_floor()
  stock_warehouse()
  place_archive_and_lots()
  place_smith()
  if not Dungeon.get_global_flags(eGF.explain_shop) then
    Dungeon.set_deposit(WelcomeCoins)
    Dungeon.set_global_flags(eGF.explain_shop, true)
  end
  Dungeon.set_cell_event(RestoreTerminal.x, RestoreTerminal.y, eEventType.OpenMenu, eEventMode.Talk,
                         eMenuType.RestoreComputer, 0)
  Dungeon.set_cell_event(DwimbleBox.x, DwimbleBox.y, eEventType.OpenMenu, eEventMode.Talk, eMenuType.DwimbleBox, 0)
  local merchant = Dungeon.get_npcs_handle(MerchantIndex)
  if merchant >= 0 then
    Dungeon.set_gameobj_event(merchant, eEventType.Npc, eEventMode.Actor, "camp_merchant_talk")
  end
  Dungeon.set_cell_event(NoticeBoard.x, NoticeBoard.y, eEventType.CallScript, eEventMode.OnCell, "camp_notice")
  Dungeon.set_teleporter(StoneCircle.x, StoneCircle.y, CampFloorScript, CampCorner.x, CampCorner.y, "camp_stones")
  Dungeon.set_cell_event(GateCell.x, GateCell.y, eEventType.RouteSelect, eEventMode.Talk, RouteGateBit)
  Dungeon.set_cell_event(TrialsGateCell.x, TrialsGateCell.y, eEventType.ConfirmDialog, eEventMode.OnCell, EmberTrials,
                         ConstText.get("TallowCamp_TrialsQuestion"))
  Dungeon.set_cell_event(TerracesGateCell.x, TerracesGateCell.y, eEventType.ConfirmDialog, eEventMode.OnCell,
                         OvergrownTerraces, ConstText.get("TallowCamp_TerracesQuestion"))
  Dungeon.set_cell_event(CardHallGateCell.x, CardHallGateCell.y, eEventType.ConfirmDialog, eEventMode.OnCell, CardHall,
                         ConstText.get("TallowCamp_CardHallQuestion"))
  -- A route met at a level of its own says so under its question (ways.lua).
  Dungeon.set_cell_event(SparringGateCell.x, SparringGateCell.y, eEventType.ConfirmDialog, eEventMode.OnCell,
                         SparringGrounds, route_question(SparringGrounds, ConstText.get("TallowCamp_SparringQuestion")))
  Dungeon.set_cell_event(GaleRidgeGateCell.x, GaleRidgeGateCell.y, eEventType.ConfirmDialog, eEventMode.OnCell,
                         GaleRidge, route_question(GaleRidge, ConstText.get("TallowCamp_GaleRidgeQuestion")))
  Dungeon.set_cell_event(WorkshopGateCell.x, WorkshopGateCell.y, eEventType.ConfirmDialog, eEventMode.OnCell,
                         DollWorkshop, ConstText.get("TallowCamp_WorkshopQuestion"))
  Dungeon.set_cell_event(WarehouseCounter.x, WarehouseCounter.y, eEventType.Storage, eEventMode.Talk)
  Dungeon.set_cell_event(CashBox.x, CashBox.y, eEventType.Cashbox, eEventMode.Talk)
  local scout = Dungeon.get_npcs_handle(ScoutIndex)
  if scout >= 0 then
    Dungeon.set_gameobj_event(scout, eEventType.Npc, eEventMode.Actor, "camp_scout_talk")
  end
  local elder = Dungeon.get_npcs_handle(ElderIndex)
  if elder >= 0 then
    Dungeon.set_gameobj_event(elder, eEventType.Npc, eEventMode.Actor, "camp_elder_talk")
  end
  local cook = Dungeon.get_npcs_handle(CookIndex)
  if cook >= 0 then
    Dungeon.set_gameobj_event(cook, eEventType.Npc, eEventMode.Actor, "camp_cook_talk")
  end
end

-- The shop: the stall by the east gate, its keeper beside its opening. It
-- opens before the floor's own items are laid out, so none of them lands in
-- the stall: what lies there is the stall's goods or what the player put down.
local Stall = {x = 35, y = 15}
function init()
  Dungeon.create_shop(Stall.x, Stall.y)
end

-- The merchandise lists the shop's menu offers: goods to buy, then two lists
-- the keepers' menus pick with Dungeon.set_current_merchandise. An entry's
-- count is a tag's uses and a satchel's slots.
function create_merchandise()
  local goods = {
    {eItemCategory.Food, eFoodType.Ohagi, 1},
    {eItemCategory.Food, eFoodType.Waffle, 1},
    {eItemCategory.Drug, eDrugType.GreenTea, 1},
    {eItemCategory.Drug, eDrugType.Antidote, 1},
    {eItemCategory.Tag, eTagType.AccelerateTag, 3},
    {eItemCategory.Sukima, eSukimaType.NormalSukima, 4},
    {eItemCategory.Sukima, eSukimaType.PreserveSukima, 2},
    {eItemCategory.Sukima, eSukimaType.PreserveSukima, 3},
    {eItemCategory.Material, eMaterialType.Herb, 1},
  }
  local materials = {
    {eItemCategory.Material, eMaterialType.Herb, 1},
    {eItemCategory.Material, eMaterialType.TeaLeaf, 1},
  }
  return goods, materials, {}
end
