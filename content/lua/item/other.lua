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
-- The glass marble: rolled over a chosen piece of gear, a little experience.
Desc[eOtherType.PulityBall + 1] = { order = 4, buy = 500, sell = 250, flags = eItemUseFlags.CHOOSE }
-- The gold nugget: a trader's favourite.
Desc[eOtherType.GoldenBall + 1] = { order = 5, buy = 5000, sell = 2500 }
-- Goods that act: the wonder balls and the socket pearl are used on a chosen
-- piece of gear, fuel and the shards on their own.
Desc[eOtherType.SurpriseBall + 1] = { order = 6, buy = 800, sell = 400, flags = eItemUseFlags.CHOOSE }
Desc[eOtherType.MostSurpriseBall + 1] = { order = 7, buy = 2000, sell = 1000, flags = eItemUseFlags.CHOOSE }
Desc[eOtherType.Shirikodama + 1] = { order = 8, buy = 1500, sell = 750, flags = eItemUseFlags.CHOOSE }
Desc[eOtherType.QUIBFuel + 1] = { order = 9, buy = 300, sell = 150, flags = eItemUseFlags.DIRECT }
Desc[eOtherType.Takenoko + 1] = { order = 10, buy = 60, sell = 30 }
-- What the growing landforms give when harvested.
Desc[eOtherType.SmallTakenoko + 1] = { order = 11, buy = 30, sell = 15 }
Desc[eOtherType.SmallKinoko + 1] = { order = 12, buy = 30, sell = 15 }
Desc[eOtherType.Kinoko + 1] = { order = 13, buy = 50, sell = 25 }
