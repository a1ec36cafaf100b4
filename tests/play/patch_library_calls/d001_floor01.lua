-- Laid over the Lantern Caves' first floor by a patch folder (1_01/): when
-- the first turn is about to start, every function of "Dungeon", "GameObj",
-- "Actor" and "Item" is called with wrong, missing and extra arguments, each
-- call protected: a function may refuse an argument that cannot be right
-- with an error naming itself and the argument (the unit tests check that
-- nothing else is raised). At the end the run is sent on to floor 2, so a
-- second floor play shows that the calls ran to their end.
FloorDesc = {
  zone_id = 1,
  zone_name = "Upper Galleries",
  bgm_id = 5,
  map_type = 0,
  mapchip_id = 1,
  wall_type = 4,
  map_size = {60, 36},
  player_point = {8, 8},
  enable_announce = true,
  init_enemy_count = 4,
  max_enemy_count = 8,
  enemy_pop_interval = 40,
  generator = {{0, 1}},
  enemies = {
    {12, 1, 1, -1, -1, 4, 60, -1},
    {13, 1, 1, -1, -1, 4, 30, -1},
  },
  npcs = {
    {50, 1, 1, 10, 9, 2, 0},
  },
}

local Enemy = eActorCategory.Enemy

-- "Table.name" of every function of the four tables, sorted.
local function library_functions()
  local names = {}
  for _, table_name in ipairs({"Dungeon", "GameObj", "Actor", "Item"}) do
    for name, f in pairs(_G[table_name]) do
      if type(f) == "function" then names[#names + 1] = {table_name .. "." .. name, f} end
    end
  end
  table.sort(names, function(a, b) return a[1] < b[1] end)
  return names
end

-- Objects to name in the arguments, made anew for each function (an earlier
-- call may have killed, moved or removed them): an enemy, an item, a
-- landform, the handle of an enemy already removed, and an item reference.
local function fresh_objects()
  local o = {}
  o.gone = Dungeon.create_actor(Enemy, 12, 1, 1, 0)
  Dungeon.remove_all_enemies()
  o.enemy = Dungeon.create_actor(Enemy, 13, 1, 2, 0)
  o.item = Dungeon.create_item(eItemCategory.Food, 1, 0)
  o.landform = Dungeon.create_landform(4, 0)
  if o.enemy ~= nil then
    Actor.add_item(o.enemy, eItemCategory.Drug, 1)
    o.ref = Actor.get_item(o.enemy, 0)
  end
  return o
end

-- The argument lists: none, too few, of the wrong kinds, out of range and
-- too many; n counts the arguments, nils included.
local function argument_lists(o)
  return {
    {n = 0},
    {n = 1, nil},
    {n = 1, o.enemy},
    {n = 1, o.item},
    {n = 1, o.landform},
    {n = 1, o.gone},
    {n = 2, o.enemy, "x"},
    {n = 2, o.enemy, o.ref},
    {n = 3, "12", "abc", {}},
    {n = 3, o.enemy, nil, nil},
    {n = 4, o.enemy, -1, 1e300, -1e300},
    {n = 4, o.item, 0 / 0, 1 / 0, -1 / 0},
    {n = 4, o.landform, -2147483649, 4294967296, "0x10"},
    {n = 5, true, false, print, {}, o.ref},
    {n = 5, o.ref, o.enemy, o.item, o.landform, o.gone},
    {n = 6, Enemy, 200, 1, 1, 0, 0},
    {n = 7, o.enemy, 99999, -99999, 2147483648, -2147483649, 0.5, "7"},
    {n = 7, Enemy, 13, 1, 99, 0, -5, 700},
    {n = 3, 45, "2", true},
    {n = 12, o.landform, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
  }
end

-- The player's handle (nil without a player): the common scripts' (party.lua).
local player_handle = find_player

-- Whether the call would end the run before floor 2: Actor.kill naming the
-- player's handle, or Dungeon.create_actor making a second actor of the
-- player's category (one with a player record), whom the later calls may burn
-- or kill. A first argument that is no number (nil, a table, a word) reads
-- as 0, which is both handle 0 and the player's category.
local function ends_run(name, list, player)
  local first = tonumber(list[1]) or 0
  if name == "Dungeon.create_actor" then return first == eActorCategory.Player end
  if name ~= "Actor.kill" or player == nil then return false end
  return first == player
end

function enter_floor()
  local player = player_handle()
  for _, entry in ipairs(library_functions()) do
    local name, f = entry[1], entry[2]
    local lists = argument_lists(fresh_objects())
    for _, list in ipairs(lists) do
      if not ends_run(name, list, player) then
        pcall(f, unpack(list, 1, list.n))
      end
    end
    -- Whatever the calls asked of the run is withdrawn before the next function.
    Dungeon.clear_game_flags(-1)
  end
  -- On to floor 2 of this dungeon, from its own floor file.
  Dungeon.teleport(-1, -1, -1)
  Dungeon.goto_dungeon(1, 2, 2)
  Dungeon.clear_game_flags(-1)
  Dungeon.goto_floor(2)
end
