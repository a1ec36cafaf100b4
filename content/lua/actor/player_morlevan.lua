-- PlayerMorlevan: the fairy of the four elements as a leader or a partner;
-- she wears the tending fairy's sheet. Enemy records are rank bytes 0 to 4.
Status = {
  fullname = "Morlevan of the Four Seasons",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Morlevan, name = "Morlevan", hp = { 12, 660, eGrowthType.Linear, 660 }, pow = 8,
    atk = { 2, 200, eGrowthType.Linear, 200 }, def = { 1, 150, eGrowthType.Linear, 150 },
  },
  friend = {
    texture = eActorTexType.Morlevan, name = "Morlevan", hp = { 11, 620, eGrowthType.Linear, 620 }, pow = 7,
    atk = { 2, 185, eGrowthType.Linear, 185 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  npc = { texture = eActorTexType.Morlevan, name = "Morlevan", hp = 180, atk = 10, def = 10 },
  enemy = {
    { texture = eActorTexType.Morlevan, name = "Seasonal Morlevan", hp = { 10, 400, eGrowthType.Linear, 400 },
      atk = { 2, 110 }, def = { 1, 70 }, exp = { 5, 650 } },
    { texture = eActorTexType.Morlevan, name = "Spring Morlevan", hp = { 14, 480, eGrowthType.Linear, 480 },
      atk = { 2, 125 }, def = { 1, 85 }, exp = { 7, 900 } },
    { texture = eActorTexType.Morlevan, name = "Summer Morlevan", hp = { 18, 560, eGrowthType.Linear, 560 },
      atk = { 3, 140 }, def = { 2, 100 }, exp = { 10, 1200 } },
    { texture = eActorTexType.Morlevan, name = "Autumn Morlevan", hp = { 23, 650, eGrowthType.Linear, 650 },
      atk = { 3, 160 }, def = { 2, 115 }, exp = { 14, 1600 } },
    { texture = eActorTexType.Morlevan, name = "Winter Morlevan", hp = { 29, 750, eGrowthType.Linear, 750 },
      atk = { 4, 180 }, def = { 3, 130 }, exp = { 19, 2100 } },
  },
}
