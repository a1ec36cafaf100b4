-- The curse's smoke where the tendril strikes.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local smoke = anim_rect(540, 420, 200, 160, 90, 60, 110, 170)
  anim_show(smoke, 1.9, 3.0, 0.3)
end
