-- Drip wisps: quick and frail, drifting over water. Their flash passes
-- through armour at their low ranks, so their blows are light.
Status = {
  fullname = "Cave Drip Wisp",
  race = eActorRace.Spirit,
  stable = eStableState.ICanFly,
  spd = eSpeedType.Quick,
  enemy = {
    { texture = eActorTexType.DripWisp, name = "Drip Wisp", hp = { 8, 380, eGrowthType.Sin, 380 }, atk = { 4, 130 }, def = { 0, 60 },
      exp = { 5, 700 }, hovering = true },
    { texture = eActorTexType.DripWisp, name = "Pale Wisp", hp = { 12, 480, eGrowthType.Sin, 480 }, atk = { 5, 160 }, def = { 1, 80 },
      exp = { 9, 1100 }, hovering = true },
    { texture = eActorTexType.DripWisp, name = "Deep Wisp", hp = { 18, 600, eGrowthType.Sin, 600 }, atk = { 7, 200 }, def = { 2, 100 },
      exp = { 14, 1600 }, hovering = true, unique_drop_rate = 5,
      ItemDropTable = { { eItemCategory.Drug, eDrugType.StrongDrink, 10, { 1, 1 }, { 2, 0 } } } },
  },
}
