function enter_floor() Dungeon.create_item(nil) end
