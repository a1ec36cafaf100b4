-- The evil form of the hall's keeper: huge and stationary, its body drawn as
-- a screen set over its cell, so its records name no sprite sheet. One
-- record a rank byte, 0 to 2.
Status = {
  fullname = "Grathol the Hollow Dreamer",
  race = eActorRace.Overlord,
  spd = eSpeedType.Normal,
  boss = {
    { name = "Hollow Grathol", hp = { 500, 3600, eGrowthType.Linear, 3600 },
      atk = { 5, 120 }, def = { 5, 150 }, exp = { 90, 5400 } },
    { name = "Hollow Grathol", hp = { 600, 4000, eGrowthType.Linear, 4000 },
      atk = { 6, 130 }, def = { 6, 160 }, exp = { 100, 6000 } },
    { name = "Hollow Grathol", hp = { 700, 4400, eGrowthType.Linear, 4400 },
      atk = { 7, 140 }, def = { 7, 170 }, exp = { 110, 6600 } },
  },
}
