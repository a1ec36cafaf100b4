-- Food types (64): eaten on their own (eItemUseFlags.DIRECT), priced by type
-- number, a few written below.
Desc = {}
for i = 1, 64 do
  local buy = 30 + i * 6
  Desc[i] = { order = 1000 + i, flags = eItemUseFlags.DIRECT, buy = buy, sell = buy / 2 }
end
-- The travel loaf: the cheapest food there is.
Desc[eFoodType.Ohagi + 1] = { order = 1, flags = eItemUseFlags.DIRECT, buy = 20, sell = 10 }
-- The long loaf: twice the bread.
Desc[eFoodType.BigOhagi + 1] = { order = 2, flags = eItemUseFlags.DIRECT, buy = 60, sell = 30 }
-- Pilgrim's biscuit: keeps hunger down while it lasts.
Desc[eFoodType.SpecialOhagi + 1] = {
  order = 3, flags = eItemUseFlags.DIRECT, buy = 300, sell = 150, orbs = { { eOrbType.SmallEater, rate = 90 } },
}
-- Ember cake: thrown or eaten, it burns.
Desc[eFoodType.BurntOhagi + 1] = { order = 4, flags = eItemUseFlags.DIRECT, buy = 8, sell = 2 }
-- The griddle cakes: the travel loaf's rivals, priced alike.
Desc[eFoodType.Waffle + 1] = { order = 5, flags = eItemUseFlags.DIRECT, buy = 20, sell = 10 }
Desc[eFoodType.BigWaffle + 1] = { order = 6, flags = eItemUseFlags.DIRECT, buy = 60, sell = 30 }
-- Spoilt and burnt food sells for next to nothing.
Desc[eFoodType.MockOhagi + 1] = { order = 20, flags = eItemUseFlags.DIRECT, buy = 10, sell = 2 }
Desc[eFoodType.JunkOhagi + 1] = { order = 21, flags = eItemUseFlags.DIRECT, buy = 5, sell = 1 }
-- The partner sweets: shared with the partners beside the eater.
Desc[eFoodType.Eclair + 1] = { order = 40, flags = eItemUseFlags.DIRECT, buy = 250, sell = 120 }
Desc[eFoodType.MaitakeCookie + 1] = { order = 41, flags = eItemUseFlags.DIRECT, buy = 300, sell = 150 }
Desc[eFoodType.FieryWaffle + 1] = { order = 42, flags = eItemUseFlags.DIRECT, buy = 280, sell = 140 }
