-- Goods (96): money, curios and keepsakes, priced by type number.
Desc = {}
for i = 1, 96 do
  Desc[i] = { order = 1000 + i, buy = 40 + i * 3, sell = 20 + i }
end
-- Scrap: worth almost nothing.
Desc[eOtherType.Junk + 1] = { order = 1, buy = 2, sell = 1 }
-- Coins: priced by their amount, not here.
Desc[eOtherType.Money + 1] = { order = 2, buy = 0, sell = 0 }
Desc[eOtherType.EndowedMoney + 1] = { order = 3, buy = 0, sell = 0 }
-- The glass marble: used on its own.
Desc[eOtherType.PulityBall + 1] = { order = 4, buy = 500, sell = 250, flags = eItemUseFlags.DIRECT }
-- The gold nugget: a trader's favourite.
Desc[eOtherType.GoldenBall + 1] = { order = 5, buy = 5000, sell = 2500 }
