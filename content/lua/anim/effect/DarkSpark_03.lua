-- The dark spark's beam toward the east.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 120, 60, 200, 90)
  anim_show(tint, 0, 1.5, 0.3)
  local beam = anim_rect(580, 300, 120, 120, 255, 255, 255, 220)
  AnimSys.image_slide(beam, 0.1, 1.1, 700, 0)
  anim_show(beam, 0.1, 1.3, 0.15)
end
