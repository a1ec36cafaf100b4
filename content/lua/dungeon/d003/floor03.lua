-- Riddle Gallery, floor 3: puzzle 3, "Moss Garden": a garden of crawlers asleep in the moss.
FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {10, 12},
  enable_announce = false,
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 4, 1, -1}, -- moss crawlers
  },
  init_enemy_count = 4,
  max_enemy_count = 4,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

function enter_floor()
  riddle_gallery_reached()
  lay_way_down_near_player({{22, 0}, {22, 1}, {22, -1}, {21, 0}})
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  Actor.add_item(player, eItemCategory.Drug, eDrugType.SleepingDrink)
end
