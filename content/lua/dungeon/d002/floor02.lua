-- Glass Steps, floor 2.
FloorDesc = {
  zone_id = 3,
  zone_name = "Glass Steps",
  bgm_id = 7,
  map_type = 0,
  mapchip_id = 3,
  map_size = {48, 30},
  player_point = {40, 24},
  init_enemy_count = 4,
  max_enemy_count = 6,
  enemy_pop_interval = 45,
  generator = {{6, 1}},
  enemies = {
    {17, 1, 3, -1, -1, 4, 3, -1},
    {18, 1, 3, -1, -1, 4, 1, -1},
  },
}

-- The guardian of the steps waits on this floor; the floor is won once it falls.
glass_guardian = nil

function enter_floor()
  glass_guardian = Dungeon.create_actor(eActorCategory.Boss, 18, 1, 4, eRPFlags.WithoutShop)
  if glass_guardian ~= nil then Dungeon.add_boss_handle(glass_guardian) end
end

-- Asked after a death while a guardian is registered.
function isAchievedGoal()
  if Dungeon.get_actor_count(eActorCategory.Boss) == 0 then
    Dungeon.set_game_flags(eGameFlags.GameClear)
  end
end
