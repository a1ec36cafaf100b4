-- Dream Sea Slug: a lavender slug that wades the ponds; played by the player
-- it fires three kinds of barrage instead.
Status = {
  fullname = "Dream Sea Slug",
  race = eActorRace.Spirit,
  spd = eSpeedType.Slow,
  player = { texture = eActorTexType.DreamSlug, name = "Dream Slug", hp = { 20, 800, eGrowthType.Linear, 800 }, pow = 8,
    atk = { 5, 220 }, def = { 2, 150 } },
  enemy = {
    { texture = eActorTexType.DreamSlug, name = "Dream Slug", hp = { 18, 760, eGrowthType.Linear, 760 }, atk = { 6, 210 },
      def = { 3, 120 }, exp = { 8, 1100 } },
  },
}
