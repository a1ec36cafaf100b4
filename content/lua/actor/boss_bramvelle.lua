-- The winged boss of the nest: huge and stationary, its body drawn as a
-- screen set over its cells, so its records name no sprite sheet. One
-- record a rank byte, 0 to 2.
Status = {
  fullname = "Bramvelle of the Ashen Nest",
  race = eActorRace.Overlord,
  spd = eSpeedType.Normal,
  boss = {
    { name = "Ashen Bramvelle", hp = { 400, 3000, eGrowthType.Linear, 3000 },
      atk = { 4, 110 }, def = { 5, 150 }, exp = { 80, 5000 } },
    { name = "Ashen Bramvelle", hp = { 500, 3400, eGrowthType.Linear, 3400 },
      atk = { 5, 120 }, def = { 6, 160 }, exp = { 90, 5600 } },
    { name = "Ashen Bramvelle", hp = { 600, 3800, eGrowthType.Linear, 3800 },
      atk = { 6, 130 }, def = { 7, 170 }, exp = { 100, 6200 } },
  },
}
