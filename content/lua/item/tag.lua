-- Tag types (20): stuck on a chosen item or thrown, priced by type number.
Desc = {}
for i = 1, 20 do
  local buy = 40 + i * 6
  Desc[i] = { order = 1000 + i, flags = eItemUseFlags.DIRECT + eItemUseFlags.CHOOSE, buy = buy, sell = buy / 2 }
end
-- The haste tag.
Desc[eTagType.AccelerateTag + 1] = { order = 1, flags = eItemUseFlags.DIRECT, buy = 150, sell = 75 }
-- The mending tag: used on a chosen item.
Desc[eTagType.UniversalRemedyTag + 1] = { order = 2, flags = eItemUseFlags.CHOOSE, buy = 500, sell = 250 }
