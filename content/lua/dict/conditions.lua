-- Encyclopedia, entry 4: the conditions. `type` picks the name and the look
-- on the picture; `icon` the condition icon sheet's picture; `actor_type` -1
-- shows the player's own character.
condition_dictionary = {
  { no = 1, type = 0, caption = "Moves at random now and then.\nAttacks may hit a friend.",
    denger = "High", orb = "Clear mind orb", icon = 0 },
  { no = 2, type = 2, caption = "Acts twice as often.", denger = "None", orb = "-", icon = 1 },
  { no = 3, type = 4, caption = "Acts every other turn.", denger = "Medium", orb = "Haste orb", icon = 2,
    actor_type = 12, actor_category = 3 },
  { no = 4, type = 5, caption = "Sees nothing past the next cell.\nThe map shows no enemies.", denger = "Medium",
    orb = "Clear eye orb", icon = 3 },
  { no = 5, type = 7, caption = "Cannot act until hit or woken.", denger = "High", orb = "Wakeful orb", icon = 4 },
  { no = 6, type = 8, caption = "Frozen in place; a blow\nshatters the ice.", denger = "High", orb = "Warm orb",
    icon = 5 },
  { no = 7, type = 10, caption = "Strikes do less damage.", denger = "Low", orb = "Might orb", icon = 6 },
  { no = 8, type = 11, caption = "Strikes do more damage.", denger = "None", orb = "-", icon = 7 },
  { no = 9, type = 12, caption = "Takes no damage at all.", denger = "None", orb = "-", icon = 8 },
  { no = 10, type = 14, caption = "Attacks whatever stands next to it.", denger = "High", orb = "Calm orb",
    icon = 9, actor_type = 13, actor_category = 3 },
  { no = 11, type = 17, caption = "Takes less damage from strikes.", denger = "None", orb = "-", icon = 10 },
  { no = 12, type = 18, caption = "Unseen by enemies that\ndo not touch it.", denger = "None", orb = "-",
    icon = 11 },
  { no = 13, type = 21, caption = "Sleeps deeply; blows\ndo not wake it.", denger = "High", orb = "Wakeful orb",
    icon = 12 },
  { no = 14, type = 26, caption = "Cannot move; can still attack.", denger = "Medium", orb = "Free step orb",
    icon = 13 },
  { no = 15, type = 27, caption = "Held to its cell by roots or chains.", denger = "Medium", orb = "Free step orb",
    icon = 14, actor_type = 12, actor_category = 3 },
  { no = 16, type = 28, caption = "Cannot use spell cards\nor barrages.", denger = "Medium", orb = "Voice orb",
    icon = 15 },
  { no = 17, type = 37,
    caption = "Forgets the floor's map.\nItems on the floor look unknown.\nThe stairs must be found again.\n" ..
      "Items carried keep their names.\nTraps already seen stay seen.\nIt lasts until the next floor.\n" ..
      "A clear mind orb keeps it away.\nSome foods cure it.\nSome scrolls cure it too.\n" ..
      "Resting does not help.\nNeither do the stairs.\nOnly time and care.",
    denger = "Low", orb = "Clear mind orb", icon = 16 },
  { no = 18, type = 38, caption = "Floats over water and pits.", denger = "None", orb = "-", icon = 17 },
  { no = 19, type = 50, caption = "Loses health every turn.\nHunger grows faster.", denger = "High",
    orb = "Antidote orb", icon = 18 },
  { no = 20, type = 51, caption = "Regains health every turn.", denger = "None", orb = "-", icon = 19 },
}
