-- Riddle Gallery, floor 1. The puzzle menu reads PazzleDescTable from this
-- file: the puzzles in order (the menu starts puzzle i + 1 at index i and
-- shows those solved so far and the next).
PazzleDescTable = {
  { name = "First Light", description = "Reach the stairs with poison in your veins." },
  { name = "Two Doors", description = "Only one of the wisps tells the truth." },
  { name = "Moss Garden", description = "Cross the room without waking a crawler." },
  { name = "Hungry Hall", description = "A long hall and one rice cake. Make it last." },
  { name = "Snare Walk", description = "The way to the stairs is laid with snares. Step where they are not." },
  { name = "Sleeping Guard", description = "A sleeping draught, a crawler in the way. Choose the moment." },
  { name = "Bound Feet", description = "You start bound to the spot while the crawlers close in." },
  { name = "Narrow Room", description = "No room to run: every turn counts." },
  { name = "Last Gallery", description = "Everything you learnt in the rooms before, all at once." },
}

FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 30},
  player_point = {5, 5},
  enable_announce = false,
  init_enemy_count = 0,
  max_enemy_count = 0,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

-- The first turn is about to start: the player sets out poisoned, ten turns
-- of a tenth of his HP each, and regenerating slowly, so the poison costs
-- much of his HP but not all of it. He carries a lamp card to read.
function enter_floor()
  riddle_gallery_reached()
  lay_way_down_near_player({{28, 18}, {27, 18}, {28, 17}, {26, 16}})
  local player = Dungeon.find_actor(eActorCategory.Player, eActorType.Talvo)
  if player == nil then return end
  Actor.set_condition(player, eConditionType.Poisoning)
  Actor.set_condition(player, eConditionType.Regenerate)
  Actor.add_item(player, eItemCategory.Card, eCardType.BookOfLight)
end
