-- Vossamer: mire leeches, slow in the wet galleries and hard to shake off.
Status = {
  fullname = "Mire Leech",
  race = eActorRace.Ear,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.MireLeech, name = "Mire Leech", hp = { 16, 620, eGrowthType.Linear, 620 }, atk = { 7, 230 },
      def = { 3, 120 }, exp = { 8, 1000 } },
    { texture = eActorTexType.MireLeech, name = "Gorged Leech", hp = { 24, 820, eGrowthType.Linear, 820 }, atk = { 9, 270 },
      def = { 4, 150 }, exp = { 12, 1500 }, unique_drop_rate = 5,
      ItemDropTable = { { eItemCategory.Drug, eDrugType.Antidote, 10 } } },
  },
}
