-- Encyclopedia, entry 2: the traps.
trap_dictionary = {
  { no = 1, type = 1, caption = "Spring plate", denger = "Throws whoever steps on it.",
    vanish = "Stays after use.", orb = "None", icon = 0 },
  { no = 2, type = 3, caption = "Dust cloud", denger = "Blinds for a while.", vanish = "Breaks after use.", icon = 1 },
  { no = 3, type = 8, caption = "Pitfall", denger = "Drops you to the next floor.", icon = 2 },
}
