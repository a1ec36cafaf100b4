-- Gurdmk2: a clockwork sentry rebuilt with one punch. Its guardian record is
-- the glass sentinel at the foot of the Glass Steps.
Status = {
  fullname = "Gurd Mark II",
  race = eActorRace.Puppet,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.GurdTwo, name = "Gurd II", hp = { 14, 560, eGrowthType.Linear, 560 }, atk = { 6, 210 }, def = { 2, 100 },
      exp = { 7, 900 } },
  },
  friend = { texture = eActorTexType.GurdTwo, name = "Gurd II", hp = { 14, 560 }, atk = { 6, 210 }, def = { 2, 100 } },
  boss = {
    { texture = eActorTexType.GurdTwo, name = "Glass Sentinel", hp = { 18, 700, eGrowthType.Linear, 700 },
      atk = { 4, 220 }, def = { 2, 110 }, exp = { 20, 1600 } },
  },
}
