-- BossDravosk: a fairy of wild stars who drives a whole hall into a frenzy
-- and, hard pressed, brings the sky down on her foes. Her boss record rules
-- the Sparring Grounds' hall of the frenzied.
Status = {
  fullname = "Dravosk of the Falling Stars",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.BossDravosk, name = "Dravosk", hp = { 14, 740, eGrowthType.Linear, 740 }, pow = 8,
    atk = { 4, 250, eGrowthType.InvCos, 250 }, def = { 1, 150, eGrowthType.Sin, 150 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.BossDravosk, name = "Dravosk", hp = { 13, 690, eGrowthType.Sin, 690 }, pow = 7,
    atk = { 3, 230, eGrowthType.Linear, 230 }, def = { 1, 140, eGrowthType.InvCos, 140 },
  },
  npc = { texture = eActorTexType.BossDravosk, name = "Dravosk", hp = 300, atk = 20, def = 20 },
  boss = {
    { texture = eActorTexType.BossDravosk, name = "Star Empress Dravosk", hp = { 70, 1300, eGrowthType.Linear, 1300 },
      atk = { 7, 230 }, def = { 3, 120 }, exp = { 45, 3200 } },
  },
}
