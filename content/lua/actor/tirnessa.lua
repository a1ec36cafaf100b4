-- Tirnessa: the destroyer with the flaming sword and the coloured feathers.
-- Enemy and boss records are rank bytes 0 to 4 (Rank01 to Rank05); the
-- enemy's sword comes from Rank03. Every record wears her own sheet.
Status = {
  fullname = "Tirnessa the Unmaker",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Tirnessa, name = "Tirnessa", hp = { 12, 680, eGrowthType.Linear, 680 }, pow = 8,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 130, eGrowthType.Linear, 130 },
  },
  friend = {
    texture = eActorTexType.Tirnessa, name = "Tirnessa", hp = { 12, 640, eGrowthType.Linear, 640 }, pow = 8,
    atk = { 3, 210, eGrowthType.Linear, 210 }, def = { 1, 125, eGrowthType.Linear, 125 },
  },
  npc = { texture = eActorTexType.Tirnessa, name = "Tirnessa", hp = 200, atk = 14, def = 8 },
  enemy = {
    { texture = eActorTexType.Tirnessa, name = "Ember Tirnessa", hp = { 12, 400, eGrowthType.Linear, 400 },
      atk = { 2, 120 }, def = { 1, 60 }, exp = { 6, 700 } },
    { texture = eActorTexType.Tirnessa, name = "Cinder Tirnessa", hp = { 16, 480, eGrowthType.Linear, 480 },
      atk = { 3, 135 }, def = { 1, 75 }, exp = { 8, 950 } },
    { texture = eActorTexType.Tirnessa, name = "Blaze Tirnessa", hp = { 20, 560, eGrowthType.Linear, 560 },
      atk = { 3, 150 }, def = { 2, 90 }, exp = { 11, 1250 } },
    { texture = eActorTexType.Tirnessa, name = "Inferno Tirnessa", hp = { 25, 650, eGrowthType.Linear, 650 },
      atk = { 4, 170 }, def = { 2, 105 }, exp = { 15, 1650 } },
    { texture = eActorTexType.Tirnessa, name = "Ruin Tirnessa", hp = { 31, 750, eGrowthType.Linear, 750 },
      atk = { 5, 190 }, def = { 3, 120 }, exp = { 20, 2150 } },
  },
  boss = {
    { texture = eActorTexType.Tirnessa, name = "Unmaker Tirnessa", hp = { 180, 1700, eGrowthType.Linear, 1700 },
      atk = { 6, 210 }, def = { 3, 110 }, exp = { 60, 3000 } },
    { texture = eActorTexType.Tirnessa, name = "Unmaker Tirnessa", hp = { 240, 1900, eGrowthType.Linear, 1900 },
      atk = { 7, 225 }, def = { 4, 120 }, exp = { 80, 3500 } },
    { texture = eActorTexType.Tirnessa, name = "Unmaker Tirnessa", hp = { 300, 2100, eGrowthType.Linear, 2100 },
      atk = { 8, 240 }, def = { 5, 130 }, exp = { 100, 4000 } },
    { texture = eActorTexType.Tirnessa, name = "Unmaker Tirnessa", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 9, 255 }, def = { 6, 140 }, exp = { 120, 4500 } },
    { texture = eActorTexType.Tirnessa, name = "Unmaker Tirnessa", hp = { 420, 2500, eGrowthType.Linear, 2500 },
      atk = { 10, 270 }, def = { 7, 150 }, exp = { 140, 5000 } },
  },
}
