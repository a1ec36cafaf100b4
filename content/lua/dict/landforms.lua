-- Encyclopedia, entry 3: the landforms.
landform_dictionary = {
  { no = 1, type = 4, caption = "Glow moss: lights the room it grows in.", icon = 0 },
  { no = 2, type = 3, caption = "Deposit: something may be buried here.", icon = 1 },
  { no = 3, type = 11, caption = "Clear-sky basket", icon = 2 },
}
