-- PlayerNevelisk: the mask dancer as a leader or a partner, throwing the
-- masks she holds; she wears the dancer's sheet. Enemy records are rank
-- bytes 0 to 4.
Status = {
  fullname = "Nevelisk, Dancer of the Held Mask",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Nevelisk, name = "Nevelisk", hp = { 14, 760, eGrowthType.Linear, 760 }, pow = 8,
    atk = { 3, 235, eGrowthType.InvCos, 235 }, def = { 1, 170, eGrowthType.Sin, 170 },
    add_atk = { 0, 45, eGrowthType.Hermite, 45 }, add_def = { 0, 25, eGrowthType.Hermite, 25 },
    hp_bonus = { 2, 9 },
  },
  friend = {
    texture = eActorTexType.Nevelisk, name = "Nevelisk", hp = { 13, 720, eGrowthType.Linear, 720 }, pow = 7,
    atk = { 3, 225, eGrowthType.Linear, 225 }, def = { 1, 165, eGrowthType.Sin, 165 },
  },
  npc = { texture = eActorTexType.Nevelisk, name = "Nevelisk", hp = 320, atk = 22, def = 18 },
  enemy = {
    { texture = eActorTexType.Nevelisk, name = "Held-Mask Novice", hp = { 12, 540, eGrowthType.Linear, 540 },
      atk = { 1, 110 }, def = { 1, 80 }, exp = { 6, 800 } },
    { texture = eActorTexType.Nevelisk, name = "Held-Mask Dancer", hp = { 18, 640, eGrowthType.Linear, 640 },
      atk = { 1, 130 }, def = { 2, 100 }, exp = { 9, 1100 } },
    { texture = eActorTexType.Nevelisk, name = "Held-Mask Mistress", hp = { 26, 760, eGrowthType.Linear, 760 },
      atk = { 2, 150 }, def = { 3, 120 }, exp = { 14, 1500 } },
    { texture = eActorTexType.Nevelisk, name = "Held-Mask Hundred", hp = { 36, 880, eGrowthType.Linear, 880 },
      atk = { 2, 170 }, def = { 4, 140 }, exp = { 20, 2100 } },
    { texture = eActorTexType.Nevelisk, name = "Held-Mask of Masks", hp = { 48, 1000, eGrowthType.Linear, 1000 },
      atk = { 3, 190 }, def = { 5, 160 }, exp = { 28, 2800 } },
  },
}
