-- Grathol, the great swordsman boss, in its four forms: the frail swordsman
-- with its ghosts (rank byte 0), the still form that buffs its five minions
-- (1), the summoner who plays with the player's purse (2) and the last form
-- with its four great beams (3). The third form's record is the one the
-- still form rises into.
Status = {
  fullname = "Grathol the Sword Lord",
  race = eActorRace.Overlord,
  spd = eSpeedType.Normal,
  boss = {
    { texture = eActorTexType.Grathol, name = "Grathol", hp = { 300, 2400, eGrowthType.Linear, 2400 },
      atk = { 6, 140 }, def = { 4, 120 }, exp = { 60, 3600 } },
    { texture = eActorTexType.Grathol, name = "Grathol", hp = { 400, 3000, eGrowthType.Linear, 3000 },
      atk = { 7, 150 }, def = { 6, 150 }, exp = { 70, 4000 } },
    { texture = eActorTexType.Grathol, name = "Grathol", hp = { 500, 3600, eGrowthType.Linear, 3600 },
      atk = { 8, 160 }, def = { 6, 160 }, exp = { 90, 5000 } },
    { texture = eActorTexType.Grathol, name = "Grathol", hp = { 600, 4200, eGrowthType.Linear, 4200 },
      atk = { 9, 170 }, def = { 7, 170 }, exp = { 110, 6000 } },
  },
}
