-- Dravosk: a wild fairy whose cry drives everyone near it berserk, farther
-- and longer the higher its rank; from the third rank on. Enemy records are
-- rank bytes 0 to 5.
Status = {
  fullname = "Dravosk the Maddening",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Dravosk, name = "Dravosk", hp = { 12, 680, eGrowthType.Linear, 680 }, pow = 7,
    atk = { 3, 230, eGrowthType.Linear, 230 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  friend = {
    texture = eActorTexType.Dravosk, name = "Dravosk", hp = { 12, 640, eGrowthType.Linear, 640 }, pow = 7,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 130, eGrowthType.Linear, 130 },
  },
  npc = { texture = eActorTexType.Dravosk, name = "Dravosk", hp = 200, atk = 14, def = 10 },
  enemy = {
    { texture = eActorTexType.Dravosk, name = "Shrill Dravosk", hp = { 10, 420, eGrowthType.Linear, 420 },
      atk = { 3, 140 }, def = { 1, 60 }, exp = { 5, 600 } },
    { texture = eActorTexType.Dravosk, name = "Wailing Dravosk", hp = { 14, 500, eGrowthType.Linear, 500 },
      atk = { 3, 160 }, def = { 1, 75 }, exp = { 7, 850 } },
    { texture = eActorTexType.Dravosk, name = "Raving Dravosk", hp = { 18, 580, eGrowthType.Linear, 580 },
      atk = { 4, 180 }, def = { 2, 90 }, exp = { 10, 1150 } },
    { texture = eActorTexType.Dravosk, name = "Frenzied Dravosk", hp = { 24, 680, eGrowthType.Linear, 680 },
      atk = { 4, 200 }, def = { 2, 105 }, exp = { 14, 1550 } },
    { texture = eActorTexType.Dravosk, name = "Howling Dravosk", hp = { 30, 780, eGrowthType.Linear, 780 },
      atk = { 5, 220 }, def = { 3, 120 }, exp = { 19, 2000 } },
    { texture = eActorTexType.Dravosk, name = "Maddening Dravosk", hp = { 36, 860, eGrowthType.Linear, 860 },
      atk = { 5, 240 }, def = { 3, 130 }, exp = { 24, 2500 } },
  },
}
