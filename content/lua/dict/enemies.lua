-- Encyclopedia, entry 1: the enemy families, one record per family (the
-- pages test each rank from origin_rank for count_rank ranks).
enemy_catalogue = {
  { no = 1, actor_type = 12, actor_category = 3, origin_rank = 0, count_rank = 2, icon = 0,
    name = "Moss Crawler", classname = "Crawler", fullname = "Glowing Moss Crawler", race = "Beast",
    properties = "Slow", entry = "Lantern Caves", text = "Eats the light it crawls over." },
  { no = 2, actor_type = 13, actor_category = 3, count_rank = 4, icon = 1,
    name = "Drip Wisp", classname = "Wisp", fullname = "Cave Drip Wisp", race = "Spirit",
    properties = "Floats", entry = "Lantern Caves", text = "Gathers where water falls." },
  { no = 3, actor_type = 15, actor_category = 3, origin_rank = 1, count_rank = 1, icon = 2,
    name = "Shale Biter", race = "Beast", entry = "Lantern Caves", text = "Chews through soft rock." },
  { no = 4, actor_type = 90, actor_category = 4, origin_rank = 3, count_rank = 1, icon = 3,
    name = "Hollow Warden", race = "Unknown", entry = "Sunken Vault", text = "Keeper of the lowest chamber." },
}
