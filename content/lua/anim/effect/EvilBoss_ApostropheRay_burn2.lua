-- The room-wide ray's burn: the whole view flares violet.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 170, 110, 255, 110)
  anim_show(tint, 1.0, 2.6, 0.3)
end
