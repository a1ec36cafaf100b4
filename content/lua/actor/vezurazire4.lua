-- A shop hand of the Ashcombe family: keeps the door while goods are
-- owed and answers a blow in kind.
Status = {
  fullname = "Ashcombe the Shop Hand",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.Tollkeeper, name = "Ashcombe", hp = 500, atk = 50, def = 40 },
  enemy = {
    { texture = eActorTexType.Tollkeeper, name = "Ashcombe", hp = { 150, 1600, eGrowthType.Linear, 1600 },
      atk = { 35, 460 }, def = { 25, 320 }, exp = { 50, 3500 } },
  },
}
