-- The powered peta flare: a white-hot sun fills most of the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 255, 200, 120, 110)
  anim_show(tint, 0, 2.0, 0.3)
  local sun = anim_rect(340, 100, 600, 520, 255, 240, 200, 240)
  anim_show(sun, 0.2, 1.6, 0.2)
end
