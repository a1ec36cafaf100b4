-- Pellidor: the river wader with the long limbs, the looping ring and the
-- curse of the drowned. Enemy and boss records are rank bytes 0 to 4; every
-- record wears her own sheet.
Status = {
  fullname = "Pellidor of the Long Reach",
  race = eActorRace.God,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Pellidor, name = "Pellidor", hp = { 12, 680, eGrowthType.Linear, 680 }, pow = 8,
    atk = { 3, 205, eGrowthType.Linear, 205 }, def = { 1, 145, eGrowthType.Linear, 145 },
  },
  friend = {
    texture = eActorTexType.Pellidor, name = "Pellidor", hp = { 12, 640, eGrowthType.Linear, 640 }, pow = 8,
    atk = { 3, 195, eGrowthType.Linear, 195 }, def = { 1, 135, eGrowthType.Linear, 135 },
  },
  npc = { texture = eActorTexType.Pellidor, name = "Pellidor", hp = 200, atk = 12, def = 10 },
  enemy = {
    { texture = eActorTexType.Pellidor, name = "Brook Pellidor", hp = { 12, 400, eGrowthType.Linear, 400 },
      atk = { 2, 110 }, def = { 1, 65 }, exp = { 6, 680 } },
    { texture = eActorTexType.Pellidor, name = "Ford Pellidor", hp = { 16, 480, eGrowthType.Linear, 480 },
      atk = { 3, 125 }, def = { 1, 80 }, exp = { 8, 920 } },
    { texture = eActorTexType.Pellidor, name = "Cursing Pellidor", hp = { 20, 560, eGrowthType.Linear, 560 },
      atk = { 3, 140 }, def = { 2, 95 }, exp = { 11, 1220 } },
    { texture = eActorTexType.Pellidor, name = "Mire Pellidor", hp = { 25, 650, eGrowthType.Linear, 650 },
      atk = { 4, 160 }, def = { 2, 110 }, exp = { 15, 1620 } },
    { texture = eActorTexType.Pellidor, name = "Drowned Pellidor", hp = { 31, 750, eGrowthType.Linear, 750 },
      atk = { 5, 180 }, def = { 3, 125 }, exp = { 20, 2120 } },
  },
  boss = {
    { texture = eActorTexType.Pellidor, name = "Rainmother Pellidor", hp = { 180, 1650, eGrowthType.Linear, 1650 },
      atk = { 6, 195 }, def = { 3, 115 }, exp = { 60, 3000 } },
    { texture = eActorTexType.Pellidor, name = "Rainmother Pellidor", hp = { 240, 1850, eGrowthType.Linear, 1850 },
      atk = { 7, 210 }, def = { 4, 125 }, exp = { 80, 3500 } },
    { texture = eActorTexType.Pellidor, name = "Rainmother Pellidor", hp = { 300, 2050, eGrowthType.Linear, 2050 },
      atk = { 8, 225 }, def = { 5, 135 }, exp = { 100, 4000 } },
    { texture = eActorTexType.Pellidor, name = "Rainmother Pellidor", hp = { 360, 2250, eGrowthType.Linear, 2250 },
      atk = { 9, 240 }, def = { 6, 145 }, exp = { 120, 4500 } },
    { texture = eActorTexType.Pellidor, name = "Rainmother Pellidor", hp = { 420, 2450, eGrowthType.Linear, 2450 },
      atk = { 10, 255 }, def = { 7, 155 }, exp = { 140, 5000 } },
  },
}
