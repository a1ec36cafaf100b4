-- Materials (163), with a rarity of 1 (common) to 5; star iron alone is rarer.
Desc = {}
for i = 1, 163 do
  Desc[i] = { order = 1000 + i, buy = 10 + i, sell = 5 + i, rarity = 1 + i % 5 }
end
-- Spring water and a pebble: everywhere.
Desc[eMaterialType.DeliciousWater + 1] = { order = 1, buy = 5, sell = 2, rarity = 1 }
Desc[eMaterialType.Pebble + 1] = { order = 2, buy = 3, sell = 1 }
-- Molten metal: what old blades give back.
Desc[eMaterialType.MetalMelted + 1] = { order = 3, buy = 80, sell = 40, rarity = 2 }
-- Star iron: rarer than any gem (6); equipment blended with it earns its trophy.
Desc[eMaterialType.MeteoriteSteel + 1] = { order = 4, buy = 3000, sell = 1500, rarity = 6 }
-- The lot keeper's gems, by rarity: four treasures, six uncommon, five common.
local GemRarities = {
  [5] = {eMaterialType.Diamond, eMaterialType.Ruby, eMaterialType.Sapphire, eMaterialType.Emerald},
  [3] = {eMaterialType.Amethyst, eMaterialType.Aquamarine, eMaterialType.Tourmaline, eMaterialType.Moonstone,
         eMaterialType.Lapislazuli, eMaterialType.Turquoise},
  [1] = {eMaterialType.Apatite, eMaterialType.Rosequartz, eMaterialType.Smokyquartz, eMaterialType.Citrinequartz,
         eMaterialType.Amazonite},
}
for rarity, gems in pairs(GemRarities) do
  for _, gem in ipairs(gems) do Desc[gem + 1].rarity = rarity end
end
