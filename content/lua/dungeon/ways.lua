-- The ways on the sample dungeons share: one of the common scripts, run in
-- every dungeon's state before its own files. A floor is left by its stairs
-- (taken on a dungeon's last floor, they end the run cleared) or by the way
-- its own rules give (a guardian's fall, a match won).

-- A staircase down on a room cell outside any shop; its handle, or nil when
-- no cell takes one.
function lay_way_down()
  return Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)
end

-- A staircase down on the first of the cells (offsets from the player) that
-- takes one, else anywhere; its handle, or nil.
function lay_way_down_near_player(steps)
  local player = Dungeon.get_player_handle()
  if player ~= nil then
    local at = GameObj.get_points(player)
    for _, step in ipairs(steps) do
      local stair = Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop, at.x + step[1], at.y + step[2])
      if stair ~= nil then return stair end
    end
  end
  return lay_way_down()
end

-- The level a route's record says its floors are met at (its
-- "recommended_level"); nil when it names none. A dungeon is entered without
-- the levels of the last one, so a route that names a level brings the
-- leader up to it (bring_leader_to_route_level).
function route_level(dungeon)
  local route = RouteDescTable ~= nil and RouteDescTable[dungeon + 1] or nil
  return route ~= nil and route.recommended_level or nil
end

-- The leader, when below the current route's level, is brought up to it;
-- nothing where the route names none. The leader's handle, or nil.
function bring_leader_to_route_level()
  local player = Dungeon.get_player_handle()
  local level = route_level(Dungeon.get_dungeon_id())
  if player ~= nil and level ~= nil and Actor.get_actor_level(player) < level then
    Actor.set_actor_level(player, level)
  end
  return player
end

-- A floor whose first rounds come to more than the leader's HP raises his
-- greatest HP (and his HP) to `hit_points`, so that he lives to see what the
-- floor is for; a leader with more keeps his.
function raise_leader_hitpoints(leader, hit_points)
  if Actor.get_max_hitpoint(leader) < hit_points then Actor.set_max_hitpoint(leader, hit_points) end
end

-- A route's question at a gate: the question itself, and on a line of its
-- own the level its floors are met at, when its record names one.
function route_question(dungeon, question)
  local level = route_level(dungeon)
  if level == nil then return question end
  return question .. "\n" .. fmt.format(ConstText.get("Route_MetAtLevel"), level)
end

-- A floor's first turn never opens with a foe beside the player: the
-- enemies the set-up placed within `clearance` cells of him (the larger of
-- the two distances) are sent to the far corner of the floor. A dungeon that
-- wants it calls start_setup_watch from its "setup_flags", watch_spawned
-- from its "spawn_event" (its floors announce their spawns,
-- enable_spawnevent) and send_foes_off_start from its "setup".
local SetUpWatch = {active = false, placed = {}}

function start_setup_watch()
  SetUpWatch.active = true
  SetUpWatch.placed = {}
end

function watch_spawned(id)
  if SetUpWatch.active then table.insert(SetUpWatch.placed, id) end
end

local function distance(a, b)
  local dx, dy = a.x - b.x, a.y - b.y
  if dx < 0 then dx = -dx end
  if dy < 0 then dy = -dy end
  return dx > dy and dx or dy
end

function send_foes_off_start(clearance)
  SetUpWatch.active = false
  local placed = SetUpWatch.placed
  SetUpWatch.placed = {}
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  local size = FloorDesc.map_size
  local far = {x = at.x * 2 < size[1] and size[1] - 2 or 1, y = at.y * 2 < size[2] and size[2] - 2 or 1}
  for _, id in ipairs(placed) do
    if Actor.get_actor_category(id) == eActorCategory.Enemy and Actor.is_alive(id) and
        distance(GameObj.get_points(id), at) <= clearance then
      Dungeon.put_gameobj(id, far.x, far.y)
    end
  end
end
