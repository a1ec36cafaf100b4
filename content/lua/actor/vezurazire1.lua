-- A shop hand of the Tollbrook family: keeps the door while goods are
-- owed and answers a blow in kind.
Status = {
  fullname = "Tollbrook the Shop Hand",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.Tollkeeper, name = "Tollbrook", hp = 500, atk = 50, def = 40 },
  enemy = {
    { texture = eActorTexType.Tollkeeper, name = "Tollbrook", hp = { 150, 1600, eGrowthType.Linear, 1600 },
      atk = { 35, 460 }, def = { 25, 320 }, exp = { 50, 3500 } },
  },
}
