-- Encyclopedia, entry 4: the conditions.
condition_dictionary = {
  { no = 1, type = 2, caption = "Drowsy", denger = "Skips turns now and then.", orb = "Alert orb", icon = 0 },
  { no = 2, type = 5, caption = "Dazzled", denger = "Attacks may miss.", icon = 1, actor_type = 13,
    actor_category = 3 },
}
