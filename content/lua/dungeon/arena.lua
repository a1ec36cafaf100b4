-- The one-hall floor several sample dungeons are fought on: one of the
-- common scripts, run in every dungeon's state before its own files.

-- A floor description of one big room named `zone_name`, with no
-- announcement and nobody coming but what the floor's own set-up places.
-- `own` holds what is the floor's own (its size and start, a boss or
-- stronghold floor's type, an enemy table) and wins over the arena's fields.
function one_room_floor(zone_name, own)
  local desc = {
    zone_name = zone_name,
    map_type = 0,
    mapchip_id = 0,
    bgm_id = 3,
    enable_announce = false,
    init_enemy_count = 0,
    max_enemy_count = 0,
    enemy_pop_interval = 0,
    monsterhouse_rate = 0,
    generator = {{1, 1}}, -- one big room
    generator_desc = {
      BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
    },
  }
  for key, value in pairs(own) do desc[key] = value end
  return desc
end
