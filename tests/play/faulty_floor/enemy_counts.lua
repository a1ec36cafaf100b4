FloorDesc.init_enemy_count = 2147483647 FloorDesc.max_enemy_count = 2147483647
