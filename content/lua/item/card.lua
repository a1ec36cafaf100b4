-- Card types (70): used on their own, priced by type number.
Desc = {}
for i = 1, 70 do
  local buy = 80 + i * 6
  Desc[i] = { order = i, flags = 1, buy = buy, sell = buy / 2 }
end
