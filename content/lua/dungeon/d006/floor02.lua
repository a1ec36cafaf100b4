-- Flooded Halls, floor 2: one hall. When the first turn is about to start a
-- nest of shards gathers east of the player (swollen ones in the middle,
-- glinting and humming ones around them) and reciters of ranks 1, 2 and 4
-- stand to the west: a burst in the nest sets the whole of it off.
FloorDesc = {
  zone_name = "Shard Nest",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {50, 30},
  player_point = {20, 15},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 0,
  generator = {{1, 1}},
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

local function find_player()
  for actor_type = 0, 163 do
    local handle = Dungeon.find_actor(eActorCategory.Player, actor_type)
    if handle ~= nil then return handle end
  end
  return nil
end

-- The nest: a block of four by three, swollen shards inside, the others on its rim.
local function place_nest(at)
  for dy = -1, 1 do
    for dx = 4, 7 do
      local kind = eActorType.AlienbitC
      if dy ~= 0 and (dx == 4 or dx == 7) then kind = eActorType.AlienbitB end
      if dy == -1 and dx == 5 then kind = eActorType.AlienbitA end
      Dungeon.create_actor(eActorCategory.Enemy, kind, 0, 2, 0, at.x + dx, at.y + dy)
    end
  end
end

local function place_reciters(at)
  local ranks = {1, 2, 4}
  for i, rank in ipairs(ranks) do
    Dungeon.create_actor(eActorCategory.Enemy, eActorType.Tambrolle, rank, 2, 0, at.x - 5, at.y - 3 + 2 * i)
  end
end

function enter_floor()
  local player = find_player()
  if player == nil then return end
  local at = GameObj.get_points(player)
  place_nest(at)
  place_reciters(at)
end
