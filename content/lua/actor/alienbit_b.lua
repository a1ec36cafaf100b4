-- Alien bits, the second kind: a glinting shard that shoots along a line.
Status = {
  fullname = "Glinting Shard",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Shard, name = "Glint Shard", hp = { 9, 380, eGrowthType.Sin, 380 }, atk = { 6, 200 }, def = { 0, 50 },
      exp = { 5, 700 }, hovering = true },
  },
}
