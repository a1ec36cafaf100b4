-- Dungeon 12: the Sparring Grounds, where the characters are met in each
-- of their forms. Forty-three yards, each with a match of its own (the plain
-- arena, floor04.lua, is only the table's fallback). Yards 1 to 3 are Wren's: her barrages
-- against her own enemy forms, her partner form hard pressed, and her boss
-- form; yard 4 is the fairy pond, yard 14 Brisvane's (a hall with a shop), and yard 9 the
-- masked dancer's boss form, with Sorvelle and Nevelisk as partners; yards 15
-- and 16 are Pellidor's river room and her partner form's match; yard 10 the
-- winged boss's nest; yard 11 the hall of the hollow keeper; yards 12 and 13
-- are Faldune's: her partner form with an enemy of hers and her rabbits, and
-- her boss form; yard 17 the den of the leaping Wulfraines and Dolvane's herd;
-- yard 18 the night camp of the dream eaters, archers and the judge; yard 19
-- the commander's throne room and yard 20 the shrine maiden boss's shrine;
-- yard 21 the devil treant's grove; yards 22 to 25 the sword lord's four forms;
-- yard 26 Tirnessa's forge and yard 27 her junk yard; yard 28 the great angel's
-- shrine hall; yard 29 Sulvarde's bamboo grove; yard 30 the cloud floor; yard 31
-- the riddler's bazaar; yard 32 the winter garden and yard 33 the three skies;
-- yard 34 the fairies' glade and the slugs' pond, yard 35 the training room
-- with its sandbag; yards 36 and 37 the ice fairy's, leading and as the partner;
-- yards 38 and 39 the mask dancer's and the fairy of the elements'; yard 40 the
-- thieves' corridors and yard 41 the star witch's boss form; yard 42 Festrel's
-- guard and yard 43 Suvanne's room.
DungeonDesc = {
  shop_rate = 0,
  monsterhouse_rate = 0,
  -- {{first floor, last floor}, floor file entry}, the last match winning:
  -- the plain arena first, for any yard from 4 on that has no row below.
  floor_script_table = {
    {{4, 0}, 4},
    {{4, 4}, 5}, -- the fairy pond (fairy_pond.lua)
    {{14, 14}, 6}, -- Brisvane's yard (floor14.lua)
    {{5, 5}, 7}, -- the frozen queen's pond room (floor05.lua)
    {{6, 6}, 8}, -- the star empress's hall (floor06.lua)
    {{9, 9}, 9}, -- yard 9: the masked dancer's boss form (floor09.lua)
    {{7, 7}, 10}, -- yard 7: the barracks (floor07.lua)
    {{8, 8}, 11}, -- yard 8: Dolvane's (floor08.lua)
    {{15, 15}, 12}, -- yard 15: Pellidor's river room (floor15.lua)
    {{16, 16}, 13}, -- yard 16: Pellidor as the partner, a pack and her boss form (floor16.lua)
    {{10, 10}, 14}, -- yard 10: the winged boss's nest (floor10.lua)
    {{11, 11}, 15}, -- yard 11: the hall (floor11.lua)
    {{12, 12}, 16}, -- yard 12: Faldune as the partner, her enemy form and its rabbits (floor12.lua)
    {{13, 13}, 17}, -- yard 13: Faldune's boss form (floor13.lua)
    {{17, 17}, 18}, -- yard 17: the den (floor17.lua)
    {{19, 19}, 19}, -- yard 19: the commander's throne room (floor19.lua)
    {{20, 20}, 20}, -- yard 20: the shrine maiden boss's shrine (floor20.lua)
    {{18, 18}, 21}, -- yard 18: the night camp (floor18.lua)
    {{21, 21}, 22}, -- yard 21: the devil treant's grove (floor21.lua)
    {{26, 26}, 23}, -- yard 26: the forge (floor26.lua)
    {{28, 28}, 24}, -- yard 28: the great angel's shrine hall (floor28.lua)
    {{27, 27}, 25}, -- yard 27: the junk yard (floor27.lua)
    {{31, 31}, 26}, -- yard 31: the bazaar (floor31.lua)
    {{22, 22}, 27}, -- yard 22: the sword lord's first form (floor22.lua)
    {{23, 23}, 28}, -- yard 23: its still form and the five minions (floor23.lua)
    {{24, 24}, 29}, -- yard 24: its third form among the player's goods (floor24.lua)
    {{25, 25}, 30}, -- yard 25: its last form with the beams (floor25.lua)
    {{30, 30}, 31}, -- yard 30: the cloud floor (floor30.lua)
    {{29, 29}, 32}, -- yard 29: the bamboo grove (floor29.lua)
    {{32, 32}, 35}, -- yard 32: the winter garden (floor32.lua)
    {{33, 33}, 36}, -- yard 33: the three skies (floor33.lua)
    {{34, 34}, 33}, -- yard 34: the glade and the pond (floor34.lua)
    {{35, 35}, 34}, -- yard 35: the training room (floor35.lua)
    {{36, 36}, 37}, -- yard 36: the ice fairy's frost room (floor36.lua)
    {{37, 37}, 38}, -- yard 37: the partner ice fairy beside a crowded hall (floor37.lua)
    {{38, 38}, 39}, -- yard 38: the elements' pond (floor38.lua)
    {{39, 39}, 40}, -- yard 39: the seasons' meadow (floor39.lua)
    {{40, 40}, 41}, -- yard 40: the thieves' corridors (floor40.lua)
    {{41, 41}, 42}, -- yard 41: the star witch's boss form (floor41.lua)
    {{42, 42}, 43}, -- yard 42: Festrel's guard (floor42.lua)
    {{43, 43}, 44}, -- yard 43: Suvanne's room (floor43.lua)
  },
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
  traps = {{{1, 0}, {0, 0}}}, -- none laid when a yard is built
}

-- {category, type, weight, value range, {first yard, last yard}}; the hall's
-- rows are what its keeper's dream scatters.
ItemDropTable = {
  {eItemCategory.Food, 1, 1},
  {eItemCategory.Food, 0, 5, nil, {11, 11}},
  {eItemCategory.Drug, 0, 5, nil, {11, 11}},
}

TrapTable = {
  {eItemCategory.Trap, eTrapType.Hunger, 5, nil, {11, 11}},
  {eItemCategory.Trap, eTrapType.Slow, 5, nil, {11, 11}},
  {eItemCategory.Trap, eTrapType.Pitfall, 2, nil, {11, 11}},
}

-- Yard 14's shop (its floor script opens it): four goods, loaves and potions.
ShopTable = {
  {
    item_count = {{4, 1}},
    items = {{eItemCategory.Food, 0, 10}, {eItemCategory.Drug, 0, 5}},
    shop_type = 0,
  },
}

-- The yard's leader, brought up to the route's level (routes.lua), so that
-- a new game's character lives through the match, and rested: each match
-- starts whole, whatever the last one cost; nil without one.
function sparring_leader()
  local player = bring_leader_to_route_level()
  if player ~= nil then Actor.set_hitpoint(player, Actor.get_max_hitpoint(player)) end
  return player
end

-- The arena a yard is fought in: the one-room floor (arena.lua) of the
-- grounds. `own` holds what is the yard's own (its size and start, a boss
-- floor's type, an enemy table) and wins over the arena's fields.
function sparring_yard(own)
  return one_room_floor("Sparring Grounds", own)
end

-- A boss yard's enemy table (the `enemies` of sparring_yard): what its boss
-- calls, crawlers and wisps at `level`, the crawlers twice as often.
-- {type, rank byte, level, x, y, -, weight, -} each.
function sparring_callers(level)
  return {
    {eActorType.Half, 0, level, -1, -1, 0, 10, 0},
    {eActorType.Pemberlin, 0, level, -1, -1, 0, 5, 0},
  }
end

-- The yard's match, set up as the floor is entered: set_up(leader, start)
-- with the leader (sparring_leader) and the cell it starts on; nothing
-- without a leader.
function sparring_match(set_up)
  enter_floor = function()
    local leader = sparring_leader()
    if leader == nil then return end
    set_up(leader, GameObj.get_points(leader))
  end
end

-- Every yard is left by its stairs (on the last yard they end the run), laid
-- a few steps west of the start, where no match stands.
local YardStairs = {{-3, 0}, {-3, 1}, {-3, -1}, {0, 3}, {0, -3}}
function lay_yard_stairs()
  lay_way_down_near_player(YardStairs)
end
setup = lay_yard_stairs
