-- Suvanne: the room guard who never leaves her room and blocks every skill.
-- Enemy records are rank bytes 0 to 2 (Rank01 to Rank03); her sure critical
-- strike comes with every record.
Status = {
  fullname = "Suvanne the Room Guard",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.Suvanne, name = "Suvanne", hp = 200, atk = 14, def = 12 },
  enemy = {
    { texture = eActorTexType.Suvanne, name = "Suvanne", hp = { 14, 460, eGrowthType.Linear, 460 },
      atk = { 2, 125 }, def = { 2, 80 }, exp = { 7, 800 } },
    { texture = eActorTexType.Suvanne, name = "Keeper Suvanne", hp = { 18, 560, eGrowthType.Linear, 560 },
      atk = { 3, 140 }, def = { 2, 95 }, exp = { 9, 1050 } },
    { texture = eActorTexType.Suvanne, name = "Warden Suvanne", hp = { 23, 660, eGrowthType.Linear, 660 },
      atk = { 4, 160 }, def = { 3, 110 }, exp = { 13, 1400 } },
  },
}
