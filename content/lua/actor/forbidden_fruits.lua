-- ForbiddenFruits: the tree boss's fruits, grown four cells left and right
-- of it. The tree draws them on its boughs, so their records name no sprite
-- sheet. One record a rank byte, 0 to 4, as the tree's.
Status = {
  fullname = "Forbidden Fruit",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  enemy = {
    { name = "Forbidden Fruit", hp = { 30, 900, eGrowthType.Linear, 900 }, atk = { 1, 10 }, def = { 2, 80 },
      exp = { 10, 600 } },
    { name = "Forbidden Fruit", hp = { 35, 1000, eGrowthType.Linear, 1000 }, atk = { 1, 10 }, def = { 2, 90 },
      exp = { 11, 650 } },
    { name = "Forbidden Fruit", hp = { 40, 1100, eGrowthType.Linear, 1100 }, atk = { 1, 10 }, def = { 3, 100 },
      exp = { 12, 700 } },
    { name = "Forbidden Fruit", hp = { 45, 1200, eGrowthType.Linear, 1200 }, atk = { 1, 10 }, def = { 3, 110 },
      exp = { 13, 750 } },
    { name = "Forbidden Fruit", hp = { 50, 1300, eGrowthType.Linear, 1300 }, atk = { 1, 10 }, def = { 4, 120 },
      exp = { 14, 800 } },
  },
}
