-- Lantern Caves, floor 1: a plain room-and-corridor floor.
FloorDesc = {
  zone_id = 1,
  zone_name = "Upper Galleries",
  bgm_id = 5,
  map_type = 0,     -- procedural
  mapchip_id = 1,
  floor_type = 0,   -- normal
  wall_type = 4,    -- wall
  map_size = {60, 36},
  player_point = {8, 8},
  enable_announce = true,
  enable_shadow = true,
  init_enemy_count = 4,
  max_enemy_count = 8,
  enemy_pop_interval = 40,
  -- {generate type, weight}
  generator = {{0, 3}, {2, 1}},
  generator_desc = {
    Standard = { room_count_min = 5, room_count_max = 8, room_maze_ratio = 0 },
  },
  enable_spawnevent = true,
  -- No monster house is rolled here; a generator's own hall (the dual
  -- partition makes one) is the first floor's gentle one.
  monsterhouse_rate = 0,
  monsterhouse_rate_table = {{2, 1}},
  -- {actor type, rank, level, x, y, value, weight, value}; -1, -1 places
  -- anywhere. The rank picks the type's status record, Rank01 the first.
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 4, 65, -1},       -- moss crawlers
    {eActorType.Pemberlin, eActorRank.Rank01, 1, -1, -1, 4, 30, -1},  -- drip wisps
    {eActorType.Twelk, eActorRank.Rank01, 1, -1, -1, 4, 5, -1},       -- now and then a lamp beetle
  },
  -- {actor type, rank, level, x, y, facing, value}
  npcs = {
    {eActorType.Brisvane, eActorRank.Rank01, 1, 10, 9, eDirectionType.East, 0},  -- the guide
  },
  item_recipe_mode = {1},
}

-- The story scene before the first turn (a common script of dungeon.spk).
-- Its question keeps each answer: either passage goes on down into these
-- caves, and "Back to camp" turns the party round to Tallow Camp. It is the
-- game's opening, told once: the floor built anew for a run continued here
-- from a save, a way back up from floor 2 or a later run starts without it.
-- Its flag is kept with the game, and set as it begins, so a window closed
-- during the scene does not bring it back either.
local CampAnswer = 2 -- the scene's third answer
local TallowCamp = 0 -- the camp's dungeon
function prologue()
  if Dungeon.get_global_flags(eGF.chapter_00_A) then return nil end
  Dungeon.set_global_flags(eGF.chapter_00_A, true)
  local choice = Chapter_00_B()
  if choice == CampAnswer then Dungeon.goto_dungeon(TallowCamp) end
  return choice
end

-- Once the floor title has gone.
function loaded()
  lantern.loaded_floor = lantern.floors
end

-- A weak moss crawler waits beside the start, carrying a travel loaf: the
-- first kill of a run shows at once its experience, a level and a drop. It is
-- rooted to its cell, so it is still there when the player strikes.
local function place_weak_crawler()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  local around = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}
  for _, step in ipairs(around) do
    local crawler = Dungeon.create_actor(eActorCategory.Enemy, 12, 0, 1, 0, at.x + step[1], at.y + step[2])
    if crawler ~= nil then
      Actor.add_item(crawler, eItemCategory.Food, eFoodType.Ohagi)
      Actor.set_condition(crawler, eConditionType.Bind, false)
      return
    end
  end
end

-- A dropped purse lies on the other side of the start: the first coins of a
-- run are a step away.
local function place_purse()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  local around = {{-1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}}
  for _, step in ipairs(around) do
    if Dungeon.create_item(eItemCategory.Other, eOtherType.Money, 0, at.x + step[1], at.y + step[2]) ~= nil then
      return
    end
  end
end

-- The way down lies just past the purse, two steps west of the start: a first
-- run that beats the crawler can still make it before the wanderers close in.
local function place_stairs()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  local around = {{-2, 0}, {-2, 1}, {-2, -1}, {0, 2}, {0, -2}, {2, 1}, {2, -1}}
  for _, step in ipairs(around) do
    if Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop, at.x + step[1], at.y + step[2]) ~= nil then
      return
    end
  end
  Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
end

-- The start cell itself asks, when stepped on again, whether to suspend or
-- give up the expedition: a first run learns where a suspend is offered.
local function place_suspend_cell()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  Dungeon.set_cell_event(at.x, at.y, eEventType.OpenMenu, eEventMode.OnCell, eMenuType.Suspend, 0)
end

-- A first visit sets out with a small kit, one of each thing the pack can
-- do something with: a satchel to put things in, the tinker's card (used on a
-- chosen item), a hit gem, two bitterroot tonics and a travel loaf, the
-- two-handed eelcatcher fork and two one-handed weapons. Only on the run's
-- first floor, not on a way back up, and only to a player who sets out with
-- an empty bag: a run tried again after a loss keeps what it carried and gets
-- no second kit. The fork is an heirloom, reborn once: a reborn weapon takes a
-- name of the player's own. It is in his hands from the start, so a new
-- player does not fight bare-handed before he finds the equip command.
local function give_starting_kit()
  if lantern.floors ~= 1 then return end
  local player = Dungeon.get_player_handle()
  if player == nil or Actor.get_num_items(player) > 0 then return end
  local C = eItemCategory
  -- A satchel with four places (the fifth argument only completes the call).
  Actor.supply_item(player, C.Sukima, eSukimaType.NormalSukima, 4, 0)
  Actor.add_item(player, C.Card, eCardType.BuildUp)
  Actor.add_item(player, C.Orb, eOrbType.Hit)
  -- The tonics are known for what they are (the route hides its drinks).
  Actor.add_item(player, C.Drug, eDrugType.GreenTea)
  Item.identify(Actor.get_item(player, Actor.get_num_items(player) - 1))
  Actor.add_item(player, C.Drug, eDrugType.GreenTea)
  Actor.add_item(player, C.Food, eFoodType.Ohagi)
  Actor.add_item(player, C.Weapon, eWeaponType.Trident)
  local fork = Actor.get_item(player, Actor.get_num_items(player) - 1)
  Item.reincarnation_self(fork, 1)
  Item.equip_item(fork, player)
  Actor.add_item(player, C.Weapon, eWeaponType.WoodenStick)
  Actor.add_item(player, C.Weapon, eWeaponType.Knife)
end

-- The guide by the start asks to be shown something from the pack: the
-- inventory opens to pick one item, and the guide names what was shown.
local PickMode = 3      -- the inventory's pick mode: everything carried, by tab
local GuideIndex = 0    -- the floor's first NPC
local NoVoice = -1

function lantern_guide_talk(guide)
  local A, T = AdvSys, ConstText.get
  local name = T("LanternCaves_Name_Guide")
  A.msg(T("LanternCaves_GuideAsk"), name, NoVoice)
  coroutine.yield()
  Npc.open_menu(eMenuType.Inventory, PickMode)
  coroutine.yield()
  local item = Npc.get_menu_select()
  local shown = item ~= nil and Item.get_name(item) or nil
  if shown ~= nil and shown ~= "" then
    A.msg(T("LanternCaves_GuideSeen") .. " " .. shown, name, NoVoice)
  else
    A.msg(T("LanternCaves_GuideNothing"), name, NoVoice)
  end
  coroutine.yield()
end

local function place_guide_talk()
  local guide = Dungeon.get_npcs_handle(GuideIndex)
  if guide ~= nil and guide >= 0 then
    Dungeon.set_gameobj_event(guide, eEventType.Npc, eEventMode.Actor, "lantern_guide_talk")
  end
end

-- A signpost stands beside the start, north of it where that is floor (else
-- south), drawn over its cell: facing it, the action key asks whether to go
-- back to Tallow Camp.
-- The crawler, the purse and the stairs lie east and west of the start.
local function place_signpost()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  for _, dy in ipairs({-1, 1}) do
    if Dungeon.get_cell_type(at.x, at.y + dy) == eCellType.Floor then
      Dungeon.set_cell_event(at.x, at.y + dy, eEventType.ConfirmDialog, eEventMode.Talk, TallowCamp, -- Yes leads there
                             ConstText.get("LanternCaves_SignpostQuestion"))
      Dungeon.add_animation_object(eAnim.Signpost, at.x * 100 + 50, (at.y + dy) * 100 + 50)
      return
    end
  end
end

-- The first turn is about to start.
function enter_floor()
  lantern.playing = true
  give_starting_kit()
  place_weak_crawler()
  place_purse()
  place_stairs()
  place_suspend_cell()
  place_guide_talk()
  place_signpost()
end
