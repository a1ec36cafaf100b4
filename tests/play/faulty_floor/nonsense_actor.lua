function enter_floor() Dungeon.create_actor("x", {}, nil) end
