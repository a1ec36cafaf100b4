-- Drug types (84): used on their own, priced by type number.
Desc = {}
for i = 1, 84 do
  local buy = 60 + i * 6
  Desc[i] = { order = i, flags = 1, buy = buy, sell = buy / 2 }
end
-- The bitterroot tonic.
Desc[1] = { order = 1, flags = 1, buy = 50, sell = 25 }
