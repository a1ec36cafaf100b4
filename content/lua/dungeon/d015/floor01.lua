-- Tinker's Loft, floor 1: one cluttered hall, without enemies.
FloorDesc = one_room_floor("Tinker's Loft", {
  map_size = {60, 30},
  player_point = {20, 10},
})
