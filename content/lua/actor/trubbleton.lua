-- Trubbleton: the stallkeeper of Tallow Camp and of the market squares. He
-- minds the stall, keeps its door while goods are owed and answers a theft
-- in kind.
Status = {
  fullname = "Trubbleton the Stallkeeper",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.Tollkeeper, name = "Trubbleton", hp = 600, atk = 60, def = 50 },
  enemy = {
    { texture = eActorTexType.Tollkeeper, name = "Trubbleton", hp = { 180, 1800, eGrowthType.Linear, 1800 },
      atk = { 40, 500 }, def = { 30, 360 }, exp = { 60, 4000 } },
  },
}
