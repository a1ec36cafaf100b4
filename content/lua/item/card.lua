-- Card types (70): played on their own, priced by type number.
Desc = {}
for i = 1, 70 do
  local buy = 80 + i * 6
  Desc[i] = { order = 1000 + i, flags = eItemUseFlags.DIRECT, buy = buy, sell = buy / 2 }
end
-- The lamp card: lays the whole floor bare.
Desc[eCardType.BookOfLight + 1] = { order = 1, flags = eItemUseFlags.DIRECT, buy = 200, sell = 100 }
-- The mason's card: brings the walls down into one hall.
Desc[eCardType.WallOfBerlin + 1] = { order = 2, flags = eItemUseFlags.DIRECT, buy = 350, sell = 175 }
-- The tinker's card: mends a chosen item.
Desc[eCardType.BuildUp + 1] = { order = 3, flags = eItemUseFlags.CHOOSE, buy = 600, sell = 300 }
-- The cards that act on an item the player chooses.
for _, t in ipairs({ eCardType.EchigoShort, eCardType.Google, eCardType.Metalization, eCardType.SardineHead,
                     eCardType.PylorusExpander, eCardType.GoldRain }) do
  Desc[t + 1].flags = eItemUseFlags.CHOOSE
end
-- The baker's card: a chosen thing becomes a cake.
Desc[eCardType.EchigoShort + 1].order = 4
-- The cleansing card: no curse survives it.
Desc[eCardType.ColonelSalvage + 1] = { order = 5, flags = eItemUseFlags.DIRECT, buy = 500, sell = 250 }
