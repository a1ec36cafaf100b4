-- The keeper's end: a white burst from where it stood.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local burst = anim_rect(0, 0, 1280, 720, 255, 255, 255, 230)
  anim_show(burst, 0, 2.0, 0.4)
  local core = anim_rect(490, 210, 300, 300, 255, 200, 255, 255)
  anim_show(core, 0.1, 1.6, 0.3)
end
