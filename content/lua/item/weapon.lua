-- Weapon types (197): one rank each, priced by type number, and a few of our own.
Desc = {}
for i = 1, 197 do
  Desc[i] = { { order = i, tex = -1, level = 0, attack = 2 + i % 9, attack_stride = 20, buy = 200 + i * 10, sell = 100 + i * 5 } }
end
-- The driftwood staff: light, slow to grow.
Desc[1] = { { order = 1, tex = -1, level = 0, attack = 3, attack_stride = 30, rarity = 0, flags = 1, buy = 120, sell = 60 } }
-- The lantern hook: two ranks, the second from level 20.
Desc[2] = {
  { order = 2, tex = -1, level = 0, attack = 5, attack_stride = 40, max_aug = 3, orb_slot = 1, flags = 2, buy = 480, sell = 240 },
  { order = 2, tex = -1, level = 20, attack = 9, attack_stride = 60, max_aug = 5, orb_slot = 2, flags = 2, buy = 960, sell = 480 },
}
