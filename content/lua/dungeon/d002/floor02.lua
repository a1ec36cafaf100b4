-- Glass Steps, floor 2.
FloorDesc = {
  zone_id = 3,
  zone_name = "Glass Steps",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  map_size = {48, 30},
  player_point = {40, 24},
  init_enemy_count = 2,
  max_enemy_count = 4,
  enemy_pop_interval = 45,
  generator = {{6, 1}},
  enemies = {
    {eActorType.Ghost, eActorRank.Rank01, 1, -1, -1, 4, 3, -1},    -- shades
    {eActorType.Gurdmk2, eActorRank.Rank01, 1, -1, -1, 4, 1, -1},  -- clockwork sentries
  },
}

-- The guardian of the steps waits on this floor; the floor is won once it falls.
glass_guardian = nil

-- The glass sentinel (the clockwork sentry's guardian record).
local GuardianType, GuardianRank, GuardianLevel = eActorType.Gurdmk2, eActorRank.Rank01, 1

local function create_guardian(x, y)
  if x ~= nil then
    return Dungeon.create_actor(eActorCategory.Boss, GuardianType, GuardianRank, GuardianLevel, eRPFlags.WithoutShop,
                                x, y)
  end
  return Dungeon.create_actor(eActorCategory.Boss, GuardianType, GuardianRank, GuardianLevel, eRPFlags.WithoutShop)
end

-- -1, 0 or 1.
local function sign(v)
  if v > 0 then return 1 elseif v < 0 then return -1 end
  return 0
end

local function abs(v) return v * sign(v) end

-- The direction of a step (dx, dy), rows growing southward.
local function step_direction(dx, dy)
  local D = eDirectionType
  local rows = {
    [-1] = {[-1] = D.NorthWest, [0] = D.North, [1] = D.NorthEast},
    [0] = {[-1] = D.West, [0] = D.South, [1] = D.East},
    [1] = {[-1] = D.SouthWest, [0] = D.South, [1] = D.SouthEast},
  }
  return rows[dy][dx]
end

-- The story scene before the first turn: the guardian rises out of the glass
-- four cells from the player, fades into sight, then walks two cells toward
-- him and stands facing him.
function prologue()
  local A = AdvSys
  local start = FloorDesc.player_point
  local px, py = start[1], start[2]
  local player = Dungeon.find_actor(eActorCategory.Player, eActorType.Talvo)
  if player ~= nil then
    local at = GameObj.get_points(player)
    px, py = at.x, at.y
  end
  -- Four cells off, north first; anywhere on the floor when none of them is free.
  local guardian = nil
  for _, off in ipairs({{0, -4}, {0, 4}, {-4, 0}, {4, 0}, {-3, -3}, {3, -3}, {-3, 3}, {3, 3}}) do
    guardian = guardian or create_guardian(px + off[1], py + off[2])
  end
  guardian = guardian or create_guardian()
  if guardian == nil then return end
  glass_guardian = guardian
  Dungeon.add_boss_handle(guardian)
  GameObj.set_alpha(guardian, 0)
  Actor.set_direction(guardian, eDirectionType.South)
  A.wait(0.2)
  coroutine.yield()

  for step = 1, 5 do
    GameObj.set_alpha(guardian, step / 5)
    A.wait(0.1)
    coroutine.yield()
  end

  local facing = eDirectionType.South
  for _ = 1, 2 do
    local at = GameObj.get_points(guardian)
    local dx, dy = sign(px - at.x), sign(py - at.y)
    -- Next to the player it stops.
    if abs(px - at.x) <= 1 and abs(py - at.y) <= 1 then break end
    facing = step_direction(dx, dy)
    GameObj.set_anim(guardian, eActorAnim.Walk_N + facing)
    Dungeon.put_gameobj(guardian, at.x + dx, at.y + dy)
    A.wait(0.25)
    coroutine.yield()
  end
  Actor.set_direction(guardian, facing)
  A.wait(0.3)
  coroutine.yield()
end

function enter_floor()
  -- Without the scene, or with it cut short, the guardian still stands, whole.
  if glass_guardian == nil or not Actor.is_alive(glass_guardian) then
    glass_guardian = create_guardian()
    if glass_guardian ~= nil then Dungeon.add_boss_handle(glass_guardian) end
  end
  if glass_guardian ~= nil then GameObj.set_alpha(glass_guardian, 1) end
end

-- Asked after a death while a guardian is registered. A fallen guardian
-- stays on the floor's list until the turn ends: its life counts.
function isAchievedGoal()
  if glass_guardian ~= nil and not Actor.is_alive(glass_guardian) then
    Dungeon.set_game_flags(eGameFlags.GameClear)
  end
end
