-- Under the call of desire: a dark circle spreads under the target.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local circle = anim_rect(560, 340, 160, 40, 90, 10, 40, 180)
  anim_show(circle, 0, 1.8, 0.3)
end
