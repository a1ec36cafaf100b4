-- Lighthouse Steps, floor 1: one round hall at the foot of the stair, without enemies.
FloorDesc = one_room_floor("Lighthouse Steps", {
  map_size = {60, 30},
  player_point = {20, 10},
})
