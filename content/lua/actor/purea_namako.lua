-- Pearl Sea Slug: a milk-white slug that wades the ponds; played by the player
-- it fires three kinds of barrage instead.
Status = {
  fullname = "Pearl Sea Slug",
  race = eActorRace.Spirit,
  spd = eSpeedType.Slow,
  player = { texture = eActorTexType.PearlSlug, name = "Pearl Slug", hp = { 22, 820, eGrowthType.Linear, 820 }, pow = 8,
    atk = { 5, 210 }, def = { 3, 160 } },
  enemy = {
    { texture = eActorTexType.PearlSlug, name = "Pearl Slug", hp = { 20, 780, eGrowthType.Linear, 780 }, atk = { 6, 200 },
      def = { 4, 130 }, exp = { 8, 1100 } },
  },
}
