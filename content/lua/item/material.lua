-- Material types (163).
Desc = {}
for i = 1, 163 do
  Desc[i] = { order = i, buy = 10 + i, sell = 5 + i }
end
