-- The keeper's curse: a violet tendril reaches down to its neighbour.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tendril = anim_rect(620, 200, 40, 300, 120, 40, 160, 230)
  anim_show(tendril, 0.3, 3.0, 0.3)
end
