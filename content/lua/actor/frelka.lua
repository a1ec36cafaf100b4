-- Frelka: the ice fairy. Her touch slows and freezes foes and ices the
-- player's carried items, more of them with her rank; fire and the sun
-- bathing orb melt her into a bottle of natural water. She plays as the
-- player and the partner too. Enemy records are rank bytes 0 to 5.
Status = {
  fullname = "Frelka of the Frost",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Frelka, name = "Frelka", hp = { 12, 700, eGrowthType.Linear, 700 }, pow = 8,
    atk = { 3, 220, eGrowthType.InvCos, 220 }, def = { 1, 150, eGrowthType.Sin, 150 },
    add_atk = { 0, 30, eGrowthType.Hermite, 30 }, add_def = { 0, 20, eGrowthType.Hermite, 20 },
  },
  friend = {
    texture = eActorTexType.Frelka, name = "Frelka", hp = { 12, 660, eGrowthType.Linear, 660 }, pow = 7,
    atk = { 3, 210, eGrowthType.Linear, 210 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  npc = { texture = eActorTexType.Frelka, name = "Frelka", hp = 200, atk = 14, def = 10 },
  enemy = {
    { texture = eActorTexType.Frelka, name = "Frost Sprite", hp = { 10, 420, eGrowthType.Linear, 420 },
      atk = { 2, 130 }, def = { 1, 60 }, exp = { 5, 600 } },
    { texture = eActorTexType.Frelka, name = "Frelka", hp = { 14, 500, eGrowthType.Linear, 500 },
      atk = { 3, 150 }, def = { 1, 75 }, exp = { 7, 850 } },
    { texture = eActorTexType.Frelka, name = "Rime Frelka", hp = { 18, 580, eGrowthType.Linear, 580 },
      atk = { 3, 170 }, def = { 2, 90 }, exp = { 10, 1150 } },
    { texture = eActorTexType.Frelka, name = "Hoarfrost Frelka", hp = { 24, 680, eGrowthType.Linear, 680 },
      atk = { 4, 195 }, def = { 2, 105 }, exp = { 14, 1550 } },
    { texture = eActorTexType.Frelka, name = "Glacier Frelka", hp = { 30, 780, eGrowthType.Linear, 780 },
      atk = { 5, 220 }, def = { 3, 120 }, exp = { 19, 2000 } },
    { texture = eActorTexType.Frelka, name = "Thawed Frelka", hp = { 36, 860, eGrowthType.Linear, 860 },
      atk = { 5, 240 }, def = { 3, 130 }, exp = { 24, 2500 } },
  },
}
