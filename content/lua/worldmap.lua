-- The world map. Sprite numbers are frames of the map sheet (menu texture 29);
-- positions are places on the 1280 x 720 screen.
-- The pieces of the map the story opens: { sheet frame, x, y }.
VendalMapLayerData = {
  { 2, 40, 440 },   -- the lowlands round the camp
  { 1, 640, 330 },  -- the lantern hills
  { 3, 800, 60 },   -- the glass heights
  { 4, 200, 150 },  -- the market road
}

-- The first rule that applies decides which pieces show (bit i: piece i): a
-- rule applies while its game flag is set or the current dungeon is listed.
VendalMapLayerFlagData = {
  { open_flag = eGF.route_02_clear, map_layer = 15 },
  { open_flag = eGF.open_route_07, map_layer = 11 },
  { now_dungeons = { 2 }, map_layer = 5 },
  { now_dungeons = { 0, 1 }, map_layer = 3 },
}

-- Where the camp's guide can send the player once she has spoken to him,
-- each offered while its flag is set; sprite_id is the name plate's frame,
-- sprite_x and sprite_y where the pin stands.
FastTravelData = {
  { name = "Lantern Caves", open_flag = eGF.open_route_01, sprite_id = 9, sprite_x = 800, sprite_y = 500,
    dungeon_id = 1, floor_count = 1 },
  { name = "Glass Steps", open_flag = eGF.open_route_02, sprite_id = 10, sprite_x = 960, sprite_y = 210,
    dungeon_id = 2, floor_count = 1 },
  { name = "Lamp Market", open_flag = eGF.open_route_07, sprite_id = 11, sprite_x = 440, sprite_y = 260,
    dungeon_id = 7, floor_count = 1 },
}

-- Where the player's picture stands while the current floor lies in a zone.
ZonePosList = {
  { 0, 300, 580 },  -- the camp
  { 1, 790, 470 },  -- the caves' upper galleries
  { 3, 950, 190 },  -- the glass steps
}
