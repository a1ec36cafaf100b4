-- Sulvarde: the pillar thrower of the mountain shrine, who hurls wooden
-- pillars, rains them over a room and wears gear down with her vine. Enemy
-- and boss records are rank bytes 0 to 4 (Rank01 to Rank05); the enemy's
-- vine comes from Rank02. Every record wears her own sheet.
Status = {
  fullname = "Sulvarde of the Mountain Shrine",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Sulvarde, name = "Sulvarde", hp = { 13, 700, eGrowthType.Linear, 700 }, pow = 8,
    atk = { 3, 215, eGrowthType.Linear, 215 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  friend = {
    texture = eActorTexType.Sulvarde, name = "Sulvarde", hp = { 13, 660, eGrowthType.Linear, 660 }, pow = 8,
    atk = { 3, 205, eGrowthType.Linear, 205 }, def = { 1, 135, eGrowthType.Linear, 135 },
  },
  npc = { texture = eActorTexType.Sulvarde, name = "Sulvarde", hp = 210, atk = 14, def = 9 },
  enemy = {
    { texture = eActorTexType.Sulvarde, name = "Shrine Sulvarde", hp = { 12, 420, eGrowthType.Linear, 420 },
      atk = { 2, 120 }, def = { 1, 65 }, exp = { 6, 720 } },
    { texture = eActorTexType.Sulvarde, name = "Vine Sulvarde", hp = { 16, 500, eGrowthType.Linear, 500 },
      atk = { 3, 135 }, def = { 1, 80 }, exp = { 8, 980 } },
    { texture = eActorTexType.Sulvarde, name = "Pillar Sulvarde", hp = { 20, 580, eGrowthType.Linear, 580 },
      atk = { 3, 150 }, def = { 2, 95 }, exp = { 11, 1280 } },
    { texture = eActorTexType.Sulvarde, name = "Rope Sulvarde", hp = { 25, 670, eGrowthType.Linear, 670 },
      atk = { 4, 170 }, def = { 2, 110 }, exp = { 15, 1680 } },
    { texture = eActorTexType.Sulvarde, name = "Summit Sulvarde", hp = { 31, 770, eGrowthType.Linear, 770 },
      atk = { 5, 190 }, def = { 3, 125 }, exp = { 20, 2180 } },
  },
  boss = {
    { texture = eActorTexType.Sulvarde, name = "Goddess Sulvarde", hp = { 180, 1700, eGrowthType.Linear, 1700 },
      atk = { 6, 205 }, def = { 3, 115 }, exp = { 60, 3000 } },
    { texture = eActorTexType.Sulvarde, name = "Goddess Sulvarde", hp = { 240, 1900, eGrowthType.Linear, 1900 },
      atk = { 7, 220 }, def = { 4, 125 }, exp = { 80, 3500 } },
    { texture = eActorTexType.Sulvarde, name = "Goddess Sulvarde", hp = { 300, 2100, eGrowthType.Linear, 2100 },
      atk = { 8, 235 }, def = { 5, 135 }, exp = { 100, 4000 } },
    { texture = eActorTexType.Sulvarde, name = "Goddess Sulvarde", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 9, 250 }, def = { 6, 145 }, exp = { 120, 4500 } },
    { texture = eActorTexType.Sulvarde, name = "Goddess Sulvarde", hp = { 420, 2500, eGrowthType.Linear, 2500 },
      atk = { 10, 265 }, def = { 7, 155 }, exp = { 140, 5000 } },
  },
}
