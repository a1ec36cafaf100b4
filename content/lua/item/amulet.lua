-- Amulet types (55): one rank each, priced by type number.
Desc = {}
for i = 1, 55 do
  Desc[i] = { { order = i, tex = -1, level = 0, orb_slot = 1, buy = 500 + i * 20, sell = 250 + i * 10 } }
end
