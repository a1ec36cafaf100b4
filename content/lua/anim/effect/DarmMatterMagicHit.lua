-- Black fire landing: dark violet squares closing over the target.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  for i = 0, 1 do
    local half = 60 - 25 * i
    local ring = anim_rect(640 - half, 320 - half, 2 * half, 2 * half, 70 + 40 * i, 20, 110 + 40 * i, 200)
    anim_show(ring, 0.06 * i, 0.4, 0.08)
  end
end
