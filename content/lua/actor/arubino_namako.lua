-- ArubinoNamako: a pale sea-slug that swims the flooded halls; played by
-- the player it spits three kinds of barrage instead.
Status = {
  fullname = "Pale Tide Slug",
  race = eActorRace.Spirit,
  spd = eSpeedType.Slow,
  player = { texture = eActorTexType.TideSlug, name = "Tide Slug", hp = { 20, 800, eGrowthType.Linear, 800 }, pow = 8,
    atk = { 5, 220 }, def = { 2, 150 } },
  enemy = {
    { texture = eActorTexType.TideSlug, name = "Tide Slug", hp = { 20, 800, eGrowthType.Linear, 800 }, atk = { 7, 220 }, def = { 4, 130 },
      exp = { 9, 1200 } },
  },
}
