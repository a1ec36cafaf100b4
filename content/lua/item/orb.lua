-- Orb types (137), read before every other item table: the orbs the other
-- tables name take their defaults from here.
--   flags:        the equipment that takes the orb (eOrbFlags)
--   format:       the orb's display text; {0}, {1}... are its parameters
--   data:         default parameters; import_limit: the most a fused orb keeps
--   exceptions:   per-target defaults, prices and limits of targeted orbs
--   abbr:         short names, by target for targeted orbs
--   conflict:     orb types not held as abilities together with this one
local all = eOrbFlags.WEAPON + eOrbFlags.SHIELD + eOrbFlags.AMULET
Desc = {}
for i = 1, 137 do
  Desc[i] = { order = 1000 + i, buy = 100 + i * 5, sell = 50 + i * 2, flags = all }
end
local function orb(type, desc) Desc[type + 1] = desc end

-- Slaying and warding against races (targets are eActorRace numbers: 0
-- specters, 1 deities, 2 beastfolk, 3 spirits). A per-target entry is read
-- over the general defaults and may carry its own prices and import limit.
orb(eOrbType.Killer, {
  order = 1, buy = 800, sell = 400, flags = eOrbFlags.WEAPON,
  format = "Deals {0}% damage (+{1}) to its foes.",
  data = { mul = 150, add = 0 }, import_limit = { mul = 300, add = 50 },
  abbr = { "Spc", "Dty", "Bst", "Spr" },
  exceptions = {
    { target = 0, mul = 150 },
    { target = 1, mul = 130, buy = 900, sell = 450 },
    { target = 2, mul = 200, buy = 1200, sell = 600, import_limit = { mul = 400, add = 80 } },
    { target = 3, mul = 150 },
  },
})
orb(eOrbType.Resist, {
  order = 2, buy = 800, sell = 400, flags = eOrbFlags.SHIELD,
  format = "Shrugs off {0}% of the damage (and {1} more) from its foes.",
  data = { mul = 50, add = 0 }, import_limit = { mul = 75, add = 30 },
  abbr = { "Spc", "Dty", "Bst", "Spr" },
  exceptions = { { target = 2, mul = 40, buy = 1100, sell = 550 }, { target = 3, mul = 50 } },
})
-- Weak spots: the target race takes the rate more (a negative rate: less).
orb(eOrbType.WeaknessRace, {
  order = 28, buy = 300, sell = 150, flags = eOrbFlags.SHIELD + eOrbFlags.AMULET,
  format = "Its foes of one kind hit {0}% softer.", data = { target = 2, rate = 20 },
  import_limit = { rate = 40 }, abbr = { "Spc", "Dty", "Bst", "Spr" },
  exceptions = { { target = 3, rate = 30, buy = 450, sell = 220, import_limit = { rate = 50 } } },
})
-- Ailments (targets are condition numbers). A turn that is no number means
-- the ailment lasts as long as it would.
orb(eOrbType.CondGuard, {
  order = 3, buy = 600, sell = 300, flags = eOrbFlags.SHIELD + eOrbFlags.AMULET,
  format = "Wards off the ailment {0}% of the time; turns: {1}.",
  data = { rate = 100, turn = -1 }, abbr = { "Psn", "Cnf", "Slp", "Blk" },
  exceptions = { { target = 2, rate = 100, buy = 700, sell = 350 }, { target = 3, rate = 50 } },
})
orb(eOrbType.CondAdd, {
  order = 4, buy = 700, sell = 350, flags = eOrbFlags.WEAPON,
  format = "Inflicts the ailment {0}% of the time; turns: {1}.",
  data = { rate = 10, turn = 5 }, import_limit = { rate = 30, turn = 10 }, abbr = "Afl",
})
-- Plain rates and values.
orb(eOrbType.Health, {
  order = 5, buy = 500, sell = 250, flags = eOrbFlags.SHIELD + eOrbFlags.AMULET,
  format = "Regains health {0}% faster.", data = { rate = 5 }, import_limit = { rate = 20 }, abbr = "Hlt",
})
orb(eOrbType.Bleeding, {
  order = 6, buy = 450, sell = 220, flags = eOrbFlags.WEAPON,
  format = "Opens wounds that bleed {0}% of a blow.", data = { rate = 10 }, import_limit = { rate = 25 }, abbr = "Bld",
})
orb(eOrbType.Hit, {
  order = 7, buy = 400, sell = 200, flags = eOrbFlags.WEAPON,
  format = "Strikes true {0}% more often.", data = { rate = 5 }, import_limit = { rate = 15 }, abbr = "Hit",
})
orb(eOrbType.Stronger, {
  order = 8, buy = 650, sell = 320, flags = eOrbFlags.WEAPON,
  format = "Hits {0}% harder.", data = { rate = 10 }, import_limit = { rate = 30 }, abbr = "Str",
})
orb(eOrbType.Penetration, {
  order = 9, buy = 700, sell = 350, flags = eOrbFlags.WEAPON,
  format = "Ignores {0}% of armour.", data = { rate = 20 }, import_limit = { rate = 50 }, abbr = "Prc",
})
orb(eOrbType.Fatal, {
  order = 10, buy = 900, sell = 450, flags = eOrbFlags.WEAPON,
  format = "Fells a foe outright {0}% of the time.", data = { rate = 2 }, import_limit = { rate = 5 }, abbr = "Fat",
})
orb(eOrbType.Avoid, {
  order = 11, buy = 600, sell = 300, flags = eOrbFlags.SHIELD,
  format = "Dodges {0}% of blows.", data = { rate = 5 }, import_limit = { rate = 20 }, abbr = "Avd",
})
orb(eOrbType.Reflection, {
  order = 12, buy = 750, sell = 370, flags = eOrbFlags.SHIELD,
  format = "Turns back {0}% of shots.", data = { rate = 20 }, import_limit = { rate = 60 }, abbr = "Rfl",
})
orb(eOrbType.ExpChangeEqu, {
  order = 13, buy = 500, sell = 250, flags = all,
  format = "Gear learns {0}% faster.", data = { rate = 20 }, import_limit = { rate = 100 }, abbr = "Exp",
})
-- Lower is stronger: a limit is a floor.
orb(eOrbType.SmallEater, {
  order = 14, buy = 550, sell = 270, flags = eOrbFlags.AMULET,
  format = "Hunger grows at {0}% of the pace.", data = { rate = 75 }, import_limit = { rate = 50 }, abbr = "Ftg",
  conflict = { eOrbType.BigEater, eOrbType.Edacity },
})
orb(eOrbType.BigEater, {
  order = 15, buy = 50, sell = 20, flags = eOrbFlags.AMULET,
  format = "Hunger grows at {0}% of the pace.", data = { rate = 150 }, abbr = "Glt",
  conflict = eOrbType.SmallEater,
})
orb(eOrbType.LimitBooster, {
  order = 16, buy = 900, sell = 450, flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD,
  format = "Raises the tempering limit by {0}.", data = { value = 3 }, import_limit = { value = 10 }, abbr = "Lim",
})
orb(eOrbType.Heal, {
  order = 17, buy = 600, sell = 300, flags = eOrbFlags.AMULET,
  format = "Mends {0} health each step.", data = { value = 1 }, import_limit = { value = 5 }, abbr = "Mnd",
})
-- Rate and value together.
orb(eOrbType.AttackBooster, {
  order = 18, buy = 700, sell = 350, flags = eOrbFlags.WEAPON,
  format = "Attack +{0} and +{1}%.", data = { rate = 5, value = 2 }, import_limit = { rate = 30, value = 20 },
  abbr = "Atk",
})
orb(eOrbType.Counter, {
  order = 19, buy = 700, sell = 350, flags = eOrbFlags.SHIELD,
  format = "Returns {0}% of a blow {1}% of the time.", data = { rate = 10, value = 50 },
  import_limit = { rate = 30, value = 100 }, abbr = "Ctr",
})
-- BroadRange's value is a set of eDirFlag bits (2: the sides); {0} names them.
orb(eOrbType.BroadRange, {
  order = 29, buy = 900, sell = 450, flags = eOrbFlags.WEAPON,
  format = "Also strikes: {0}({1}% force).", data = { rate = 70, value = 2 },
  import_limit = { rate = 100, value = 15 }, abbr = "Wde",
})
orb(eOrbType.Lengthen, {
  order = 20, buy = 800, sell = 400, flags = eOrbFlags.WEAPON,
  format = "Reaches {0} cells further.", data = { rate = 100, value = 1 }, abbr = "Rch",
})
orb(eOrbType.Splash, {
  order = 21, buy = 1000, sell = 500, flags = eOrbFlags.WEAPON,
  format = "Splashes {1}% of a blow {2} cells wide, {0}% of the time.",
  data = { rate = 30, damage_rate = 50, range = 1 }, import_limit = { rate = 60, damage_rate = 80, range = 2 },
  abbr = "Spl",
})
-- Kinds without parameters.
orb(eOrbType.TrapSearch, { order = 22, buy = 500, sell = 250, flags = all, format = "Shows the traps of a floor.", abbr = "Trp" })
orb(eOrbType.Heavy, { order = 23, buy = 10, sell = 5, flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD, abbr = "Hvy" })
orb(eOrbType.Happiness, {
  order = 24, buy = 1500, sell = 750, flags = eOrbFlags.AMULET, format = "Luck smiles on its bearer.", abbr = "Joy",
  conflict = { eOrbType.Misery, 200 },
})
orb(eOrbType.Misery, {
  order = 25, buy = 5, sell = 1, flags = eOrbFlags.AMULET, format = "Luck turns its face away.", abbr = "Woe",
  conflict = eOrbType.Happiness,
})
-- Counts and learned races start afresh on every item.
orb(eOrbType.Adjudgment, {
  order = 30, buy = 1200, sell = 600, flags = eOrbFlags.AMULET, format = "Verdicts counted: {0} of 10.",
  import_limit = {}, abbr = "Vdc",
})
orb(eOrbType.Convert, {
  order = 31, buy = 650, sell = 320, flags = eOrbFlags.AMULET,
  format = "Food lasts: hunger at {0}%.", data = { rate = 90 }, import_limit = { rate = 60 }, abbr = "Cnv",
})
orb(eOrbType.Bliss, { order = 26, buy = 1200, sell = 600, flags = eOrbFlags.AMULET, format = "Joy counted: {0}.", abbr = "Bls" })
orb(eOrbType.Weather, {
  order = 27, buy = 1300, sell = 650, flags = eOrbFlags.SHIELD,
  format = "Shrugs off {0}% (and {1}) of what it has learned, {2} kinds at most: {3}",
  data = { slot = 2, mul = 30, add = 0 }, import_limit = { slot = 4, mul = 60, add = 20 }, abbr = "Wth",
})
