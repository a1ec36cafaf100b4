-- Riddle Gallery, floor 7: puzzle 7, "Bound Feet": the player starts bound while crawlers close in.
FloorDesc = {
  zone_name = "Riddle Gallery",
  map_type = 0,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {30, 20},
  player_point = {7, 10},
  enable_announce = false,
  enemies = {
    {eActorType.Half, eActorRank.Rank01, 1, -1, -1, 3, 1, -1}, -- crawlers
  },
  init_enemy_count = 3,
  max_enemy_count = 3,
  generator = {{1, 1}}, -- one big room
  generator_desc = {
    BigOneRoom = { big_ratio = 100, medium_ratio = 0, small_ratio = 0 },
  },
}

function enter_floor()
  riddle_gallery_reached()
  lay_way_down_near_player({{15, 0}, {15, 1}, {15, -1}, {14, 0}})
  local player = Dungeon.get_player_handle()
  if player == nil then return end
  Actor.set_condition(player, eConditionType.Bind)
  Actor.add_item(player, eItemCategory.Drug, eDrugType.GreenTea)
end
