-- Container types (24): each has a price per unit of capacity (stride).
Desc = {}
for i = 1, 24 do
  Desc[i] = { order = i, buy = 300 + i * 20, sell = 150 + i * 10, stride = { buy = 20, sell = 10 }, flags = 7 }
end
