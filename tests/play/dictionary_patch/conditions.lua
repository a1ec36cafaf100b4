-- Conditions whose icons lie outside the icon table (and -1), whose types
-- lie outside the names, and a description of many lines.
condition_dictionary = {
  { no = 1, type = 0, caption = "a\nb", icon = 56 },
  { no = 2, type = 60, caption = "", icon = -7 },
  { no = 3, type = -1, caption = "\n\n\n\n\n\n\n\n\n\n\n\n", icon = 1000000, actor_type = -1 },
  { no = 4, type = 2, caption = "x", icon = -1, actor_type = 12, actor_category = 3 },
}
