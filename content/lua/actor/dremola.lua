-- Dremola: a puppeteer who travels with a workshop's worth of dolls on
-- strings. The player and partner records grow by level; the enemy records
-- are rank bytes 0 to 3 of the Doll Workshop's puppeteers (a rank byte is how
-- many times she may summon).
Status = {
  fullname = "Dremola of the Strings",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Puppeteer, name = "Dremola", hp = { 14, 760, eGrowthType.Linear, 760 }, pow = 8,
    atk = { 3, 240, eGrowthType.InvCos, 240 }, def = { 1, 170, eGrowthType.Sin, 170 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.Puppeteer, name = "Dremola", hp = { 13, 700, eGrowthType.Sin, 700 }, pow = 7,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 160, eGrowthType.InvCos, 160 },
  },
  npc = { texture = eActorTexType.Puppeteer, name = "Dremola", hp = 300, atk = 20, def = 20 },
  enemy = {
    { texture = eActorTexType.Puppeteer, name = "Apprentice Puppeteer", hp = { 12, 560, eGrowthType.Linear, 560 },
      atk = { 1, 110 }, def = { 1, 80 }, exp = { 6, 800 } },
    { texture = eActorTexType.Puppeteer, name = "Puppeteer", hp = { 18, 660, eGrowthType.Linear, 660 },
      atk = { 1, 130 }, def = { 2, 100 }, exp = { 9, 1100 } },
    { texture = eActorTexType.Puppeteer, name = "Doll Mistress", hp = { 26, 780, eGrowthType.Linear, 780 },
      atk = { 2, 150 }, def = { 3, 120 }, exp = { 14, 1500 } },
    { texture = eActorTexType.Puppeteer, name = "Grand Puppeteer", hp = { 36, 900, eGrowthType.Linear, 900 },
      atk = { 2, 170 }, def = { 4, 140 }, exp = { 20, 2100 } },
  },
}
