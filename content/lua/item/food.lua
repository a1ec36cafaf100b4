-- Food types (64): used on their own, priced by type number.
Desc = {}
for i = 1, 64 do
  local buy = 30 + i * 6
  Desc[i] = { order = i, flags = 1, buy = buy, sell = buy / 2 }
end
-- The travel loaf: the cheapest food there is.
Desc[1] = { order = 1, flags = 1, buy = 20, sell = 10 }
