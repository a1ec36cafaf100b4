-- Slumbrova: the dream eater, who lulls her prey to sleep and feeds on its
-- dreams. Enemy records are rank bytes 0 to 5 (rank byte 0 never sleeps a
-- foe, 1 once, 2 twice and eats dreams, the drain grows at 3 and 4); boss
-- records are rank bytes 0 to 4.
Status = {
  fullname = "Slumbrova the Dream Eater",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Slumbrova, name = "Slumbrova", hp = { 12, 680, eGrowthType.Linear, 680 }, pow = 8,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 150, eGrowthType.Linear, 150 },
  },
  friend = {
    texture = eActorTexType.Slumbrova, name = "Slumbrova", hp = { 12, 640, eGrowthType.Linear, 640 }, pow = 7,
    atk = { 3, 210, eGrowthType.Linear, 210 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  npc = { texture = eActorTexType.Slumbrova, name = "Slumbrova", hp = 240, atk = 16, def = 14 },
  enemy = {
    { texture = eActorTexType.Slumbrova, name = "Drowsy Slumbrova", hp = { 10, 420, eGrowthType.Linear, 420 },
      atk = { 2, 120 }, def = { 1, 60 }, exp = { 5, 600 } },
    { texture = eActorTexType.Slumbrova, name = "Lulling Slumbrova", hp = { 14, 500, eGrowthType.Linear, 500 },
      atk = { 3, 140 }, def = { 1, 75 }, exp = { 7, 850 } },
    { texture = eActorTexType.Slumbrova, name = "Dream-Eating Slumbrova", hp = { 18, 580, eGrowthType.Linear, 580 },
      atk = { 3, 160 }, def = { 2, 90 }, exp = { 10, 1150 } },
    { texture = eActorTexType.Slumbrova, name = "Nightmare Slumbrova", hp = { 24, 680, eGrowthType.Linear, 680 },
      atk = { 4, 180 }, def = { 2, 105 }, exp = { 14, 1550 } },
    { texture = eActorTexType.Slumbrova, name = "Devouring Slumbrova", hp = { 30, 780, eGrowthType.Linear, 780 },
      atk = { 4, 200 }, def = { 3, 120 }, exp = { 19, 2000 } },
    { texture = eActorTexType.Slumbrova, name = "Endless Slumbrova", hp = { 36, 860, eGrowthType.Linear, 860 },
      atk = { 5, 220 }, def = { 3, 130 }, exp = { 24, 2500 } },
  },
  boss = {
    { texture = eActorTexType.Slumbrova, name = "Slumbrova, Queen of Dreams", hp = { 50, 1000, eGrowthType.Linear, 1000 },
      atk = { 4, 150 }, def = { 3, 130 }, exp = { 28, 2400 } },
    { texture = eActorTexType.Slumbrova, name = "Slumbrova, Queen of Dreams", hp = { 60, 1100, eGrowthType.Linear, 1100 },
      atk = { 4, 160 }, def = { 4, 140 }, exp = { 32, 2700 } },
    { texture = eActorTexType.Slumbrova, name = "Slumbrova, Queen of Dreams", hp = { 70, 1200, eGrowthType.Linear, 1200 },
      atk = { 5, 170 }, def = { 4, 150 }, exp = { 36, 3000 } },
    { texture = eActorTexType.Slumbrova, name = "Slumbrova, Queen of Dreams", hp = { 80, 1300, eGrowthType.Linear, 1300 },
      atk = { 5, 180 }, def = { 5, 160 }, exp = { 40, 3300 } },
    { texture = eActorTexType.Slumbrova, name = "Slumbrova, Queen of Dreams", hp = { 90, 1400, eGrowthType.Linear, 1400 },
      atk = { 6, 190 }, def = { 5, 170 }, exp = { 44, 3600 } },
  },
}
