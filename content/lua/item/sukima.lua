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
