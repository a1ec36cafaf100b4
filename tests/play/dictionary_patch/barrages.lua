-- Barrages with ragged figures, one starting with a line break, and icons
-- outside the sheet.
shot_dictionary_charactor = {
  { no = 1, actor_type = 45, name = "Wren Halloway" },
  { no = 2, actor_type = 46, name = "Nobody's barrages" },
}
shot_dictionary = {
  { no = 1, charactor = 1, name = "Ragged", icon = 0, figure = "012\n0\n345\n", caption = "r" },
  { no = 2, charactor = 1, name = "Broken first", icon = 86, figure = "\n01\n", caption = "b" },
  { no = 3, charactor = 1, name = "No break", icon = 2, figure = "0101", caption = "n" },
  { no = 4, charactor = 1, name = "Odd", icon = -1, figure = "9\n", caption = "o" },
}
