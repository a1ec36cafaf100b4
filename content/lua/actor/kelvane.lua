-- Kelvane: a potter's daughter from the lowland kilns who reads the lie of
-- the land and throws her own glazed dishes. The player and partner records
-- grow by level; the enemy records are ranks 1 to 5 of the kiln geomancers,
-- the boss record the kiln mistress.
Status = {
  fullname = "Kelvane of the Kilns",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Kelvane, name = "Kelvane", hp = { 13, 760, eGrowthType.Linear, 760 }, pow = 8,
    atk = { 4, 240, eGrowthType.InvCos, 240 }, def = { 0, 165, eGrowthType.Sin, 165 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.Kelvane, name = "Kelvane", hp = { 12, 700, eGrowthType.Sin, 700 }, pow = 8,
    atk = { 3, 225, eGrowthType.Linear, 225 }, def = { 1, 155, eGrowthType.InvCos, 155 },
  },
  npc = { texture = eActorTexType.Kelvane, name = "Kelvane", hp = 300, atk = 20, def = 20 },
  enemy = {
    { texture = eActorTexType.Kelvane, name = "Kiln Apprentice", hp = { 14, 600, eGrowthType.Linear, 600 },
      atk = { 1, 120 }, def = { 2, 90 }, exp = { 7, 900 } },
    { texture = eActorTexType.Kelvane, name = "Kiln Glazer", hp = { 20, 700, eGrowthType.Linear, 700 },
      atk = { 1, 140 }, def = { 3, 110 }, exp = { 10, 1200 } },
    { texture = eActorTexType.Kelvane, name = "Kiln Geomancer", hp = { 28, 820, eGrowthType.Linear, 820 },
      atk = { 2, 160 }, def = { 4, 130 }, exp = { 15, 1600 } },
    { texture = eActorTexType.Kelvane, name = "Ember Geomancer", hp = { 38, 940, eGrowthType.Linear, 940 },
      atk = { 2, 180 }, def = { 5, 150 }, exp = { 20, 2200 } },
    { texture = eActorTexType.Kelvane, name = "Kiln Sage", hp = { 50, 1080, eGrowthType.Linear, 1080 },
      atk = { 3, 200 }, def = { 6, 170 }, exp = { 28, 2900 } },
  },
  boss = {
    { texture = eActorTexType.Kelvane, name = "Kiln Mistress", hp = { 120, 1900, eGrowthType.Linear, 1900 },
      atk = { 18, 420 }, def = { 12, 270 }, exp = { 90, 7000 } },
  },
}
