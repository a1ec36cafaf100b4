-- PlayerFrelka: the ice fairy who fights beside the camp. As the leader her
-- icicles, frozen ray and icicle volley grow sharper in her Freeze Touch Me
-- state, which slows the foes around her and answers a blow from beside her;
-- as a partner she shoots at foes next to the leader, calls the ice tornado
-- and, once, makes a last stand that freezes the whole floor.
-- Enemy records are rank bytes 0 to 5; she fights in them with one strike.
Status = {
  fullname = "Frelka of the Camp",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.PlayerFrelka, name = "Frelka", hp = { 12, 720, eGrowthType.Linear, 720 }, pow = 8,
    atk = { 3, 225, eGrowthType.InvCos, 225 }, def = { 1, 150, eGrowthType.Sin, 150 },
    add_atk = { 0, 30, eGrowthType.Hermite, 30 }, add_def = { 0, 20, eGrowthType.Hermite, 20 },
  },
  friend = {
    texture = eActorTexType.PlayerFrelka, name = "Frelka", hp = { 12, 680, eGrowthType.Linear, 680 }, pow = 8,
    atk = { 3, 215, eGrowthType.Linear, 215 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  npc = { texture = eActorTexType.PlayerFrelka, name = "Frelka", hp = 200, atk = 14, def = 10 },
  enemy = {
    { texture = eActorTexType.PlayerFrelka, name = "Camp Frelka", hp = { 10, 420, eGrowthType.Linear, 420 },
      atk = { 2, 130 }, def = { 1, 60 }, exp = { 5, 600 } },
    { texture = eActorTexType.PlayerFrelka, name = "Camp Frelka", hp = { 14, 500, eGrowthType.Linear, 500 },
      atk = { 3, 150 }, def = { 1, 75 }, exp = { 7, 850 } },
    { texture = eActorTexType.PlayerFrelka, name = "Camp Frelka", hp = { 18, 580, eGrowthType.Linear, 580 },
      atk = { 3, 170 }, def = { 2, 90 }, exp = { 10, 1150 } },
    { texture = eActorTexType.PlayerFrelka, name = "Camp Frelka", hp = { 24, 680, eGrowthType.Linear, 680 },
      atk = { 4, 195 }, def = { 2, 105 }, exp = { 14, 1550 } },
    { texture = eActorTexType.PlayerFrelka, name = "Camp Frelka", hp = { 30, 780, eGrowthType.Linear, 780 },
      atk = { 5, 220 }, def = { 3, 120 }, exp = { 19, 2000 } },
    { texture = eActorTexType.PlayerFrelka, name = "Camp Frelka", hp = { 36, 860, eGrowthType.Linear, 860 },
      atk = { 5, 240 }, def = { 3, 135 }, exp = { 24, 2500 } },
  },
}
