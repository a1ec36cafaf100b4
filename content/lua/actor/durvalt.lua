-- Durvalt: Thorvel's bailiff, who draws her quarry and everyone near to her
-- and strikes, and is quicker while a Thorvel stands near. Enemy records are
-- rank bytes 0 to 5; boss records rank bytes 0 to 4.
Status = {
  fullname = "Durvalt the Bailiff",
  race = eActorRace.Ear,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Durvalt, name = "Durvalt", hp = { 12, 640, eGrowthType.Linear, 640 }, pow = 8,
    atk = { 4, 225 }, def = { 1, 135 },
  },
  friend = {
    texture = eActorTexType.Durvalt, name = "Durvalt", hp = { 12, 600, eGrowthType.Linear, 600 }, pow = 8,
    atk = { 4, 215 }, def = { 1, 125 },
  },
  npc = { texture = eActorTexType.Durvalt, name = "Durvalt", hp = 200, atk = 15, def = 10 },
  enemy = {
    { texture = eActorTexType.Durvalt, name = "Durvalt the Runner", hp = { 14, 500, eGrowthType.Linear, 500 },
      atk = { 3, 130 }, def = { 1, 70 }, exp = { 6, 700 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt the Catchpole", hp = { 20, 590, eGrowthType.Linear, 590 },
      atk = { 3, 150 }, def = { 1, 88 }, exp = { 10, 1100 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt the Bailiff", hp = { 26, 680, eGrowthType.Linear, 680 },
      atk = { 4, 170 }, def = { 2, 106 }, exp = { 14, 1500 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt the Warden", hp = { 32, 770, eGrowthType.Linear, 770 },
      atk = { 4, 190 }, def = { 2, 124 }, exp = { 18, 1900 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt the Marshal", hp = { 38, 860, eGrowthType.Linear, 860 },
      atk = { 5, 210 }, def = { 3, 142 }, exp = { 22, 2300 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt the High Bailiff", hp = { 44, 950, eGrowthType.Linear, 950 },
      atk = { 5, 230 }, def = { 3, 160 }, exp = { 26, 2700 } },
  },
  boss = {
    { texture = eActorTexType.Durvalt, name = "Durvalt, Hand of the Scales", hp = { 160, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 200 }, def = { 3, 110 }, exp = { 50, 2800 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt, Hand of the Scales", hp = { 210, 1700, eGrowthType.Linear, 1700 },
      atk = { 7, 215 }, def = { 4, 120 }, exp = { 70, 3300 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt, Hand of the Scales", hp = { 260, 1900, eGrowthType.Linear, 1900 },
      atk = { 8, 230 }, def = { 5, 130 }, exp = { 90, 3800 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt, Hand of the Scales", hp = { 310, 2100, eGrowthType.Linear, 2100 },
      atk = { 9, 245 }, def = { 6, 140 }, exp = { 110, 4300 } },
    { texture = eActorTexType.Durvalt, name = "Durvalt, Hand of the Scales", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 10, 260 }, def = { 7, 150 }, exp = { 130, 4800 } },
  },
}
