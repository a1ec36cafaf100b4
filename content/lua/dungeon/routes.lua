-- The routes: one record per dungeon id, by position (RouteDescTable[1] is
-- dungeon 0). A new game enters dungeon 1. This file is plain data: it also
-- runs in the title's state, which has no dungeon library.
RouteDescTable = {
  { -- dungeon 0: the home camp, a single quiet floor
    name = "Tallow Camp",
    description = "The camp at the mouth of the caves, where every expedition starts.",
    rule = "No enemies here. Rest, sort your pack and set out.",
    stronghold = true,
    record_result = false,
    invalid_trophy = true,
    inventory_capacity = 24, -- the caves' pack: a bag filled there is kept whole at home
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}, {52, -1}}, -- Wren or Dunvelle leads from the camp
    order = 0,
  },
  { -- dungeon 1: the first expedition
    name = "Lantern Caves",
    description = "Damp galleries lit by glowing moss. Deeper floors open once the lowest chamber is cleared.",
    rule = "Bring a partner. Items found here may be kept.",
    story_type = 0,
    difficulty = 1,
    curse_rate = 5,
    mimic_rate = 3,
    inventory_capacity = 24,
    unidentified_items = 16, -- drugs stay unknown until made during this visit
    clear_flag = 40,
    floor_count = {4, 6},
    caution_turn_count = {900, 1200, 1500},
    player_exp_rate = 100,
    partner_exp_rate = 120,
    appraisal_cost = {20, 4, 5, 1.1},
    combine_cost = 80, -- dwimbles for a combination at the cross menu's shop
    tag_combine_cost = 20, -- half (rounded up) for a tag of the same kind
    blending_cost = 2,
    smithing_const = 15,
    item_recipe_mode = {1, 0, 1},
    partner_filter = {46, 47},
    entry_point = {{1, -1}, {2, 41}, {4, 42}, {64, -1}}, -- 64: the camp's route gate
    available_players = {{45, -1}, {48, 43}},
    next_dungeon_id = 0, -- every run ends back in the camp, lost or cleared
    next_dungeon_scrpit = 1, -- the camp's floor file
    order = 1,
    prize = {
      -- Each prize is {category, type, value}: levels for weapons and shields,
      -- added uses for tags, the capacity of a gap bag, the amount of coins.
      first_time = {
        {how_to_get = 1, prize_list = {{5, 3, 0}, {12, 0, 25}}},
        -- two tokens of merit (announced together), a freeze tag with 3 more
        -- uses, a gap bag of 5 and a purse of 500 coins
        {how_to_get = 1, prize_list = {{9, 20}, {9, 20}, {6, 2, 3}, {7, 0, 5}, {9, 1, 500}}},
      },
      after_the_first = {
        {how_to_get = 0, get_count = 2, prize_list = {{3, 1}, {4, 2}, {10, 6, 3}}},
        {how_to_get = 0, get_count = 1, prize_list = {}}, -- nothing to draw from: gives nothing
        {how_to_get = 1, prize_list = {{0, 1, 2}}},        -- a weapon two levels up
      },
    },
  },
  { -- dungeon 2: a short trial without the pack
    name = "Glass Steps",
    description = "Two narrow floors of brittle crystal.",
    rule = "You enter with nothing and may carry little, and the steps hold you for one minute only.",
    skin_dive = true,
    time_limit = 1, -- minutes: the HUD counts it down
    solo = true,
    obf_disable = true,
    retry_disable = true, -- a trial is taken once: a lost run offers no second try
    level_limit = 10,
    floor_count = {2, 2},
    caution_turn_count = {300, 450, 600},
    combine_cost = 80,
    healing_ratio = 0.02,
    entry_point = {{64, -1}}, -- the camp's route gate
    available_players = {{45, -1}},
    order = 2,
    prize = {
      first_time = {
        {how_to_get = 0, get_count = 1, prize_list = {{2, 7, 0}}},
      },
    },
  },
  { -- dungeon 3: a puzzle dungeon; its puzzles are listed by its first floor file
    name = "Riddle Gallery",
    description = "Set rooms that open one after another as each is solved.",
    rule = "Items and levels are given for each puzzle.",
    pazzle = true, -- every floor starts from nothing: no pack, level 1
    record_result = false,
    floor_count = {9, 9}, -- one floor per puzzle, chosen at the gate
    caution_turn_count = {0, 0, 0},
    next_dungeon_id = 3, -- the gallery leads back into itself: a lost puzzle starts again
    entry_point = {{64, -1}}, -- the camp's route gate
    available_players = {{45, -1}},
    order = 3,
  },
  { -- dungeon 4: one floor for each way of laying out a floor
    name = "Turning Halls",
    description = "Halls that never keep their shape: spirals, a great hall, four chambers, severed rooms.",
    rule = "Every floor holds a monster house. Nobody knows how deep the halls go. Your pack holds 25 here; back in camp, what is over 24 goes to the warehouse. Come armed.",
    secrete_floor_count = true, -- the HUD shows a mark instead of the floor count
    floor_selectable = true, -- the start floor is dialled at the gate, up to past the deepest reached
    difficulty = 2,
    inventory_capacity = 25, -- a roomier pack for the long halls
    obf_filter = 0x1F, -- the crafting shop offers no equipment fusion in the halls
    floor_count = {9, 9},
    caution_turn_count = {900, 1200, 1500},
    entry_point = {{64, -1}}, -- the camp's route gate
    available_players = {{45, -1}},
    order = 4,
  },
  { -- dungeon 5: one hall with a snare of every kind
    name = "Snare Gallery",
    description = "A long hall where every kind of snare lies in one row.",
    rule = "Step where you like. Each snare shows what it does.",
    pazzle = true, -- every snare fires and none wears out; no pack, level 1
    record_result = false,
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}},
    order = 5,
  },
  { -- dungeon 6: a flooded floor with swimming slugs, a nest of shards, then a reed pond
    name = "Flooded Halls",
    description = "Halls sunk in deep water, a nest of humming shards, and a reed pond at the bottom.",
    rule = "Mind the swimmers, and keep clear of a swollen shard.",
    floor_count = {3, 3},
    caution_turn_count = {600, 800, 1000},
    available_players = {{45, -1}},
    order = 6,
  },
  { -- dungeon 7: a market square whose keeper keeps the stairs, and its cellar shop
    name = "Lamp Market",
    description = "A walled square of stalls under paper lamps, and a cellar shop below it.",
    rule = "Pay before you leave. Goods carried out unpaid are stolen.",
    stronghold = true,
    record_result = false,
    invalid_trophy = true,
    floor_count = {2, 2},
    caution_turn_count = {0, 600, 800},
    available_players = {{45, -1}},
    order = 7,
  },
  { -- dungeon 8: a short trail whose finds are kept when the run ends
    name = "Pack Trail",
    description = "A quiet hall with a few finds lying along the way.",
    rule = "Whatever you carry out is kept in your storage.",
    record_result = false,
    invalid_trophy = true,
    floor_count = {2, 2},
    caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}},
    order = 8,
  },
  { -- dungeon 9: terraces where things grow, are dug up and given
    name = "Overgrown Terraces",
    description = "Stepped gardens gone wild: shoots, mushrooms, old baskets and a shrine among the flowers.",
    rule = "Cut what grows, dig what is buried, and mind whose flowers you tread on.",
    record_result = false,
    invalid_trophy = true,
    floor_count = {2, 2},
    caution_turn_count = {0, 0, 0},
    entry_point = {{1, -1}}, -- offered at the camp's route gate, as the caves are
    available_players = {{45, -1}},
    order = 9,
  },
  { -- dungeon 10: a trial of landforms that strike, bind or strengthen
    name = "Ember Trials",
    description = "Forges, bogs and mines below; a burning trial in the hall beneath.",
    rule = "Mind what lies on the floor.",
    record_result = false,
    invalid_trophy = true,
    floor_count = {2, 2},
    caution_turn_count = {0, 0, 0},
    entry_point = {{1, -1}}, -- the camp's gate, beside the caves
    available_players = {{45, -1}},
    order = 10,
  },
  { -- dungeon 11: one hall of foes where the spell cards are tried
    name = "Card Hall",
    description = "Two bare halls where a few foes wait to be struck by cards.",
    rule = "You carry your own spell cards; more lie on the floor.",
    record_result = false,
    invalid_trophy = true,
    floor_count = {2, 2},
    caution_turn_count = {0, 0, 0},
    entry_point = {{1, -1}}, -- the camp's gate
    available_players = {{45, -1}},
    order = 11,
  },
  { -- dungeon 12: the Sparring Grounds, where the characters are met in every form
    name = "Sparring Grounds",
    description = "Forty-three walled yards where the camp's fighters spar, each yard with its own match.",
    rule = "Every yard is one match, fought at level 20 at least, rested. The first three are Wren's: alone, beside a partner, and against her own shadow.",
    recommended_level = 20, -- the leader is brought up to it (ways.lua)
    floor_count = {43, 43},
    caution_turn_count = {0, 0, 0},
    entry_point = {{1, -1}}, -- the camp's gate
    -- the main character, Thorvel, Tulveth, Slumbrova, Tirnessa, Sulvarde, Selvarth, Vossamer, Wobb, Tremvalde, Durvalt,
    -- the two sea slugs, the mask dancer, the fairy of the elements, Festrel, the ice fairy and Bendrel
    available_players = {{45, -1}, {7, -1}, {8, -1}, {130, -1}, {9, -1}, {18, -1}, {17, -1}, {15, -1}, {16, -1}, {22, -1}, {23, -1},
      {58, -1}, {56, -1}, {161, -1}, {163, -1}, {36, -1}, {162, -1}, {30, -1}},
    order = 12,
  },
  { -- dungeon 13: a windswept hall of storm-callers
    name = "Gale Ridge",
    description = "A bare ridge hall where the wind never drops and the storm-callers wait in a row.",
    rule = "Keep out of a caller's line when it draws breath.",
    record_result = false,
    invalid_trophy = true,
    recommended_level = 10, -- the leader is brought up to it (ways.lua)
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    entry_point = {{1, -1}}, -- the camp's gate
    partner_filter = {2},    -- Pelk walks with the party here
    available_players = {{45, -1}, {2, -1}}, -- the main character, or Pelk
    order = 13,
  },
  { -- dungeon 14: Reed Crossing, the side tale of story kind 1
    name = "Reed Crossing",
    description = "A ferry landing on the far bank, where the first side tale begins.",
    rule = "Rest here before the crossing. Leaving the tale puts away what it gave unless it is told to its end.",
    story_type = 1,
    stronghold = true,
    clear_flag = 335,
    record_result = false,
    invalid_trophy = true,
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}},
    order = 14,
  },
  { -- dungeon 15: Tinker's Loft, the side tale of story kind 2
    name = "Tinker's Loft",
    description = "The attic workshop of an old tinker, crammed with half-made things.",
    rule = "A side tale: giving up ends the run as in any route.",
    story_type = 2,
    clear_flag = 373,
    record_result = false,
    invalid_trophy = true,
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}},
    order = 15,
  },
  { -- dungeon 16: Old Fort, the side tale of story kind 3
    name = "Old Fort",
    description = "A ruined hill fort whose tale opens only late in the main one.",
    rule = "A side tale: giving up is offered only once its chapter has begun.",
    story_type = 3,
    clear_flag = 394,
    record_result = false,
    invalid_trophy = true,
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}},
    order = 16,
  },
  { -- dungeon 17: Lighthouse Steps, the side tale of story kind 4
    name = "Lighthouse Steps",
    description = "The winding stair of a dark lighthouse on the cliffs.",
    rule = "A side tale: giving up ends the run as in any route.",
    story_type = 4,
    clear_flag = 390,
    record_result = false,
    invalid_trophy = true,
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}},
    order = 17,
  },
  { -- dungeon 18: a puppeteers' workshop hall
    name = "Doll Workshop",
    description = "A long hall of workbenches where the puppeteers keep their dolls on strings.",
    rule = "Strike a puppeteer and her dolls come to her aid.",
    record_result = false,
    invalid_trophy = true,
    floor_count = {1, 1},
    caution_turn_count = {0, 0, 0},
    entry_point = {{1, -1}}, -- the camp's gate
    partner_filter = {1},    -- Dremola walks with the party here
    available_players = {{45, -1}, {1, -1}}, -- the main character, or Dremola
    order = 18,
  },
  { -- dungeon 19: an extra route, shown with its information page at the camp's route gate
    name = "Moth Hollow",
    description = "A hollow under the camp's hill where pale moths circle the lanterns. One short floor.",
    rule = "Weapons and shields found here stay unknown until tried. The pack holds 20 items.",
    difficulty = 3,
    inventory_capacity = 20,
    unidentified_items = 3, -- weapons (bit 0) and shields (bit 1)
    floor_count = {1, 1},
    caution_turn_count = {600, 900, 1200},
    entry_point = {{64, -1}}, -- the camp's route gate
    partner_filter = {46, 47},
    available_players = {{45, -1}, {52, -1}},
    next_dungeon_id = 0, -- back to the camp
    next_dungeon_scrpit = 1,
    order = 5,
  },
}

-- Texts shown when a route is cleared.
RouteClearResultMessage = {
  "The lowest chamber falls silent.",
  "The crystal stairs ring behind you.",
  "The halls stop turning, for now.",
}

-- Zones: {dungeon id, first floor, last floor, value, name}.
ZoneDescTable = {
  {1, 1, 2, -1, "Upper Galleries"},
  {1, 3, 4, -1, "Moss Halls"},
  {1, 5, 6, -1, "Sunken Vault"},
  {2, 1, 2, -1, "Glass Steps"},
  {4, 1, 2, -1, "Spiral Ways"},
  {4, 3, 3, -1, "Great Hall"},
  {4, 4, 5, -1, "Four Chambers"},
  {4, 6, 6, -1, "Severed Rooms"},
  {4, 7, 7, -1, "Grid Halls"},
  {4, 8, 8, -1, "Shifting Depths"},
  {4, 9, 9, -1, "Hall of Rooms"},
}
