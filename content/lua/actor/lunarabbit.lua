-- Lunarabbit: a small moon rabbit that comes when it is called. One plain
-- record a rank byte, 0 to 4, as an enemy and as a boss's summoned ally; one
-- record as a partner.
local Records = {
  { texture = eActorTexType.Lunarabbit, name = "Lunarabbit", hp = { 10, 300 }, atk = { 1, 60 }, def = { 1, 40 },
    exp = { 2, 200 } },
  { texture = eActorTexType.Lunarabbit, name = "Lunarabbit", hp = { 14, 340 }, atk = { 1, 70 }, def = { 1, 50 },
    exp = { 3, 260 } },
  { texture = eActorTexType.Lunarabbit, name = "Lunarabbit", hp = { 18, 380 }, atk = { 2, 80 }, def = { 2, 60 },
    exp = { 4, 320 } },
  { texture = eActorTexType.Lunarabbit, name = "Lunarabbit", hp = { 22, 420 }, atk = { 2, 90 }, def = { 2, 70 },
    exp = { 5, 380 } },
  { texture = eActorTexType.Lunarabbit, name = "Lunarabbit", hp = { 26, 460 }, atk = { 3, 100 }, def = { 3, 80 },
    exp = { 6, 440 } },
}

Status = {
  fullname = "Lunarabbit",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  friend = {
    texture = eActorTexType.Lunarabbit, name = "Lunarabbit", hp = { 12, 420, eGrowthType.Linear, 420 }, pow = 1,
    atk = { 2, 90, eGrowthType.Linear, 90 }, def = { 1, 60, eGrowthType.Linear, 60 },
  },
  enemy = Records,
  boss = Records,
}
