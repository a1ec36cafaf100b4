-- The commander of the throne room: it calls the other bosses to its hall,
-- answers blows from afar by stepping through its cape to the striker, and
-- gives its last command, a wall of light, once hard pressed. One record a
-- rank byte, 0 to 2.
Status = {
  fullname = "Dorvath of the High Seat",
  race = eActorRace.Overlord,
  spd = eSpeedType.Normal,
  boss = {
    { texture = eActorTexType.BossDorvath, name = "High Commander Dorvath", hp = { 260, 2600, eGrowthType.Linear, 2600 },
      atk = { 6, 150 }, def = { 4, 130 }, exp = { 60, 4000 } },
    { texture = eActorTexType.BossDorvath, name = "High Commander Dorvath", hp = { 320, 2900, eGrowthType.Linear, 2900 },
      atk = { 7, 160 }, def = { 5, 140 }, exp = { 70, 4500 } },
    { texture = eActorTexType.BossDorvath, name = "High Commander Dorvath", hp = { 380, 3200, eGrowthType.Linear, 3200 },
      atk = { 8, 170 }, def = { 6, 150 }, exp = { 80, 5000 } },
  },
}
