-- Dolvane: the beast tamer with the giant arm and her pet Griffold. Enemy
-- and boss records are rank bytes 0 to 4; every record wears her own sheet.
Status = {
  fullname = "Dolvane of the Menagerie",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Dolvane, name = "Dolvane", hp = { 12, 700, eGrowthType.Linear, 700 }, pow = 8,
    atk = { 3, 210, eGrowthType.Linear, 210 }, def = { 1, 150, eGrowthType.Linear, 150 },
  },
  friend = {
    texture = eActorTexType.Dolvane, name = "Dolvane", hp = { 12, 660, eGrowthType.Linear, 660 }, pow = 8,
    atk = { 3, 200, eGrowthType.Linear, 200 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  npc = { texture = eActorTexType.Dolvane, name = "Dolvane", hp = 200, atk = 12, def = 10 },
  enemy = {
    { texture = eActorTexType.Dolvane, name = "Kennel Dolvane", hp = { 12, 420, eGrowthType.Linear, 420 },
      atk = { 2, 115 }, def = { 1, 70 }, exp = { 6, 700 } },
    { texture = eActorTexType.Dolvane, name = "Stable Dolvane", hp = { 16, 500, eGrowthType.Linear, 500 },
      atk = { 3, 130 }, def = { 1, 85 }, exp = { 8, 950 } },
    { texture = eActorTexType.Dolvane, name = "Aviary Dolvane", hp = { 20, 580, eGrowthType.Linear, 580 },
      atk = { 3, 145 }, def = { 2, 100 }, exp = { 11, 1250 } },
    { texture = eActorTexType.Dolvane, name = "Menagerie Dolvane", hp = { 25, 670, eGrowthType.Linear, 670 },
      atk = { 4, 165 }, def = { 2, 115 }, exp = { 15, 1650 } },
    { texture = eActorTexType.Dolvane, name = "Beastlord Dolvane", hp = { 31, 770, eGrowthType.Linear, 770 },
      atk = { 5, 185 }, def = { 3, 130 }, exp = { 20, 2150 } },
  },
  boss = {
    { texture = eActorTexType.Dolvane, name = "Tamer Dolvane", hp = { 180, 1700, eGrowthType.Linear, 1700 },
      atk = { 6, 200 }, def = { 3, 120 }, exp = { 60, 3000 } },
    { texture = eActorTexType.Dolvane, name = "Tamer Dolvane", hp = { 240, 1900, eGrowthType.Linear, 1900 },
      atk = { 7, 215 }, def = { 4, 130 }, exp = { 80, 3500 } },
    { texture = eActorTexType.Dolvane, name = "Tamer Dolvane", hp = { 300, 2100, eGrowthType.Linear, 2100 },
      atk = { 8, 230 }, def = { 5, 140 }, exp = { 100, 4000 } },
    { texture = eActorTexType.Dolvane, name = "Tamer Dolvane", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 9, 245 }, def = { 6, 150 }, exp = { 120, 4500 } },
    { texture = eActorTexType.Dolvane, name = "Tamer Dolvane", hp = { 420, 2500, eGrowthType.Linear, 2500 },
      atk = { 10, 260 }, def = { 7, 160 }, exp = { 140, 5000 } },
  },
}
