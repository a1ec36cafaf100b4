-- Container types (24): a price per unit of capacity ("stride", required),
-- and what can be done with them (eSukimaFlags).
local common = eSukimaFlags.USE + eSukimaFlags.INSERT
Desc = {}
for i = 1, 24 do
  Desc[i] = { order = 1000 + i, buy = 300 + i * 20, sell = 150 + i * 10, stride = { buy = 20, sell = 10 }, flags = common }
end
-- The plain satchel: things go in and come out.
Desc[eSukimaType.NormalSukima + 1] = {
  order = 1, buy = 200, sell = 100, stride = { buy = 25, sell = 12 },
  flags = eSukimaFlags.INSERT + eSukimaFlags.RETRIEVE,
}
-- The cold box: keeps food from spoiling.
Desc[eSukimaType.PreserveSukima + 1] = {
  order = 2, buy = 400, sell = 200, stride = { buy = 40, sell = 20 },
  flags = eSukimaFlags.INSERT + eSukimaFlags.RETRIEVE,
}
-- The whetstone pouch: used on a chosen item inside.
Desc[eSukimaType.StrengthenSukima + 1] = {
  order = 3, buy = 800, sell = 400, stride = { buy = 60, sell = 30 }, flags = eSukimaFlags.USE + eSukimaFlags.CHOOSE,
}
-- The bags that act on what goes in: things go in and come out.
local acting = eSukimaFlags.INSERT + eSukimaFlags.RETRIEVE
local function acts(type, order, buy, sell, strideBuy, strideSell)
  Desc[type + 1] = { order = order, buy = buy, sell = sell, stride = { buy = strideBuy, sell = strideSell },
    flags = acting }
end
acts(eSukimaType.WeakenSukima, 4, 300, 150, 20, 10)
acts(eSukimaType.GoogleSukima, 5, 600, 300, 40, 20)
acts(eSukimaType.HealingSukima, 6, 700, 350, 50, 25)
acts(eSukimaType.OharaiSukima, 7, 800, 400, 50, 25)
acts(eSukimaType.CurseSukima, 8, 200, 100, 10, 5)
acts(eSukimaType.LamplightSukima, 9, 500, 250, 40, 20)
acts(eSukimaType.UnidentifiedSukima, 10, 200, 100, 10, 5)
acts(eSukimaType.OhagiSukima, 11, 400, 200, 30, 15)
acts(eSukimaType.CombineSukima, 12, 900, 450, 60, 30)
acts(eSukimaType.BlendingSukima, 13, 900, 450, 60, 30)
-- The homeward crate only takes things in.
Desc[eSukimaType.StorageSukima + 1] = {
  order = 14, buy = 1000, sell = 500, stride = { buy = 20, sell = 10 }, flags = eSukimaFlags.INSERT,
}
-- The bags that act when used: the pulled, pressed and exchanged things
-- come out again.
Desc[eSukimaType.VacuumSukima + 1] = {
  order = 15, buy = 600, sell = 300, stride = { buy = 40, sell = 20 }, flags = eSukimaFlags.USE + eSukimaFlags.RETRIEVE,
}
Desc[eSukimaType.ExtractionSukima + 1] = {
  order = 16, buy = 900, sell = 450, stride = { buy = 60, sell = 30 },
  flags = eSukimaFlags.USE + eSukimaFlags.CHOOSE + eSukimaFlags.RETRIEVE,
}
acts(eSukimaType.MetamorphoseSukima, 17, 500, 250, 30, 15)
acts(eSukimaType.ExchangeSukima, 18, 500, 250, 30, 15)
