-- The keeper's ray: a pale violet sweep over the cells below it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local glow = anim_rect(560, 180, 160, 160, 200, 160, 255, 200)
  anim_show(glow, 0, 2.6, 0.3)
  local fan = anim_rect(290, 360, 700, 300, 180, 120, 255, 130)
  anim_show(fan, 1.2, 2.6, 0.3)
end
