-- Sorvelle: a fighter of auras, red for fury, blue for guard, yellow for speed.
-- The player and partner records grow by level; the enemy records are rank
-- bytes 0 to 3.
Status = {
  fullname = "Sorvelle of the Three Auras",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Sorvelle, name = "Sorvelle", hp = { 15, 780, eGrowthType.Linear, 780 }, pow = 8,
    atk = { 4, 250, eGrowthType.InvCos, 250 }, def = { 2, 180, eGrowthType.Sin, 180 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.Sorvelle, name = "Sorvelle", hp = { 14, 720, eGrowthType.Sin, 720 }, pow = 7,
    atk = { 4, 230, eGrowthType.Linear, 230 }, def = { 2, 170, eGrowthType.InvCos, 170 },
  },
  npc = { texture = eActorTexType.Sorvelle, name = "Sorvelle", hp = 300, atk = 20, def = 20 },
  enemy = {
    { texture = eActorTexType.Sorvelle, name = "Aura Pupil", hp = { 12, 560, eGrowthType.Linear, 560 },
      atk = { 1, 120 }, def = { 1, 80 }, exp = { 6, 800 } },
    { texture = eActorTexType.Sorvelle, name = "Aura Fighter", hp = { 18, 660, eGrowthType.Linear, 660 },
      atk = { 1, 140 }, def = { 2, 100 }, exp = { 9, 1100 } },
    { texture = eActorTexType.Sorvelle, name = "Aura Master", hp = { 26, 780, eGrowthType.Linear, 780 },
      atk = { 2, 160 }, def = { 3, 120 }, exp = { 14, 1500 } },
    { texture = eActorTexType.Sorvelle, name = "Three-Aura Sage", hp = { 36, 900, eGrowthType.Linear, 900 },
      atk = { 2, 180 }, def = { 4, 140 }, exp = { 20, 2100 } },
  },
}
