-- Sparring Grounds, the plain arena: the yards whose match is not written
-- yet. One empty hall and its stairs.
FloorDesc = sparring_yard {
  map_size = {60, 30},
  player_point = {20, 10},
}
