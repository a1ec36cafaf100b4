-- Festrel: the blocking swordswoman of the cloud road. The player blocks,
-- counters and fires her barrages; the partner smoke-screens and strikes a
-- whole column; enemies and bosses strike and, from Rank02 (rank byte 1),
-- blow the conch and throw paint balls. Enemy records are rank bytes 0 to 5
-- (Rank01 to Rank06). Every record wears her own sheet.
Status = {
  fullname = "Festrel of the Cloud Road",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Festrel, name = "Festrel", hp = { 14, 720, eGrowthType.Linear, 720 }, pow = 8,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 2, 150, eGrowthType.Linear, 150 },
  },
  friend = {
    texture = eActorTexType.Festrel, name = "Festrel", hp = { 14, 680, eGrowthType.Linear, 680 }, pow = 8,
    atk = { 3, 210, eGrowthType.Linear, 210 }, def = { 2, 145, eGrowthType.Linear, 145 },
  },
  npc = { texture = eActorTexType.Festrel, name = "Festrel", hp = 220, atk = 15, def = 10 },
  enemy = {
    { texture = eActorTexType.Festrel, name = "Road Festrel", hp = { 12, 420, eGrowthType.Linear, 420 },
      atk = { 2, 120 }, def = { 1, 65 }, exp = { 6, 720 } },
    { texture = eActorTexType.Festrel, name = "Conch Festrel", hp = { 16, 500, eGrowthType.Linear, 500 },
      atk = { 3, 135 }, def = { 1, 80 }, exp = { 8, 980 } },
    { texture = eActorTexType.Festrel, name = "Painter Festrel", hp = { 20, 580, eGrowthType.Linear, 580 },
      atk = { 3, 150 }, def = { 2, 95 }, exp = { 11, 1280 } },
    { texture = eActorTexType.Festrel, name = "Herald Festrel", hp = { 25, 670, eGrowthType.Linear, 670 },
      atk = { 4, 170 }, def = { 2, 110 }, exp = { 15, 1680 } },
    { texture = eActorTexType.Festrel, name = "Captain Festrel", hp = { 31, 770, eGrowthType.Linear, 770 },
      atk = { 5, 190 }, def = { 3, 125 }, exp = { 20, 2180 } },
    { texture = eActorTexType.Festrel, name = "General Festrel", hp = { 38, 880, eGrowthType.Linear, 880 },
      atk = { 6, 210 }, def = { 4, 140 }, exp = { 26, 2780 } },
  },
  boss = {
    { texture = eActorTexType.Festrel, name = "Festrel of the Gate", hp = { 240, 1900, eGrowthType.Linear, 1900 },
      atk = { 7, 220 }, def = { 4, 125 }, exp = { 80, 3500 } },
  },
}
