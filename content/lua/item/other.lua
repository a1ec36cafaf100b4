-- Other item types (96).
Desc = {}
for i = 1, 96 do
  Desc[i] = { order = i, buy = 40 + i * 3, sell = 20 + i }
end
