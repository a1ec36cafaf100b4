-- Farvelle: the far walker with the sling, who picks nothing up but slings
-- what lies under her feet: at the foes, or as a partner traps at the foes
-- and goods to the leader's feet. One of the bosses the commander of the
-- throne room calls to its hall. She wears the striders' sheet in every
-- category. Enemy records are rank bytes 0 to 5 (the sling reaches farther
-- with each); boss records rank bytes 0 to 4 (the call brings the fifth).
Status = {
  fullname = "Farvelle the Far Walker",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Strider, name = "Farvelle", hp = { 12, 600, eGrowthType.Linear, 600 }, pow = 8,
    atk = { 4, 210 }, def = { 1, 125 },
  },
  friend = {
    texture = eActorTexType.Strider, name = "Farvelle", hp = { 12, 560, eGrowthType.Linear, 560 }, pow = 8,
    atk = { 4, 200 }, def = { 1, 115 },
  },
  npc = { texture = eActorTexType.Strider, name = "Farvelle", hp = 180, atk = 13, def = 9 },
  enemy = {
    { texture = eActorTexType.Strider, name = "Road Strider", hp = { 18, 700, eGrowthType.Linear, 700 },
      atk = { 2, 130 }, def = { 2, 100 }, exp = { 8, 1000 } },
    { texture = eActorTexType.Strider, name = "Sling Strider", hp = { 20, 720, eGrowthType.Linear, 720 },
      atk = { 3, 140 }, def = { 2, 100 }, exp = { 10, 1200 } },
    { texture = eActorTexType.Strider, name = "Farvelle the Wayfarer", hp = { 24, 760, eGrowthType.Linear, 760 },
      atk = { 4, 150 }, def = { 2, 105 }, exp = { 13, 1500 } },
    { texture = eActorTexType.Strider, name = "Farvelle the Far Slinger", hp = { 28, 820, eGrowthType.Linear, 820 },
      atk = { 5, 165 }, def = { 3, 110 }, exp = { 17, 1900 } },
    { texture = eActorTexType.Strider, name = "Farvelle the Long Road", hp = { 33, 880, eGrowthType.Linear, 880 },
      atk = { 6, 180 }, def = { 3, 120 }, exp = { 22, 2400 } },
    { texture = eActorTexType.Strider, name = "Farvelle of the Far Hills", hp = { 39, 950, eGrowthType.Linear, 950 },
      atk = { 7, 195 }, def = { 4, 130 }, exp = { 28, 3000 } },
  },
  boss = {
    { texture = eActorTexType.Strider, name = "Far Walker Farvelle", hp = { 90, 1200, eGrowthType.Linear, 1200 },
      atk = { 3, 120 }, def = { 2, 100 }, exp = { 30, 2000 } },
    { texture = eActorTexType.Strider, name = "Far Walker Farvelle", hp = { 110, 1300, eGrowthType.Linear, 1300 },
      atk = { 4, 130 }, def = { 3, 110 }, exp = { 35, 2200 } },
    { texture = eActorTexType.Strider, name = "Far Walker Farvelle", hp = { 130, 1400, eGrowthType.Linear, 1400 },
      atk = { 5, 140 }, def = { 4, 120 }, exp = { 40, 2400 } },
    { texture = eActorTexType.Strider, name = "Far Walker Farvelle", hp = { 150, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 150 }, def = { 5, 130 }, exp = { 45, 2600 } },
    { texture = eActorTexType.Strider, name = "Far Walker Farvelle", hp = { 170, 1600, eGrowthType.Linear, 1600 },
      atk = { 7, 160 }, def = { 6, 140 }, exp = { 50, 2800 } },
  },
}
