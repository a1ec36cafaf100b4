-- The item constants, with the caps of each rarity (rarity 0 to 4; a rarity
-- past the end takes the last entry).
Desc = {
  MaxOrbSlot = 20,
  MaxAbilities = 10,
  ReincarnationMaxLevelStride = 20,
  LevelPriceStride = 100,
  AugPriceStride = 50,
  ReincarnationLimitLevel = 999,
  RarityMaxLevel = { 30, 50, 70, 90, 99 },
  RarityMaxAttack = { 60, 90, 120, 160, 200 },
  RarityMaxDefense = { 60, 90, 120, 160, 200 },
  RarityMaxAug = { 10, 20, 30, 40, 50 },
  RarityMaxOrbSlot = { 4, 6, 8, 10, 12 },
}
