-- A red fairy of the glades: small, quick to dart in, with one slap of a spark.
Status = {
  fullname = "Red Fairy",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.FairyRed, name = "Red Fairy", hp = { 8, 320, eGrowthType.Linear, 320 }, atk = { 4, 160 }, def = { 1, 60 },
      exp = { 3, 500 }, hovering = true },
    { texture = eActorTexType.FairyRed, name = "Red Sprite", hp = { 12, 420, eGrowthType.Linear, 420 }, atk = { 6, 200 }, def = { 2, 80 },
      exp = { 5, 700 }, hovering = true },
    { texture = eActorTexType.FairyRed, name = "Red Pixie", hp = { 16, 520, eGrowthType.Linear, 520 }, atk = { 8, 240 }, def = { 3, 100 },
      exp = { 8, 950 }, hovering = true },
  },
}
