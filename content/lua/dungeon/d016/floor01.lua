-- Old Fort, floor 1: one hall of fallen stones, without enemies.
FloorDesc = one_room_floor("Old Fort", {
  map_size = {60, 30},
  player_point = {20, 10},
})
