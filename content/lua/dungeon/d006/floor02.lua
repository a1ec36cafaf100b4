-- Flooded Halls, floor 2: one hall. When the first turn is about to start a
-- nest of swollen shards closes around the player (every neighbouring cell
-- and a row beyond the east side), glinting shards and a humming one hover at
-- the hall's far east, and reciters of ranks 1, 2 and 4 stand to the west. A
-- swollen shard that bursts beside the player sets the whole nest off.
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

local function place(kind, rank, x, y)
  Dungeon.create_actor(eActorCategory.Enemy, kind, rank, 2, 0, x, y)
end

-- The nest: swollen shards on the eight cells around the player and on the
-- three beyond its east side.
local function place_nest(at)
  for dy = -1, 1 do
    for dx = -1, 2 do
      if dx ~= 0 or dy ~= 0 then place(eActorType.AlienbitC, 0, at.x + dx, at.y + dy) end
    end
  end
end

-- Out of reach at first: two glinting shards and a humming one far east.
local function place_hoverers(at)
  place(eActorType.AlienbitB, 0, at.x + 15, at.y - 4)
  place(eActorType.AlienbitB, 0, at.x + 15, at.y + 4)
  place(eActorType.AlienbitA, 0, at.x + 14, at.y)
end

local function place_reciters(at)
  local ranks = {1, 2, 4}
  for i, rank in ipairs(ranks) do
    place(eActorType.Tambrolle, rank, at.x - 13, at.y - 4 + 2 * i)
  end
end

function enter_floor()
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  local at = GameObj.get_points(player)
  place_nest(at)
  place_hoverers(at)
  place_reciters(at)
end
