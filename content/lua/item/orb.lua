-- Orb types (137), read before every other item table. Every orb fits every
-- kind of equipment (flags 7) until the orbs have effects of their own.
Desc = {}
for i = 1, 137 do
  Desc[i] = { order = i, buy = 100 + i * 5, sell = 50 + i * 2, flags = 7, format = "", abbr = "" }
end
