-- Shield types (221), a list of ranks each: one plain rank from the loop,
-- two or three for the written shields.
Desc = {}
for i = 1, 221 do
  Desc[i] = { { order = 1000 + i, level = 1, defense = 2 + i % 7, defense_stride = 20, rarity = i % 3,
                buy = 180 + i * 10, sell = 90 + i * 5 } }
end

-- The barrel lid: better than nothing, and it grows evenly.
Desc[eShieldType.LidOfPot + 1] = {
  { order = 1, tex = eShieldTexType.LidOfPot_1, level = 1, defense = 2, defense_stride = 25,
    defense_growth = eItemGrowth.Linear, orb_slot = 1, orb_slot_stride = 2, rarity = 0, buy = 100, sell = 50 },
  { order = 2, tex = eShieldTexType.LidOfPot_1, level = 30, defense = 6, defense_stride = 40,
    defense_growth = eItemGrowth.Linear, orb_slot = 2, orb_slot_stride = 3, rarity = 1, buy = 350, sell = 175,
    abilities = { { eOrbType.Counter, rate = 10, value = 50, lv = 45 } },
    -- Answers a heavy weapon worn with it.
    resonance = { { eOrbType.Stronger, rate = 10, lv = 35 } } },
}

-- The rope ribbon: light, quick to grow (ease-out), wards off ailments.
Desc[eShieldType.Ribbon + 1] = {
  { order = 3, tex = eShieldTexType.Ribbon_1, level = 1, defense = 1, defense_stride = 30,
    defense_growth = eItemGrowth.EaseOut, orb_slot = 2, rarity = 1, buy = 420, sell = 210,
    orbs = { { eOrbType.CondGuard, target = 3, rate = 50, turn = -1 } } },
  { order = 4, tex = eShieldTexType.Ribbon_1, level = 25, exp_mag = 130, defense = 4, defense_stride = 45,
    defense_growth = eItemGrowth.EaseOut, orb_slot = 3, orb_slot_stride = 2, rarity = 2, buy = 1100, sell = 550,
    orbs = { { eOrbType.CondGuard, target = 3, rate = 100 } },
    resonance = { { eOrbType.Avoid, rate = 5, lv = 30 } } },
}

-- The tin plate: three ranks on the smooth curve.
Desc[eShieldType.CompactDisc + 1] = {
  { order = 5, tex = eShieldTexType.CompactDisc_1, level = 1, defense = 4, defense_stride = 35,
    defense_growth = eItemGrowth.Ease, orb_slot = 1, rarity = 1, buy = 500, sell = 250,
    hit = { effect = eEffectType.hatsudoY, se = eSEType.SE0610 } },
  { order = 6, tex = eShieldTexType.CompactDisc_1, level = 30, defense = 9, defense_stride = 55,
    defense_growth = eItemGrowth.Ease, orb_slot = 2, orb_slot_stride = 3, rarity = 2, buy = 1400, sell = 700,
    orbs = eOrbType.Reflection },
  { order = 7, tex = eShieldTexType.CompactDisc_1, level = 70, exp_mag = 170, defense = 18, defense_stride = 80,
    defense_growth = eItemGrowth.EaseIn, orb_slot = 3, orb_slot_stride = 4, rarity = 4, buy = 4200, sell = 2100,
    orbs = { { eOrbType.Reflection, rate = 40 }, { eOrbType.Resist, target = 3, mul = 50 } } },
}
