-- Pobrel: a darting fairy that strikes in flurries, more swings and lighter
-- ones the higher its rank; water beside it slows it and a pond kills it.
-- Enemy records are rank bytes 0 to 3 (one, two, four and six swings).
Status = {
  fullname = "Pobrel the Darting Fairy",
  race = eActorRace.Fairy,
  spd = eSpeedType.Quick,
  player = {
    texture = eActorTexType.Pobrel, name = "Pobrel", hp = { 10, 600, eGrowthType.Linear, 600 }, pow = 6,
    atk = { 3, 200, eGrowthType.Linear, 200 }, def = { 0, 120, eGrowthType.Linear, 120 },
  },
  friend = {
    texture = eActorTexType.Pobrel, name = "Pobrel", hp = { 10, 560, eGrowthType.Linear, 560 }, pow = 6,
    atk = { 3, 190, eGrowthType.Linear, 190 }, def = { 0, 110, eGrowthType.Linear, 110 },
  },
  npc = { texture = eActorTexType.Pobrel, name = "Pobrel", hp = 120, atk = 10, def = 4 },
  enemy = {
    { texture = eActorTexType.Pobrel, name = "Pond Pobrel", hp = { 8, 360, eGrowthType.Linear, 360 },
      atk = { 3, 150 }, def = { 0, 50 }, exp = { 4, 500 } },
    { texture = eActorTexType.Pobrel, name = "Flurry Pobrel", hp = { 11, 430, eGrowthType.Linear, 430 },
      atk = { 4, 170 }, def = { 1, 60 }, exp = { 6, 700 } },
    { texture = eActorTexType.Pobrel, name = "Gale Pobrel", hp = { 15, 520, eGrowthType.Linear, 520 },
      atk = { 5, 200 }, def = { 1, 75 }, exp = { 9, 1000 } },
    { texture = eActorTexType.Pobrel, name = "Tempest Pobrel", hp = { 20, 620, eGrowthType.Linear, 620 },
      atk = { 6, 230 }, def = { 2, 90 }, exp = { 13, 1400 } },
  },
}
