-- Thorvel: the judge of the wilds, who weighs every foe by the blood the
-- party has spilled. Enemy records are rank bytes 0 to 5 (her last judgement
-- is chosen from rank byte 2 to 4, and counts the kills by sixteens above
-- rank byte 2); boss records are rank bytes 0 to 4.
Status = {
  fullname = "Thorvel of the Scales",
  race = eActorRace.God,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Thorvel, name = "Thorvel", hp = { 14, 760, eGrowthType.Linear, 760 }, pow = 8,
    atk = { 3, 240, eGrowthType.Linear, 240 }, def = { 1, 160, eGrowthType.Linear, 160 },
  },
  friend = {
    texture = eActorTexType.Thorvel, name = "Thorvel", hp = { 13, 720, eGrowthType.Linear, 720 }, pow = 7,
    atk = { 3, 230, eGrowthType.Linear, 230 }, def = { 1, 150, eGrowthType.Linear, 150 },
  },
  npc = { texture = eActorTexType.Thorvel, name = "Thorvel", hp = 300, atk = 20, def = 20 },
  enemy = {
    { texture = eActorTexType.Thorvel, name = "Thorvel the Clerk", hp = { 12, 520, eGrowthType.Linear, 520 },
      atk = { 2, 120 }, def = { 1, 70 }, exp = { 6, 700 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel the Bailiff", hp = { 16, 600, eGrowthType.Linear, 600 },
      atk = { 2, 140 }, def = { 2, 90 }, exp = { 9, 1000 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel the Magistrate", hp = { 22, 700, eGrowthType.Linear, 700 },
      atk = { 3, 160 }, def = { 3, 110 }, exp = { 13, 1400 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel the Judge", hp = { 30, 820, eGrowthType.Linear, 820 },
      atk = { 3, 180 }, def = { 4, 130 }, exp = { 18, 1900 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel the High Judge", hp = { 40, 940, eGrowthType.Linear, 940 },
      atk = { 4, 200 }, def = { 5, 150 }, exp = { 25, 2500 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel the Last Judge", hp = { 50, 1060, eGrowthType.Linear, 1060 },
      atk = { 4, 220 }, def = { 6, 170 }, exp = { 32, 3200 } },
  },
  boss = {
    { texture = eActorTexType.Thorvel, name = "Thorvel, Keeper of the Scales", hp = { 50, 1100, eGrowthType.Linear, 1100 },
      atk = { 4, 160 }, def = { 4, 150 }, exp = { 30, 2500 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel, Keeper of the Scales", hp = { 60, 1200, eGrowthType.Linear, 1200 },
      atk = { 4, 170 }, def = { 5, 160 }, exp = { 34, 2800 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel, Keeper of the Scales", hp = { 70, 1300, eGrowthType.Linear, 1300 },
      atk = { 5, 180 }, def = { 5, 170 }, exp = { 38, 3100 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel, Keeper of the Scales", hp = { 80, 1400, eGrowthType.Linear, 1400 },
      atk = { 5, 190 }, def = { 6, 180 }, exp = { 42, 3400 } },
    { texture = eActorTexType.Thorvel, name = "Thorvel, Keeper of the Scales", hp = { 90, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 200 }, def = { 6, 190 }, exp = { 46, 3700 } },
  },
}
