-- Encyclopedia, entry 3: the landforms. `type` picks the landform (its name
-- and the live one in the pane); `icon` the landform sheet's picture. Ten of
-- them, so that the list has a second page.
landform_dictionary = {
  { no = 1, type = 2, caption = "A fire burning on the floor.\nStepping in burns; thrown items\nmay catch light.", icon = 16 },
  { no = 2, type = 0, caption = "Deep mud. Whoever wades in\nloses a turn pulling free.", icon = 5 },
  { no = 3, type = 1, caption = "A bed of flowers.\n\nIts scent calms the angry.", icon = 17 },
  { no = 4, type = 3, caption = "Something may be buried here.\nDig with a pick to find out.", icon = 12 },
  { no = 5, type = 4, caption = "A restless current of air.\nThrown items swerve in it.", icon = 28 },
  { no = 6, type = 5, caption = "Air rising from below.\nFliers are pushed upwards.", icon = 29 },
  { no = 7, type = 8, caption = "A stand of bamboo.\nIt blocks the way and the view\nuntil it is cut down.", icon = 0 },
  { no = 8, type = 15, caption = "A shallow puddle.\nFire will not spread over it.", icon = 24 },
  { no = 9, type = 16,
    caption = "A cloud of poison.\nIt drifts a little each turn.\nBreathing it saps strength.\n" ..
      "It thins out with time.\nWind carries it along.\nFire burns it away.\nAn antidote orb wards it off.\n" ..
      "Monsters avoid it.\nSome do not.\nHold your breath.",
    icon = 22 },
  { no = 10, type = 29, caption = "A small shrine.\nPrayers here are sometimes heard.", icon = 25 },
}
