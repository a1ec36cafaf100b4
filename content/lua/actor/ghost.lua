-- Ghost: a hollow shade that drifts and swings slowly, with one blow.
Status = {
  fullname = "Hollow Shade",
  race = eActorRace.Specter,
  spd = eSpeedType.Slow,
  enemy = {
    { texture = eActorTexType.Shade, name = "Shade", hp = { 14, 560, eGrowthType.Linear, 560 }, atk = { 6, 210 }, def = { 2, 100 },
      exp = { 7, 900 } },
  },
  friend = { texture = eActorTexType.Shade, name = "Shade", hp = { 14, 560 }, atk = { 6, 210 }, def = { 2, 100 } },
}
