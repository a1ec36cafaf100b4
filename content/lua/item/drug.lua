-- Drug types (84): drunk on their own, priced by type number.
Desc = {}
for i = 1, 84 do
  local buy = 60 + i * 6
  Desc[i] = { order = 1000 + i, flags = eItemUseFlags.DIRECT, buy = buy, sell = buy / 2 }
end
-- The bitterroot tonic: mends small wounds.
Desc[eDrugType.GreenTea + 1] = { order = 1, flags = eItemUseFlags.DIRECT, buy = 50, sell = 25 }
-- Clearwater draught: washes out poison.
Desc[eDrugType.Antidote + 1] = { order = 2, flags = eItemUseFlags.DIRECT, buy = 120, sell = 60 }
-- Oil of keen edges: poured over a chosen weapon.
Desc[eDrugType.StrongDrink + 1] = {
  order = 3, flags = eItemUseFlags.CHOOSE, buy = 400, sell = 200, orbs = { { eOrbType.Stronger, rate = 5 } },
}
-- Nightshade: better thrown than drunk.
Desc[eDrugType.PoisonDrink + 1] = { order = 4, flags = eItemUseFlags.DIRECT, buy = 90, sell = 45 }
