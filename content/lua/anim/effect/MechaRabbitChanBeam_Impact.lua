-- The mecha rabbit's beam striking home: a white flash and three cyan
-- squares spreading from the middle of the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local flash = anim_rect(0, 0, 1280, 720, 255, 255, 255, 140)
  anim_show(flash, 0, 0.5, 0.2)
  for i = 0, 2 do
    local half = 90 * (i + 1)
    local ring = anim_rect(640 - half, 360 - half, 2 * half, 2 * half, 120, 220, 255, 120 - 30 * i)
    anim_show(ring, 0.1 * i, 0.8, 0.2)
  end
end
