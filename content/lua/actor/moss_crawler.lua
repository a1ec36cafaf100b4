-- Moss crawlers of the Lantern Caves: slow, tough, and now and then carrying
-- the food they hoard.
Status = {
  fullname = "Glowing Moss Crawler",
  race = eActorRace.Ear,
  spd = eSpeedType.Slow,
  enemy = {
    { texture = eActorTexType.MossCrawler, name = "Moss Crawler", hp = { 14, 600, eGrowthType.Linear, 600 }, atk = { 6, 200 }, def = { 2, 90 },
      exp = { 6, 900 }, dozing_rate = 30 },
    { texture = eActorTexType.MossCrawler, name = "Glowing Crawler", hp = { 22, 800, eGrowthType.Linear, 800 }, atk = { 9, 260 }, def = { 4, 120 },
      exp = { 10, 1400 }, dozing_rate = 30, unique_drop_rate = 8,
      ItemDropTable = { { eItemCategory.Food, eFoodType.Ohagi, 10, { 1, 1 }, { 1, 4 } } } },
  },
}
