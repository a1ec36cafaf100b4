-- Encyclopedia, entry 2: the traps. `type` is the trap's item type (its name
-- comes from the item texts); `icon` the trap sheet's picture.
trap_dictionary = {
  { no = 1, type = 0, caption = "Blows up under whoever steps on it.\nItems on the floor nearby are lost.",
    denger = "High", vanish = "Vanishes after one blast.", orb = "Blast seal", icon = 15 },
  { no = 2, type = 1, caption = "Empties the stomach at once.", denger = "Medium", vanish = "Stays after use.",
    orb = "Hunger seal", icon = 12 },
  { no = 3, type = 2, caption = "A needle that saps strength.", denger = "Medium", vanish = "Stays after use.",
    orb = "Poison seal", icon = 18 },
  { no = 4, type = 3, caption = "The floor spins beneath you.\nYou walk at random for a while.", denger = "Low",
    vanish = "Stays after use.", orb = "Clear mind seal", icon = 3 },
  { no = 5, type = 4, caption = "Every step drags after it.", denger = "Low", vanish = "Stays after use.",
    orb = "Haste seal", icon = 24 },
  { no = 6, type = 5, caption = "Throws you to another room.", denger = "Low", vanish = "Stays after use.", orb = "",
    icon = 1 },
  { no = 7, type = 6, caption = "A gale throws you backwards.", denger = "Low", vanish = "Stays after use.",
    orb = "Anchor seal", icon = 2 },
  { no = 8, type = 7, caption = "A damp breath that spoils food.", denger = "Low", vanish = "Stays after use.",
    orb = "Keeping seal", icon = 20 },
  { no = 9, type = 8, caption = "A drop to the floor below.", denger = "Medium", vanish = "Vanishes after use.",
    orb = "Float seal", icon = 17 },
}
