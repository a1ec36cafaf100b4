-- Reed Crossing, floor 1: the ferry landing, a quiet stronghold floor, without enemies.
FloorDesc = one_room_floor("Reed Crossing", {
  floor_type = 2, -- stronghold
  map_size = {60, 30},
  player_point = {20, 10},
})
