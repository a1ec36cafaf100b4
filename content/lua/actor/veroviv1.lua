-- Veroviv1: the rifle line's first rank, who still fight with the butt of the
-- rifle. Ranks 1 to 5; the rank-3 record is the cave warden who holds the
-- Lantern Caves' lowest chamber.
Status = {
  fullname = "The Rifle Line",
  race = eActorRace.Ogre,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Veroviv, name = "Line Recruit", hp = { 30, 700, eGrowthType.Linear, 700 },
      atk = { 6, 200 }, def = { 4, 120 }, exp = { 15, 1500 } },
    { texture = eActorTexType.Veroviv, name = "Line Private", hp = { 50, 1000, eGrowthType.Linear, 1000 },
      atk = { 10, 280 }, def = { 6, 170 }, exp = { 30, 2800 } },
    { texture = eActorTexType.Veroviv, name = "Cave Warden", hp = { 80, 1500, eGrowthType.Linear, 1500 },
      atk = { 16, 380 }, def = { 10, 240 }, exp = { 60, 5000 } },
    { texture = eActorTexType.Veroviv, name = "Line Sergeant", hp = { 110, 1800, eGrowthType.Linear, 1800 },
      atk = { 20, 430 }, def = { 13, 280 }, exp = { 85, 6500 } },
    { texture = eActorTexType.Veroviv, name = "Line Marshal", hp = { 140, 2100, eGrowthType.Linear, 2100 },
      atk = { 24, 480 }, def = { 16, 320 }, exp = { 110, 8000 } },
  },
  boss = {
    { texture = eActorTexType.Veroviv, name = "Cave Warden", hp = { 120, 1900, eGrowthType.Linear, 1900 },
      atk = { 18, 420 }, def = { 12, 270 }, exp = { 90, 7000 } },
  },
}
