-- Gurdmk2: a clockwork sentry rebuilt with one punch.
Status = {
  fullname = "Gurd Mark II",
  race = eActorRace.Puppet,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.GurdTwo, name = "Gurd II", hp = { 14, 560, eGrowthType.Linear, 560 }, atk = { 6, 210 }, def = { 2, 100 },
      exp = { 7, 900 } },
  },
  friend = { texture = eActorTexType.GurdTwo, name = "Gurd II", hp = { 14, 560 }, atk = { 6, 210 }, def = { 2, 100 } },
}
