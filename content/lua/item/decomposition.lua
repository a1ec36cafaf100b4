-- Dismantling rules: the dwimble and materials an item yields. A type or rank
-- below 0 takes any; the most specific rule that fits wins. The dwimble is
-- dwimble_rate percent of the route's cost (smithing constant for weapons,
-- shields and amulets, blending cost for the rest), at least 1 and at most
-- dwimble_max; each rarity { material, chance in percent } is drawn once.
DecompositionTable = {
  -- Any weapon: a little dwimble, sometimes molten metal (material 11).
  { category = eItemCategory.Weapon, type = -1, dwimble_rate = 20, dwimble_max = 5, rarities = { { 11, 30 } } },
  -- The lantern hook (weapon 1) gives more, and now and then a pebble.
  { category = eItemCategory.Weapon, type = 1, dwimble_rate = 40, dwimble_max = 8, rarities = { { 11, 60 }, { 7, 20 } } },
  -- A lantern hook of the second rank always gives its metal.
  { category = eItemCategory.Weapon, type = 1, rank = 1, dwimble_rate = 80, dwimble_max = 12, rarities = { { 11, 100 } } },
  -- Any shield.
  { category = eItemCategory.Shield, type = -1, dwimble_rate = 20, dwimble_max = 5 },
  -- Any drug: rarely a herb (material 2).
  { category = eItemCategory.Drug, type = -1, dwimble_rate = 100, dwimble_max = 3, rarities = { { 2, 25 } } },
  -- Any amulet: its charm's cord (material 3), now and then a pebble.
  { category = eItemCategory.Amulet, type = -1, dwimble_rate = 50, dwimble_max = 6, rarities = { { 3, 70 }, { 7, 30 } } },
  -- The bitterroot tonic (drug 0) gives its root back.
  { category = eItemCategory.Drug, type = 0, dwimble_rate = 100, dwimble_max = 3, rarities = { { 2, 100 } } },
}
