-- The world map. Sprite numbers index the world map's picture table.
-- Layers laid over the map: { sprite, x, y } in map-image pixels.
VendalMapLayerData = {
  { 0, 0, 0 },      -- the coast
  { 1, 640, 220 },  -- the old bridge
  { 2, 980, 410 },  -- the tower district
}

-- The first rule that applies decides which layers show (bit i: layer i): a
-- rule applies while its game flag is set or the current dungeon is listed.
VendalMapLayerFlagData = {
  { open_flag = eGF.route_02_clear, map_layer = 7 },
  { now_dungeons = { 2 }, map_layer = 3 },
  { now_dungeons = { 0, 1 }, map_layer = 1 },
}

-- Fast-travel destinations, offered once their flag is set.
FastTravelData = {
  { name = "Harbour Gate", open_flag = eGF.open_route_01, sprite_id = 3, sprite_x = 210, sprite_y = 330,
    dungeon_id = 1, floor_count = 1 },
  { name = "Old Bridge", open_flag = eGF.route_01_clear, sprite_id = 4, sprite_x = 655, sprite_y = 240,
    dungeon_id = 2, floor_count = 3, script_id = 1 },
}

-- Where the party marker stands while the current floor lies in a zone.
ZonePosList = {
  { 1, 220, 340 },
  { 2, 660, 250 },
}
