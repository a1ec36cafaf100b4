-- Jarvessa: a fire spirit who has no skills of her own yet; she fights with
-- plain blows. Her body burns (the FireBody trait): fire feeds her and cold
-- never slows her. She wears the forge's sheet until her own is drawn.
-- Enemy records are rank bytes 0 to 5.
Status = {
  fullname = "Jarvessa of the Embers",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.Tirnessa, name = "Jarvessa", hp = 200, atk = 14, def = 10 },
  enemy = {
    { texture = eActorTexType.Tirnessa, name = "Ember Jarvessa", hp = { 10, 420, eGrowthType.Linear, 420 },
      atk = { 2, 130 }, def = { 1, 60 }, exp = { 5, 600 } },
    { texture = eActorTexType.Tirnessa, name = "Jarvessa", hp = { 14, 500, eGrowthType.Linear, 500 },
      atk = { 3, 150 }, def = { 1, 75 }, exp = { 7, 850 } },
    { texture = eActorTexType.Tirnessa, name = "Blazing Jarvessa", hp = { 18, 580, eGrowthType.Linear, 580 },
      atk = { 3, 170 }, def = { 2, 90 }, exp = { 10, 1150 } },
    { texture = eActorTexType.Tirnessa, name = "Searing Jarvessa", hp = { 24, 680, eGrowthType.Linear, 680 },
      atk = { 4, 195 }, def = { 2, 105 }, exp = { 14, 1550 } },
    { texture = eActorTexType.Tirnessa, name = "Inferno Jarvessa", hp = { 30, 780, eGrowthType.Linear, 780 },
      atk = { 5, 220 }, def = { 3, 120 }, exp = { 19, 2000 } },
    { texture = eActorTexType.Tirnessa, name = "Sun Jarvessa", hp = { 36, 860, eGrowthType.Linear, 860 },
      atk = { 5, 240 }, def = { 3, 135 }, exp = { 24, 2500 } },
  },
}
