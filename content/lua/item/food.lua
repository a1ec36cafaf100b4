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
