-- Shield types (221): one rank each, priced by type number.
Desc = {}
for i = 1, 221 do
  Desc[i] = { { order = i, tex = -1, level = 0, defense = 2 + i % 7, defense_stride = 20, buy = 180 + i * 10, sell = 90 + i * 5 } }
end
-- The barrel lid.
Desc[1] = { { order = 1, tex = -1, level = 0, defense = 2, defense_stride = 25, buy = 100, sell = 50 } }
