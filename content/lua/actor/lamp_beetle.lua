-- Lamp beetles guard the deeper galleries and keep what they find. The
-- warden, the oldest of them, holds the caves' lowest chamber.
Status = {
  fullname = "Lamp Beetle",
  race = eActorRace.Ear,
  enemy = {
    { texture = eActorTexType.LampBeetle, name = "Lamp Beetle", hp = { 20, 700, eGrowthType.Hermite, 700 }, atk = { 8, 240 }, def = { 5, 140 },
      exp = { 9, 1200 }, unique_drop_rate = 10,
      ItemDropTable = { { eItemCategory.Food, eFoodType.BigOhagi, 5 }, { eItemCategory.Drug, eDrugType.StrongDrink, 5, { 1, 1 }, { 3, 0 } } } },
    { texture = eActorTexType.LampBeetle, name = "Lantern Beetle", hp = { 30, 900, eGrowthType.Hermite, 900 }, atk = { 11, 300 }, def = { 7, 170 },
      exp = { 15, 1800 }, unique_drop_rate = 15,
      ItemDropTable = { { eItemCategory.Food, eFoodType.BigOhagi, 5 }, { eItemCategory.Drug, eDrugType.StrongDrink, 5 } } },
  },
  boss = {
    { texture = eActorTexType.LampBeetle, name = "Lantern Warden", hp = { 40, 1400, eGrowthType.Hermite, 1400 },
      atk = { 8, 300 }, def = { 5, 180 }, exp = { 40, 3000 }, scaling = 1.3 },
  },
}
