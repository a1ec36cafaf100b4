-- Riddle Gallery, floor 6: puzzle 6, "Sleeping Guard": one crawler stands guard; a sleeping draught may pass it.
FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {30, 20},
  player_point = {7, 10},
  enable_announce = false,
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 1, 1, -1}, -- the guard
  },
  init_enemy_count = 1,
  max_enemy_count = 1,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

function enter_floor()
  riddle_gallery_reached()
  lay_way_down_near_player({{16, 0}, {16, 1}, {16, -1}, {15, 0}})
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  Actor.add_item(player, eItemCategory.Drug, eDrugType.DeepSleepDrug)
end
