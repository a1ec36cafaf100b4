-- Tulveth: the archer of the reed marsh, whose quiver holds drugged arrows
-- as well as plain ones. Enemy records are rank bytes 0 to 5 (the drink
-- arrow of rank bytes 2 to 4, the arrow through walls from 3, bombs
-- harmless at 4); boss records are rank bytes 0 to 4.
Status = {
  fullname = "Tulveth of the Reed Marsh",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Tulveth, name = "Tulveth", hp = { 13, 700, eGrowthType.Linear, 700 }, pow = 8,
    atk = { 3, 230, eGrowthType.Linear, 230 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  friend = {
    texture = eActorTexType.Tulveth, name = "Tulveth", hp = { 12, 660, eGrowthType.Linear, 660 }, pow = 7,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 130, eGrowthType.Linear, 130 },
  },
  npc = { texture = eActorTexType.Tulveth, name = "Tulveth", hp = 260, atk = 18, def = 14 },
  enemy = {
    { texture = eActorTexType.Tulveth, name = "Reed Scout", hp = { 10, 440, eGrowthType.Linear, 440 },
      atk = { 3, 130 }, def = { 1, 60 }, exp = { 5, 650 } },
    { texture = eActorTexType.Tulveth, name = "Reed Archer", hp = { 14, 520, eGrowthType.Linear, 520 },
      atk = { 3, 150 }, def = { 1, 75 }, exp = { 7, 900 } },
    { texture = eActorTexType.Tulveth, name = "Poison Archer", hp = { 18, 600, eGrowthType.Linear, 600 },
      atk = { 4, 170 }, def = { 2, 90 }, exp = { 10, 1200 } },
    { texture = eActorTexType.Tulveth, name = "Sleep Archer", hp = { 24, 700, eGrowthType.Linear, 700 },
      atk = { 4, 190 }, def = { 2, 105 }, exp = { 14, 1600 } },
    { texture = eActorTexType.Tulveth, name = "Blast Archer", hp = { 30, 800, eGrowthType.Linear, 800 },
      atk = { 5, 210 }, def = { 3, 120 }, exp = { 19, 2100 } },
    { texture = eActorTexType.Tulveth, name = "Marsh Sharpshooter", hp = { 36, 880, eGrowthType.Linear, 880 },
      atk = { 5, 230 }, def = { 3, 130 }, exp = { 24, 2600 } },
  },
  boss = {
    { texture = eActorTexType.Tulveth, name = "Tulveth the Marsh Warden", hp = { 50, 1000, eGrowthType.Linear, 1000 },
      atk = { 4, 150 }, def = { 3, 130 }, exp = { 28, 2400 } },
    { texture = eActorTexType.Tulveth, name = "Tulveth the Marsh Warden", hp = { 60, 1100, eGrowthType.Linear, 1100 },
      atk = { 4, 160 }, def = { 4, 140 }, exp = { 32, 2700 } },
    { texture = eActorTexType.Tulveth, name = "Tulveth the Marsh Warden", hp = { 70, 1200, eGrowthType.Linear, 1200 },
      atk = { 5, 170 }, def = { 4, 150 }, exp = { 36, 3000 } },
    { texture = eActorTexType.Tulveth, name = "Tulveth the Marsh Warden", hp = { 80, 1300, eGrowthType.Linear, 1300 },
      atk = { 5, 180 }, def = { 5, 160 }, exp = { 40, 3300 } },
    { texture = eActorTexType.Tulveth, name = "Tulveth the Marsh Warden", hp = { 90, 1400, eGrowthType.Linear, 1400 },
      atk = { 6, 190 }, def = { 5, 170 }, exp = { 44, 3600 } },
  },
}
