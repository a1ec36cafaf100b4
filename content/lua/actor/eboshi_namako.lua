-- Crested Pond Slug: a slow swimmer of the flooded halls; played by the player it fires
-- three kinds of barrage instead.
Status = {
  fullname = "Crested Pond Slug",
  race = eActorRace.Spirit,
  spd = eSpeedType.Slow,
  player = { texture = eActorTexType.CrestedSlug, name = "Crested Slug", hp = { 20, 800, eGrowthType.Linear, 800 }, pow = 8,
    atk = { 5, 220 }, def = { 2, 150 } },
  enemy = {
    { texture = eActorTexType.CrestedSlug, name = "Crested Slug", hp = { 20, 800, eGrowthType.Linear, 800 }, atk = { 7, 220 },
      def = { 4, 130 }, exp = { 9, 1200 } },
  },
}
