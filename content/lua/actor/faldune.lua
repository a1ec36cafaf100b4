-- Faldune: the moon gunner with the meteor bazooka and the lunalight
-- cannon. Enemy and boss records are rank bytes 0 to 4; every record wears
-- her own sheet.
Status = {
  fullname = "Faldune of the Lunar Battery",
  race = eActorRace.Ear,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Faldune, name = "Faldune", hp = { 12, 660, eGrowthType.Linear, 660 }, pow = 8,
    atk = { 3, 215, eGrowthType.Linear, 215 }, def = { 1, 135, eGrowthType.Linear, 135 },
  },
  friend = {
    texture = eActorTexType.Faldune, name = "Faldune", hp = { 12, 620, eGrowthType.Linear, 620 }, pow = 8,
    atk = { 3, 205, eGrowthType.Linear, 205 }, def = { 1, 125, eGrowthType.Linear, 125 },
  },
  npc = { texture = eActorTexType.Faldune, name = "Faldune", hp = 200, atk = 12, def = 10 },
  enemy = {
    { texture = eActorTexType.Faldune, name = "Sentry Faldune", hp = { 12, 390, eGrowthType.Linear, 390 },
      atk = { 2, 115 }, def = { 1, 60 }, exp = { 6, 690 } },
    { texture = eActorTexType.Faldune, name = "Gunner Faldune", hp = { 16, 470, eGrowthType.Linear, 470 },
      atk = { 3, 130 }, def = { 1, 75 }, exp = { 8, 930 } },
    { texture = eActorTexType.Faldune, name = "Battery Faldune", hp = { 20, 550, eGrowthType.Linear, 550 },
      atk = { 3, 145 }, def = { 2, 90 }, exp = { 11, 1230 } },
    { texture = eActorTexType.Faldune, name = "Moonlit Faldune", hp = { 25, 640, eGrowthType.Linear, 640 },
      atk = { 4, 165 }, def = { 2, 105 }, exp = { 15, 1630 } },
    { texture = eActorTexType.Faldune, name = "Eclipse Faldune", hp = { 31, 740, eGrowthType.Linear, 740 },
      atk = { 5, 185 }, def = { 3, 120 }, exp = { 20, 2130 } },
  },
  boss = {
    { texture = eActorTexType.Faldune, name = "Lunar Marshal Faldune", hp = { 180, 1600, eGrowthType.Linear, 1600 },
      atk = { 6, 200 }, def = { 3, 110 }, exp = { 60, 3000 } },
    { texture = eActorTexType.Faldune, name = "Lunar Marshal Faldune", hp = { 240, 1800, eGrowthType.Linear, 1800 },
      atk = { 7, 215 }, def = { 4, 120 }, exp = { 80, 3500 } },
    { texture = eActorTexType.Faldune, name = "Lunar Marshal Faldune", hp = { 300, 2000, eGrowthType.Linear, 2000 },
      atk = { 8, 230 }, def = { 5, 130 }, exp = { 100, 4000 } },
    { texture = eActorTexType.Faldune, name = "Lunar Marshal Faldune", hp = { 360, 2200, eGrowthType.Linear, 2200 },
      atk = { 9, 245 }, def = { 6, 140 }, exp = { 120, 4500 } },
    { texture = eActorTexType.Faldune, name = "Lunar Marshal Faldune", hp = { 420, 2400, eGrowthType.Linear, 2400 },
      atk = { 10, 260 }, def = { 7, 150 }, exp = { 140, 5000 } },
  },
}
