-- Alien bits, the first kind: a humming shard that strikes and splits.
Status = {
  fullname = "Humming Shard",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Shard, name = "Hum Shard", hp = { 10, 400, eGrowthType.Sin, 400 }, atk = { 5, 180 }, def = { 1, 60 },
      exp = { 4, 600 }, hovering = true },
  },
}
