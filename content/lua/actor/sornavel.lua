-- SorNavel: the spring herald, who lulls a foe to sleep; where she comes
-- the winter fairies near her end.
-- Enemy records are rank bytes 0 to 5; boss records rank bytes 0 to 4.
Status = {
  fullname = "Sor Navel the Spring Herald",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.SorNavel, name = "Sor Navel", hp = { 12, 600, eGrowthType.Linear, 600 }, pow = 8,
    atk = { 4, 215 }, def = { 1, 125 },
  },
  friend = {
    texture = eActorTexType.SorNavel, name = "Sor Navel", hp = { 12, 560, eGrowthType.Linear, 560 }, pow = 8,
    atk = { 4, 205 }, def = { 1, 115 },
  },
  npc = { texture = eActorTexType.SorNavel, name = "Sor Navel", hp = 200, atk = 15, def = 10 },
  enemy = {
    { texture = eActorTexType.SorNavel, name = "Sor Navel the Bud", hp = { 14, 480, eGrowthType.Linear, 480 },
      atk = { 3, 125 }, def = { 1, 68 }, exp = { 6, 700 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel the Thaw", hp = { 20, 570, eGrowthType.Linear, 570 },
      atk = { 3, 145 }, def = { 1, 86 }, exp = { 10, 1100 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel the Spring Herald", hp = { 26, 660, eGrowthType.Linear, 660 },
      atk = { 4, 165 }, def = { 2, 104 }, exp = { 14, 1500 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel the Blossom", hp = { 32, 750, eGrowthType.Linear, 750 },
      atk = { 4, 185 }, def = { 2, 122 }, exp = { 18, 1900 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel the Full Bloom", hp = { 38, 840, eGrowthType.Linear, 840 },
      atk = { 5, 205 }, def = { 3, 140 }, exp = { 22, 2300 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel the High Spring", hp = { 44, 930, eGrowthType.Linear, 930 },
      atk = { 5, 225 }, def = { 3, 158 }, exp = { 26, 2700 } },
  },
  boss = {
    { texture = eActorTexType.SorNavel, name = "Sor Navel, Bringer of Spring", hp = { 160, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 200 }, def = { 3, 110 }, exp = { 50, 2800 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel, Bringer of Spring", hp = { 210, 1700, eGrowthType.Linear, 1700 },
      atk = { 7, 215 }, def = { 4, 120 }, exp = { 70, 3300 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel, Bringer of Spring", hp = { 260, 1900, eGrowthType.Linear, 1900 },
      atk = { 8, 230 }, def = { 5, 130 }, exp = { 90, 3800 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel, Bringer of Spring", hp = { 310, 2100, eGrowthType.Linear, 2100 },
      atk = { 9, 245 }, def = { 6, 140 }, exp = { 110, 4300 } },
    { texture = eActorTexType.SorNavel, name = "Sor Navel, Bringer of Spring", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 10, 260 }, def = { 7, 150 }, exp = { 130, 4800 } },
  },
}
