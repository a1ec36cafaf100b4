-- Amulet types (55), a list of ranks each; an amulet's worth is its orbs. A rank's
-- `tex` is its picture in the map item archive, whose first four entries are the
-- item sheets; the plain amulets have none.
Desc = {}
for i = 1, 55 do
  Desc[i] = { { order = 1000 + i, level = 1, orb_slot = 1, rarity = i % 3, buy = 500 + i * 20, sell = 250 + i * 10 } }
end

-- The knotted cord: keeps its wearer fed.
Desc[eAmuletType.CalmingTalisman + 1] = {
  { order = 1, tex = 4, level = 1, orb_slot = 1, rarity = 1, buy = 800, sell = 400,
    orbs = { { eOrbType.SmallEater, rate = 75 } } },
  { order = 2, tex = 5, level = 30, orb_slot = 2, orb_slot_stride = 2, rarity = 2, buy = 1600, sell = 800,
    orbs = { { eOrbType.SmallEater, rate = 50 } } },
}
-- The hearth stone: slow healing.
Desc[eAmuletType.HealthTalisman + 1] = {
  { order = 3, tex = 6, level = 1, orb_slot = 2, rarity = 2, buy = 1500, sell = 750,
    orbs = { { eOrbType.Health, rate = 10 } }, abilities = { { eOrbType.Heal, value = 5, lv = 20 } } },
}
-- The sleepless bell: wards off sleep, shows traps.
Desc[eAmuletType.InsomniaTalisman + 1] = {
  { order = 4, tex = 7, level = 1, orb_slot = 1, rarity = 2, buy = 1200, sell = 600,
    orbs = { { eOrbType.CondGuard, target = 2, rate = 100 }, eOrbType.TrapSearch } },
}
-- The wandering coin: fortune for the traveller, at a price.
Desc[eAmuletType.TravelTalisman + 1] = {
  { order = 5, tex = 8, level = 1, orb_slot = 1, rarity = 3, buy = 2400, sell = 1200,
    orbs = { eOrbType.Happiness }, resonance = { { eOrbType.ExpChangeEqu, rate = 20, lv = 10 } } },
}
-- The ember kiln: now and then its wearer bursts into flames.
Desc[eAmuletType.MagicFurnace + 1] = {
  { order = 6, tex = 9, level = 1, orb_slot = 1, rarity = 2, buy = 900, sell = 450, orbs = { eOrbType.Burnout } },
}
