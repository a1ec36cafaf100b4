-- Tanuki: the badger-pelted hands a busy stall takes on once its own family
-- keeps every other door.
Status = {
  fullname = "Badger-Pelt Hand",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.FurredPage, name = "Pelt Hand", hp = 400, atk = 40, def = 30 },
  enemy = {
    { texture = eActorTexType.FurredPage, name = "Pelt Hand", hp = { 120, 1400, eGrowthType.Linear, 1400 },
      atk = { 30, 420 }, def = { 20, 300 }, exp = { 40, 3000 } },
  },
}
