-- Morwenda: one of the bosses the commander of the throne room calls to its
-- hall. Plain looks on a borrowed sheet; it fights as a plain foe. The boss
-- records are rank bytes 0 to 4 (the call brings the fifth), the enemy
-- record a plain one.
Status = {
  fullname = "Morwenda of the Dusk",
  race = eActorRace.Specter,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Shade, name = "Dusk Shade", hp = { 18, 700, eGrowthType.Linear, 700 },
      atk = { 2, 130 }, def = { 2, 100 }, exp = { 8, 1000 } },
  },
  boss = {
    { texture = eActorTexType.Shade, name = "Dusk Lady Morwenda", hp = { 90, 1200, eGrowthType.Linear, 1200 },
      atk = { 3, 120 }, def = { 2, 100 }, exp = { 30, 2000 } },
    { texture = eActorTexType.Shade, name = "Dusk Lady Morwenda", hp = { 110, 1300, eGrowthType.Linear, 1300 },
      atk = { 4, 130 }, def = { 3, 110 }, exp = { 35, 2200 } },
    { texture = eActorTexType.Shade, name = "Dusk Lady Morwenda", hp = { 130, 1400, eGrowthType.Linear, 1400 },
      atk = { 5, 140 }, def = { 4, 120 }, exp = { 40, 2400 } },
    { texture = eActorTexType.Shade, name = "Dusk Lady Morwenda", hp = { 150, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 150 }, def = { 5, 130 }, exp = { 45, 2600 } },
    { texture = eActorTexType.Shade, name = "Dusk Lady Morwenda", hp = { 170, 1600, eGrowthType.Linear, 1600 },
      atk = { 7, 160 }, def = { 6, 140 }, exp = { 50, 2800 } },
  },
}
