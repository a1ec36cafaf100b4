-- Nevelisk: a dancer of masks, whose face shows whichever feeling she wears.
-- The player and partner records grow by level; the enemy records are rank
-- bytes 0 to 4; her own boss record is the masked dancer herself.
Status = {
  fullname = "Nevelisk of the Hundred Masks",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Nevelisk, name = "Nevelisk", hp = { 14, 740, eGrowthType.Linear, 740 }, pow = 8,
    atk = { 3, 230, eGrowthType.InvCos, 230 }, def = { 1, 170, eGrowthType.Sin, 170 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.Nevelisk, name = "Nevelisk", hp = { 13, 700, eGrowthType.Sin, 700 }, pow = 7,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 160, eGrowthType.InvCos, 160 },
  },
  npc = { texture = eActorTexType.Nevelisk, name = "Nevelisk", hp = 300, atk = 20, def = 20 },
  enemy = {
    { texture = eActorTexType.Nevelisk, name = "Mask Novice", hp = { 12, 540, eGrowthType.Linear, 540 },
      atk = { 1, 110 }, def = { 1, 80 }, exp = { 6, 800 } },
    { texture = eActorTexType.Nevelisk, name = "Mask Dancer", hp = { 18, 640, eGrowthType.Linear, 640 },
      atk = { 1, 130 }, def = { 2, 100 }, exp = { 9, 1100 } },
    { texture = eActorTexType.Nevelisk, name = "Mask Mistress", hp = { 26, 760, eGrowthType.Linear, 760 },
      atk = { 2, 150 }, def = { 3, 120 }, exp = { 14, 1500 } },
    { texture = eActorTexType.Nevelisk, name = "Hundred-Masked", hp = { 36, 880, eGrowthType.Linear, 880 },
      atk = { 2, 170 }, def = { 4, 140 }, exp = { 20, 2100 } },
    { texture = eActorTexType.Nevelisk, name = "Mask of Masks", hp = { 48, 1000, eGrowthType.Linear, 1000 },
      atk = { 3, 190 }, def = { 5, 160 }, exp = { 28, 2800 } },
  },
  boss = {
    { texture = eActorTexType.Nevelisk, name = "Nevelisk the Masked", hp = { 60, 1200, eGrowthType.Linear, 1200 },
      atk = { 4, 150 }, def = { 4, 150 }, exp = { 30, 2500 } },
  },
}
