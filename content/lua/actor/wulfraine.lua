-- Wulfraine: a grey wolf-girl of the high pastures who leaps onto her prey,
-- strikes and lands beside it. Every category and rank byte 0 to 4 wears her
-- own sheet; from rank byte 1 on she leaps farther and harder.
Status = {
  fullname = "Wulfraine of the High Pastures",
  race = eActorRace.Ear,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Wulfraine, name = "Wulfraine", hp = { 12, 640, eGrowthType.Linear, 640 }, pow = 8,
    atk = { 4, 220 }, def = { 1, 130 },
  },
  friend = {
    texture = eActorTexType.Wulfraine, name = "Wulfraine", hp = { 12, 600, eGrowthType.Linear, 600 }, pow = 8,
    atk = { 4, 210 }, def = { 1, 120 },
  },
  npc = { texture = eActorTexType.Wulfraine, name = "Wulfraine", hp = 180, atk = 14, def = 8 },
  enemy = {
    { texture = eActorTexType.Wulfraine, name = "Pasture Wulfraine", hp = { 10, 380, eGrowthType.Linear, 380 },
      atk = { 3, 120 }, def = { 1, 60 }, exp = { 5, 600 } },
    { texture = eActorTexType.Wulfraine, name = "Ridge Wulfraine", hp = { 14, 460, eGrowthType.Linear, 460 },
      atk = { 4, 135 }, def = { 1, 75 }, exp = { 7, 850 } },
    { texture = eActorTexType.Wulfraine, name = "Crag Wulfraine", hp = { 18, 540, eGrowthType.Linear, 540 },
      atk = { 4, 150 }, def = { 2, 90 }, exp = { 10, 1150 } },
    { texture = eActorTexType.Wulfraine, name = "Howling Wulfraine", hp = { 23, 630, eGrowthType.Linear, 630 },
      atk = { 5, 170 }, def = { 2, 105 }, exp = { 14, 1550 } },
    { texture = eActorTexType.Wulfraine, name = "Moonfang Wulfraine", hp = { 29, 730, eGrowthType.Linear, 730 },
      atk = { 6, 190 }, def = { 3, 120 }, exp = { 19, 2050 } },
  },
  boss = {
    { texture = eActorTexType.Wulfraine, name = "Pack Leader Wulfraine", hp = { 160, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 200 }, def = { 3, 110 }, exp = { 50, 2800 } },
    { texture = eActorTexType.Wulfraine, name = "Pack Leader Wulfraine", hp = { 210, 1700, eGrowthType.Linear, 1700 },
      atk = { 7, 215 }, def = { 4, 120 }, exp = { 70, 3300 } },
    { texture = eActorTexType.Wulfraine, name = "Pack Leader Wulfraine", hp = { 260, 1900, eGrowthType.Linear, 1900 },
      atk = { 8, 230 }, def = { 5, 130 }, exp = { 90, 3800 } },
    { texture = eActorTexType.Wulfraine, name = "Pack Leader Wulfraine", hp = { 310, 2100, eGrowthType.Linear, 2100 },
      atk = { 9, 245 }, def = { 6, 140 }, exp = { 110, 4300 } },
    { texture = eActorTexType.Wulfraine, name = "Pack Leader Wulfraine", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 10, 260 }, def = { 7, 150 }, exp = { 130, 4800 } },
  },
}
