-- Tag types (20): used on their own, priced by type number.
Desc = {}
for i = 1, 20 do
  local buy = 40 + i * 6
  Desc[i] = { order = i, flags = 1, buy = buy, sell = buy / 2 }
end
