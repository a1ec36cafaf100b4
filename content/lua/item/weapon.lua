-- Weapon types (197), a list of ranks each. Every type gets one plain rank
-- from the loop; the written weapons below replace theirs with two or three
-- ranks over the four growth curves.
--   attack grows from `attack` at level 1 by `attack_stride` up to level 100,
--   shaped by `attack_growth`; `max_aug` and `orb_slot` grow the same way.
Desc = {}
for i = 1, 197 do
  Desc[i] = { { order = 1000 + i, level = 1, attack = 2 + i % 9, attack_stride = 20, rarity = i % 3,
                flags = eWeaponFlags.HAND, buy = 200 + i * 10, sell = 100 + i * 5 } }
end

-- The driftwood staff: light, slow and even to grow.
Desc[eWeaponType.WoodenStick + 1] = {
  { order = 1, tex = eWeaponTexType.WoodenStick_1, level = 1, attack = 3, attack_stride = 30,
    attack_growth = eItemGrowth.Linear, max_aug = 2, max_aug_stride = 8, orb_slot = 1, orb_slot_stride = 3,
    rarity = 0, flags = eWeaponFlags.HAND, buy = 120, sell = 60,
    swing = { effect = eEffectType.Keroslash, se = eSEType.SE0100, color = { 0.95, 0.85, 0.65, 0.9 } } },
  { order = 2, tex = eWeaponTexType.WoodenStick_1, level = 30, exp_mag = 120, attack = 9, attack_stride = 45,
    attack_growth = eItemGrowth.Linear, max_aug = 4, max_aug_stride = 10, orb_slot = 2, orb_slot_stride = 4,
    rarity = 1, flags = eWeaponFlags.HAND, buy = 400, sell = 200,
    abilities = { { eOrbType.Hit, rate = 5, lv = 40 } } },
}

-- The lantern hook: weak at first, strong late (ease-in); the second rank
-- from level 20.
Desc[eWeaponType.BambooStick + 1] = {
  { order = 3, tex = eWeaponTexType.BambooStick_1, level = 1, attack = 5, attack_stride = 40,
    attack_growth = eItemGrowth.EaseIn, max_aug = 3, orb_slot = 1, flags = eWeaponFlags.THRUST,
    rarity = 1, buy = 480, sell = 240 },
  { order = 4, tex = eWeaponTexType.BambooStick_1, level = 20, attack = 9, attack_stride = 60,
    attack_growth = eItemGrowth.EaseIn, max_aug = 5, orb_slot = 2, flags = eWeaponFlags.THRUST,
    rarity = 2, buy = 960, sell = 480,
    orbs = eOrbType.TrapSearch,
    -- Answers the barrel lid worn with it: the pair a one-handed wearer can show.
    resonance = { { eOrbType.Stronger, rate = 15, lv = 35 } },
    hit = { effect = eEffectType.hit_nail, se = eSEType.SE0101, color = { 1.0, 0.85, 0.4, 1.0 } } },
}

-- The rebar cudgel: heavy blows that stop growing early (ease-out).
Desc[eWeaponType.IronStick + 1] = {
  { order = 5, tex = eWeaponTexType.IronStick_1, level = 1, attack = 8, attack_stride = 50,
    attack_growth = eItemGrowth.EaseOut, max_aug = 4, max_aug_stride = 6, max_aug_growth = eItemGrowth.EaseOut,
    orb_slot = 1, rarity = 1, flags = eWeaponFlags.BLOW, buy = 650, sell = 320,
    swing = { se = eSEType.SE0103 }, hit = { effect = eEffectType.hit_strike, se = eSEType.SE0108 } },
  { order = 6, tex = eWeaponTexType.IronStick_1, level = 35, exp_mag = 150, attack = 16, attack_stride = 70,
    attack_growth = eItemGrowth.EaseOut, max_aug = 6, max_aug_stride = 9, orb_slot = 2, orb_slot_stride = 2,
    rarity = 3, flags = eWeaponFlags.BLOW + eWeaponFlags.TWOHANDED, buy = 1800, sell = 900,
    orbs = { eOrbType.Heavy, { eOrbType.AttackBooster, rate = 10, value = 3 } },
    resonance = { { eOrbType.Stronger, rate = 15, lv = 50 } } },
}

-- The gutting knife: three ranks on the smooth curve (slow, fast, slow).
Desc[eWeaponType.Knife + 1] = {
  { order = 7, tex = eWeaponTexType.Knife_1, level = 1, attack = 4, attack_stride = 36,
    attack_growth = eItemGrowth.Ease, max_aug = 3, max_aug_stride = 9, max_aug_growth = eItemGrowth.Ease,
    orb_slot = 1, orb_slot_stride = 3, orb_slot_growth = eItemGrowth.Ease,
    rarity = 0, flags = eWeaponFlags.HAND, buy = 300, sell = 150,
    swing = { effect = eEffectType.Keroslash, se = eSEType.SE0100, color = { 0.9, 0.9, 1.0, 0.8 } } },
  { order = 8, tex = eWeaponTexType.Knife_1, level = 25, attack = 10, attack_stride = 52,
    attack_growth = eItemGrowth.Ease, max_aug = 5, max_aug_stride = 12, orb_slot = 2, orb_slot_stride = 4,
    rarity = 2, flags = eWeaponFlags.HAND, buy = 900, sell = 450,
    orbs = { { eOrbType.Killer, target = 3, mul = 150, add = 0 } },
    abilities = { eOrbType.Bleeding, { eOrbType.Fatal, rate = 3, lv = 60 } } },
  { order = 9, tex = eWeaponTexType.Knife_1, level = 60, exp_mag = 180, attack = 20, attack_stride = 80,
    attack_growth = eItemGrowth.Ease, max_aug = 8, max_aug_stride = 15, orb_slot = 3, orb_slot_stride = 5,
    rarity = 4, flags = eWeaponFlags.HAND, buy = 3200, sell = 1600,
    orbs = { { eOrbType.Killer, target = 3, mul = 200 }, eOrbType.Hit, eOrbType.Bleeding },
    abilities = { { eOrbType.Fatal, rate = 5, lv = 60 } },
    resonance = { { eOrbType.Penetration, rate = 20, lv = 80 }, eOrbType.Liberation } },
}

-- The tidewater sabre: two ranks, a sea-blue trail.
Desc[eWeaponType.FestrelSword + 1] = {
  { order = 10, tex = eWeaponTexType.FestrelSword_1, level = 1, attack = 7, attack_stride = 55,
    attack_growth = eItemGrowth.Linear, max_aug = 4, max_aug_stride = 10, orb_slot = 2, orb_slot_stride = 3,
    rarity = 2, flags = eWeaponFlags.HAND, buy = 1200, sell = 600,
    swing = { effect = eEffectType.Keroslash, se = eSEType.SE0113, color = { 0.3, 0.6, 1.0, 1.0 } } },
  { order = 11, tex = eWeaponTexType.FestrelSword_1, level = 45, exp_mag = 140, attack = 14, attack_stride = 75,
    attack_growth = eItemGrowth.EaseOut, max_aug = 7, max_aug_stride = 14, orb_slot = 3, orb_slot_stride = 4,
    rarity = 3, flags = eWeaponFlags.HAND, buy = 2600, sell = 1300,
    orbs = { { eOrbType.Splash, rate = 30, damage_rate = 50, range = 1 } },
    hit = { effect = eEffectType.hit_mizu, se = eSEType.SE0123, color = { 0.3, 0.6, 1.0, 1.0 } } },
}

-- The eelcatcher fork: a two-handed thrust that reaches far.
Desc[eWeaponType.Trident + 1] = {
  { order = 12, tex = eWeaponTexType.Trident_1, level = 1, attack = 9, attack_stride = 60,
    attack_growth = eItemGrowth.EaseIn, orb_slot = 2, rarity = 2,
    flags = eWeaponFlags.THRUST + eWeaponFlags.TWOHANDED, buy = 1500, sell = 750,
    orbs = { { eOrbType.Lengthen, rate = 100, value = 1 } } },
  { order = 13, tex = eWeaponTexType.Trident_2, level = 40, attack = 18, attack_stride = 80,
    attack_growth = eItemGrowth.EaseIn, orb_slot = 3, orb_slot_stride = 3, rarity = 3,
    flags = eWeaponFlags.THRUST + eWeaponFlags.TWOHANDED, buy = 3000, sell = 1500,
    orbs = { { eOrbType.Lengthen, rate = 100, value = 2 } } },
  { order = 14, tex = eWeaponTexType.Trident_3, level = 80, exp_mag = 200, attack = 30, attack_stride = 99,
    attack_growth = eItemGrowth.Ease, orb_slot = 4, orb_slot_stride = 4, rarity = 4,
    flags = eWeaponFlags.THRUST + eWeaponFlags.TWOHANDED, buy = 6000, sell = 3000,
    orbs = { { eOrbType.Lengthen, rate = 100, value = 2 }, eOrbType.PenetrationActor } },
}

-- The gem-set parasol: a show piece whose first rank already carries three
-- orbs in its ribs, a fixed ability and a resonance entry.
Desc[eWeaponType.Umbrella + 1] = {
  { order = 15, level = 1, attack = 6, attack_stride = 40, attack_growth = eItemGrowth.Linear, max_aug = 3,
    orb_slot = 3, rarity = 3, flags = eWeaponFlags.THRUST, buy = 2400, sell = 1200,
    orbs = { eOrbType.Hit, { eOrbType.Killer, target = 3, mul = 150 }, eOrbType.Bleeding },
    abilities = { { eOrbType.Fatal, rate = 3, lv = 1 } },
    resonance = { { eOrbType.Penetration, rate = 10, lv = 1 } } },
}

-- The fishbone shiv: a practice piece that stops growing early (its one
-- rank's rarity caps it at level 30) and hardly bites; the smith keeps a few
-- at their highest level for newcomers to learn equipment fusion on.
Desc[eWeaponType.Bone + 1] = {
  { order = 16, tex = eWeaponTexType.Bone_1, level = 1, attack = 2, attack_stride = 8,
    attack_growth = eItemGrowth.Linear, max_aug = 1, orb_slot = 2, rarity = 0, flags = eWeaponFlags.HAND,
    buy = 40, sell = 20 },
}

-- Every rank swings and hits with the plain blow unless it names its own; a
-- swing's effect is the picture the blade sweeps through the attack.
for _, ranks in ipairs(Desc) do
  for _, rank in ipairs(ranks) do
    rank.swing = rank.swing or { se = eSEType.SE0103 }
    rank.hit = rank.hit or { effect = eEffectType.hit_strike, se = eSEType.SE0100 }
  end
end
