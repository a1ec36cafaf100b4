-- Riddle Gallery, floor 8: puzzle 8, "Narrow Room": a cramped room with two crawlers and nowhere to run.
FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {20, 12},
  player_point = {5, 6},
  enable_announce = false,
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 2, 1, -1}, -- crawlers
  },
  init_enemy_count = 2,
  max_enemy_count = 2,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

function enter_floor()
  riddle_gallery_reached()
  lay_way_down_near_player({{10, 0}, {10, 1}, {10, -1}, {9, 0}})
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  Actor.add_item(player, eItemCategory.Drug, eDrugType.Antidote)
end
