-- The fireball bursting on its target: orange squares spreading out.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  for i = 0, 2 do
    local half = 40 * (i + 1)
    local ring = anim_rect(640 - half, 320 - half, 2 * half, 2 * half, 255, 150 - 30 * i, 40, 200 - 50 * i)
    anim_show(ring, 0.08 * i, 0.5, 0.1)
  end
end
