-- Veroviv2: the rifle line's marksmen, who shoot along lines and never miss a floating mark.
-- Ranks 1 to 5.
Status = {
  fullname = "The Marksmen",
  race = eActorRace.Ogre,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Veroviv2, name = "Marksman", hp = { 34, 720, eGrowthType.Linear, 720 },
      atk = { 7, 210 }, def = { 4, 125 }, exp = { 18, 1700 } },
    { texture = eActorTexType.Veroviv2, name = "Sharpshooter", hp = { 55, 1050, eGrowthType.Linear, 1050 },
      atk = { 11, 290 }, def = { 6, 175 }, exp = { 34, 3000 } },
    { texture = eActorTexType.Veroviv2, name = "Line Rifleman", hp = { 85, 1550, eGrowthType.Linear, 1550 },
      atk = { 16, 390 }, def = { 10, 245 }, exp = { 64, 5200 } },
    { texture = eActorTexType.Veroviv2, name = "Veteran Rifleman", hp = { 115, 1850, eGrowthType.Linear, 1850 },
      atk = { 20, 440 }, def = { 13, 285 }, exp = { 90, 6800 } },
    { texture = eActorTexType.Veroviv2, name = "Rifle Master", hp = { 145, 2150, eGrowthType.Linear, 2150 },
      atk = { 24, 490 }, def = { 16, 325 }, exp = { 115, 8300 } },
  },
}
