-- The mishaguchi: a dark green coil closes in from both sides.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 20, 60, 30, 110)
  anim_show(tint, 0, 1.6, 0.3)
  local left = anim_rect(0, 200, 500, 320, 60, 140, 70, 200)
  anim_show(left, 0.2, 1.2, 0.2)
  local right = anim_rect(780, 200, 500, 320, 60, 140, 70, 200)
  anim_show(right, 0.3, 1.2, 0.2)
  local eye = anim_rect(600, 320, 80, 40, 230, 30, 30, 240)
  anim_show(eye, 0.8, 0.6, 0.1)
end
