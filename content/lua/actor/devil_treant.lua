-- DevilTreant: the grove's rooted tree boss. Its body, fruits and field are
-- screen sets kept over its cell, so its records name no sprite sheet. One
-- record a rank byte, 0 to 4; the grove places it at level 10, and its calls
-- grow with its level (at 80 it calls Tirnessas of levels 30 to 80).
Status = {
  fullname = "Devil Treant of the Grove",
  race = eActorRace.Overlord,
  spd = eSpeedType.Normal,
  boss = {
    { name = "Devil Treant", hp = { 300, 5000, eGrowthType.Linear, 5000 },
      atk = { 6, 140 }, def = { 4, 130 }, exp = { 80, 5000 } },
    { name = "Devil Treant", hp = { 360, 5600, eGrowthType.Linear, 5600 },
      atk = { 7, 150 }, def = { 5, 140 }, exp = { 90, 5600 } },
    { name = "Devil Treant", hp = { 420, 6200, eGrowthType.Linear, 6200 },
      atk = { 8, 160 }, def = { 6, 150 }, exp = { 100, 6200 } },
    { name = "Devil Treant", hp = { 480, 6800, eGrowthType.Linear, 6800 },
      atk = { 9, 170 }, def = { 7, 160 }, exp = { 110, 6800 } },
    { name = "Devil Treant", hp = { 540, 7400, eGrowthType.Linear, 7400 },
      atk = { 10, 180 }, def = { 8, 170 }, exp = { 120, 7400 } },
  },
}
