-- Dunvelle: a lantern warden from the lower halls who can lead a route or
-- walk beside the one who does, in her steel-blue coat with her amber lantern.
-- The player and partner records grow by level; she is sturdier than quick.
Status = {
  fullname = "Dunvelle Ashgrove",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Dunvelle, name = "Dunvelle", hp = { 15, 800, eGrowthType.Linear, 800 }, pow = 7,
    atk = { 4, 240, eGrowthType.Sin, 240 }, def = { 1, 180, eGrowthType.InvCos, 180 },
    add_atk = { 0, 30, eGrowthType.Hermite, 30 }, add_def = { 0, 40, eGrowthType.Hermite, 40 },
    hp_bonus = { 2, 7 },
  },
  friend = {
    texture = eActorTexType.Dunvelle, name = "Dunvelle", hp = { 14, 760, eGrowthType.Linear, 760 }, pow = 6,
    atk = { 3, 220, eGrowthType.Sin, 220 }, def = { 1, 170, eGrowthType.InvCos, 170 },
  },
  npc = { texture = eActorTexType.Dunvelle, name = "Dunvelle", hp = 300, atk = 20, def = 20 },
  -- Her shadows by rank; the second is also the sheet and name a scapegoat
  -- takes while Dunvelle leads the party.
  enemy = {
    { texture = eActorTexType.Dunvelle, name = "Lantern Shade", hp = { 14, 720, eGrowthType.Linear, 720 },
      atk = { 3, 220 }, def = { 1, 170 }, exp = { 6, 900 } },
    { texture = eActorTexType.Dunvelle, name = "Dunvelle", hp = { 18, 800, eGrowthType.Linear, 800 },
      atk = { 4, 240 }, def = { 1, 180 }, exp = { 8, 1000 } },
  },
}
