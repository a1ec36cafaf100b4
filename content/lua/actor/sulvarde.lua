-- Sulvarde: the glass sentinels that stand on the Glass Steps; the greatest
-- of them guards the last step.
Status = {
  fullname = "Glass Sentinel",
  race = eActorRace.Spirit,
  spd = eSpeedType.Slow,
  enemy = {
    { texture = eActorTexType.GlassSentinel, name = "Glass Sentinel", hp = { 30, 900, eGrowthType.Linear, 900 },
      atk = { 10, 280 }, def = { 8, 200 }, exp = { 14, 1700 } },
    { texture = eActorTexType.GlassSentinel, name = "Frosted Sentinel", hp = { 40, 1100, eGrowthType.Linear, 1100 },
      atk = { 12, 320 }, def = { 10, 230 }, exp = { 20, 2300 } },
  },
  boss = {
    { texture = eActorTexType.GlassSentinel, name = "Guardian of the Steps", hp = { 90, 1600, eGrowthType.Linear, 1600 },
      atk = { 14, 360 }, def = { 12, 260 }, exp = { 60, 5000 } },
    { texture = eActorTexType.GlassSentinel, name = "Guardian of the Steps", hp = { 120, 1900, eGrowthType.Linear, 1900 },
      atk = { 16, 400 }, def = { 14, 290 }, exp = { 80, 6500 } },
  },
}
