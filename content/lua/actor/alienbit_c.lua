-- Alien bits, the third kind: a swollen shard that splits and bursts, and
-- sets its neighbours bursting in turn.
Status = {
  fullname = "Swollen Shard",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Shard, name = "Burst Shard", hp = { 12, 420, eGrowthType.Sin, 420 }, atk = { 4, 160 }, def = { 1, 60 },
      exp = { 6, 800 }, hovering = true },
  },
}
