-- Tambrolle: a wandering reciter with a drum who blinds with a grim tale and
-- performs with a partner; ranks 1, 2 and 4 of the sample.
Status = {
  fullname = "Tambrolle the Reciter",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Reciter, name = "Reciter", hp = { 16, 620, eGrowthType.Linear, 620 }, atk = { 6, 200 }, def = { 2, 100 },
      exp = { 8, 1000 } },
    { texture = eActorTexType.Reciter, name = "Drum Reciter", hp = { 24, 760, eGrowthType.Linear, 760 }, atk = { 8, 240 }, def = { 3, 120 },
      exp = { 12, 1400 } },
    { texture = eActorTexType.Reciter, name = "Drum Reciter", hp = { 24, 760, eGrowthType.Linear, 760 }, atk = { 8, 240 }, def = { 3, 120 },
      exp = { 12, 1400 } },
    { texture = eActorTexType.Reciter, name = "Master Reciter", hp = { 34, 900, eGrowthType.Linear, 900 }, atk = { 10, 280 }, def = { 5, 150 },
      exp = { 18, 2000 } },
    { texture = eActorTexType.Reciter, name = "Grand Reciter", hp = { 44, 1000, eGrowthType.Linear, 1000 }, atk = { 12, 320 }, def = { 6, 170 },
      exp = { 24, 2600 } },
  },
}
