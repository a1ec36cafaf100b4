-- The shrine maiden boss's sealing: red rings of light fill the whole room.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 200, 30, 50, 90)
  anim_show(tint, 0, 1.5, 0.3)
  for i = 0, 2 do
    local half = 120 * (i + 1)
    local ring = anim_rect(640 - half, 360 - half, 2 * half, 2 * half, 255, 80, 100, 110 - 30 * i)
    anim_show(ring, 0.2 * i, 1.2, 0.2)
  end
end
