-- The greedy shrine maiden as a boss: she runs for any coin in sight, fakes
-- her fall at her rank's thresholds and seals whoever strikes her from afar.
-- One record a rank byte, 0 to 3; the rank sets how many fake phases she has.
Status = {
  fullname = "Talvo of the Greedy Shrine",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  boss = {
    { texture = eActorTexType.BossTalvo, name = "Greedy Shrine Maiden", hp = { 160, 1800, eGrowthType.Linear, 1800 },
      atk = { 5, 130 }, def = { 3, 110 }, exp = { 45, 3200 } },
    { texture = eActorTexType.BossTalvo, name = "Greedy Shrine Maiden", hp = { 200, 2000, eGrowthType.Linear, 2000 },
      atk = { 6, 140 }, def = { 4, 120 }, exp = { 55, 3600 } },
    { texture = eActorTexType.BossTalvo, name = "Greedy Shrine Maiden", hp = { 240, 2200, eGrowthType.Linear, 2200 },
      atk = { 7, 150 }, def = { 5, 130 }, exp = { 65, 4000 } },
    { texture = eActorTexType.BossTalvo, name = "Greedy Shrine Maiden", hp = { 280, 2400, eGrowthType.Linear, 2400 },
      atk = { 8, 160 }, def = { 6, 140 }, exp = { 75, 4400 } },
  },
}
