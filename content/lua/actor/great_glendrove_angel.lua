-- GreatGlendroveAngel: the shrine hall's great angel, a stationary boss. Its
-- body and its skills are screen sets kept over its cell, so its records
-- name no sprite sheet. One record a rank byte, 0 to 4; the shrine hall
-- places it at level 5.
Status = {
  fullname = "Great Angel of the Glendrove",
  race = eActorRace.God,
  spd = eSpeedType.Normal,
  boss = {
    { name = "Great Glendrove Angel", hp = { 400, 6000, eGrowthType.Linear, 6000 },
      atk = { 7, 150 }, def = { 5, 140 }, exp = { 90, 6000 } },
    { name = "Great Glendrove Angel", hp = { 460, 6600, eGrowthType.Linear, 6600 },
      atk = { 8, 160 }, def = { 6, 150 }, exp = { 100, 6600 } },
    { name = "Great Glendrove Angel", hp = { 520, 7200, eGrowthType.Linear, 7200 },
      atk = { 9, 170 }, def = { 7, 160 }, exp = { 110, 7200 } },
    { name = "Great Glendrove Angel", hp = { 580, 7800, eGrowthType.Linear, 7800 },
      atk = { 10, 180 }, def = { 8, 170 }, exp = { 120, 7800 } },
    { name = "Great Glendrove Angel", hp = { 640, 8400, eGrowthType.Linear, 8400 },
      atk = { 11, 190 }, def = { 9, 180 }, exp = { 130, 8400 } },
  },
}
