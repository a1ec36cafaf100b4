-- Wobb: moss beetles, slow grazers of the moss halls that bite when crowded.
Status = {
  fullname = "Moss Beetle",
  race = eActorRace.Ear,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.MossBeetle, name = "Moss Beetle", hp = { 22, 760, eGrowthType.Hermite, 760 }, atk = { 8, 250 },
      def = { 6, 160 }, exp = { 10, 1300 } },
    { texture = eActorTexType.MossBeetle, name = "Old Moss Beetle", hp = { 32, 960, eGrowthType.Hermite, 960 },
      atk = { 11, 310 }, def = { 8, 190 }, exp = { 16, 1900 } },
    { texture = eActorTexType.MossBeetle, name = "Moss Beetle Matriarch", hp = { 44, 1100, eGrowthType.Hermite, 1100 },
      atk = { 14, 360 }, def = { 10, 220 }, exp = { 24, 2600 }, unique_drop_rate = 10,
      ItemDropTable = { { eItemCategory.Food, eFoodType.BigOhagi, 10 } } },
  },
}
