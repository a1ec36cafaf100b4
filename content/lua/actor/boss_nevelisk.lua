-- Nevelisk's boss form: the masked dancer under the omen, with her rabbits.
-- One record a rank byte, 0 to 4.
Status = {
  fullname = "Nevelisk under the Omen",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  boss = {
    { texture = eActorTexType.BossNevelisk, name = "Omen Nevelisk", hp = { 200, 1800, eGrowthType.Linear, 1800 },
      atk = { 2, 80 }, def = { 3, 120 }, exp = { 40, 3000 } },
    { texture = eActorTexType.BossNevelisk, name = "Omen Nevelisk", hp = { 260, 2000, eGrowthType.Linear, 2000 },
      atk = { 2, 85 }, def = { 4, 130 }, exp = { 50, 3400 } },
    { texture = eActorTexType.BossNevelisk, name = "Omen Nevelisk", hp = { 320, 2200, eGrowthType.Linear, 2200 },
      atk = { 3, 90 }, def = { 5, 140 }, exp = { 60, 3800 } },
    { texture = eActorTexType.BossNevelisk, name = "Omen Nevelisk", hp = { 380, 2400, eGrowthType.Linear, 2400 },
      atk = { 3, 95 }, def = { 6, 150 }, exp = { 70, 4200 } },
    { texture = eActorTexType.BossNevelisk, name = "Omen Nevelisk", hp = { 440, 2600, eGrowthType.Linear, 2600 },
      atk = { 4, 100 }, def = { 7, 160 }, exp = { 80, 4600 } },
  },
}
