-- Mornstel: a plain sword-hand of the flooded halls who trusts one blow.
-- Sample sheets are borrowed until its own is drawn.
Status = {
  fullname = "Mornstel the Hewer",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  -- The record he plays by when he leads.
  player = {
    texture = eActorTexType.Hewer, name = "Hewer", hp = { 18, 700, eGrowthType.Linear, 700 }, pow = 8,
    atk = { 8, 240 }, def = { 3, 110 }, hp_bonus = { 2, 6 },
  },
  enemy = {
    { texture = eActorTexType.Hewer, name = "Hewer", hp = { 18, 700, eGrowthType.Linear, 700 }, atk = { 8, 240 }, def = { 3, 110 },
      exp = { 8, 1000 } },
  },
  friend = { texture = eActorTexType.Hewer, name = "Hewer", hp = { 18, 700 }, atk = { 8, 240 }, def = { 3, 110 } },
}
